#include "cli/CliTexts.h"

namespace {
class TNoTexts : public TTextSource {
 public:
  std::string GetText(std::string_view, int) const override { return {}; }
};
}  // namespace

// Placeholder until the language files land.
const TTextSource& CliTexts() {
  static const TNoTexts texts;
  return texts;
}
