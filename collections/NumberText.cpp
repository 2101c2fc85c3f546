/*
 * Turns numbers into text and back through to_chars and from_chars, which ignore the locale. Both
 * parsers trim spaces, drop one plus sign and convert, then demand that the conversion used up the
 * whole text. The caller's value is written only on success.
 */
#include "collections/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int kMaxDecimals = 18;
// Room for the widest finite long double in fixed notation (about 4933
// digits) with the decimals and the sign.
constexpr size_t kFixedBuffer = 5000;

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// from_chars accepts a leading '-' but no '+'; a sign must be followed by
// the number itself.
std::string_view StripPlus(std::string_view text, bool& ok) {
  ok = true;
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-5" would be cut to "-5", which from_chars accepts.
    ok = !text.empty() && text.front() != '-' && text.front() != '+';
  }
  return text;
}

}  // namespace

std::string FormatFixed(long double value, int afterPoint) {
  // The clamp keeps the longest text, about 4933 digits with sign, point and 18 decimals, inside
  // the buffer.
  afterPoint = std::clamp(afterPoint, 0, kMaxDecimals);
  std::string text(kFixedBuffer, '\0');
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, afterPoint);
  if (result.ec != std::errc()) return {};
  text.resize(size_t(result.ptr - text.data()));
  return text;
}

bool ParseReal(std::string_view text, long double& value) {
  bool ok = false;
  text = StripPlus(TrimSpaces(text), ok);
  if (!ok || text.empty()) return false;
  long double parsed = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // from_chars stops at the first character it cannot use, so "1.5x" is caught by the pointer; it
  // also accepts "inf" and "nan", which isfinite refuses.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

bool ParseInteger(std::string_view text, int32_t& value) {
  bool ok = false;
  text = StripPlus(TrimSpaces(text), ok);
  if (!ok || text.empty()) return false;
  int32_t parsed = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  value = parsed;
  return true;
}
