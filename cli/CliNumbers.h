// Whole numbers on the command line: decimal digits with an optional '-',
// nothing before or after them, within [min, max].
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

inline bool ParseInt(std::string_view text, int64_t min, int64_t max, int64_t& value) {
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && rest == end && value >= min && value <= max;
}
