#pragma once

#include <string>
#include <string_view>

// Where texts come from by section and position (the language file). The
// core and the engine only ever name positions; the caller supplies the texts.
class TTextSource {
 public:
  virtual ~TTextSource() = default;
  // The text at `position` of `section`, or an empty string.
  virtual std::string GetText(std::string_view section, int position) const = 0;
};
