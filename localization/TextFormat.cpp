/*
 * Fills in the arguments in one pass from left to right, so percent signs inside an argument are
 * not scanned again.
 */
#include "localization/TextFormat.h"

std::string FormatText(std::string_view text, std::span<const std::string_view> arguments) {
  std::string result;
  result.reserve(text.size());
  auto next = arguments.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A percent sign at the very end has no following character and is copied.
    if (c != '%' || i + 1 >= text.size()) {
      result += c;
      continue;
    }
    const char kind = text[i + 1];
    if (kind == '%') {
      result += '%';
      ++i;
    } else if ((kind == 's' || kind == 'd') && next != arguments.end()) {
      result += *next++;
      ++i;
    } else {
      result += c;
    }
  }
  return result;
}
