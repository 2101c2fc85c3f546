/*
 * Turns a pixel count into the text of an edit, and typed text back into pixels, by way of the
 * resolution. SizeValueText divides by that resolution, so callers pass it through SizeResolution
 * first, which replaces zero and negative values. On the way back -1 marks a refusal, whether the
 * text did not parse or RoundToPixels rejected the result.
 */
#include "shell/ImageSizeUnits.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kAssumedResolution = 2835;  // 72 dpi
constexpr size_t kShownCharacters = 5;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

TSizeUnit SizeUnitOf(int32_t stored) {
  return stored == suInches ? suInches : stored == suCentimetres ? suCentimetres : suPixels;
}

int32_t SizeResolution(int32_t pelsPerMetre) { return pelsPerMetre > 0 ? pelsPerMetre : kAssumedResolution; }

int32_t RoundToPixels(long double value) {
  if (!std::isfinite(value)) return -1;
  // The range is tested on the rounded value before the cast, since converting an out-of-range
  // floating value to int32 is undefined. In the default rounding mode 2.5 gives 2 and 3.5 gives
  // 4.
  const long double rounded = std::nearbyintl(value);
  if (rounded > std::numeric_limits<int32_t>::max() || rounded < std::numeric_limits<int32_t>::min())
    return -1;
  return int32_t(rounded);
}

int32_t DpiOf(int32_t pelsPerMetre) { return RoundToPixels(pelsPerMetre * 0.0254L); }

std::string SizeValueText(int32_t pixels, int32_t pelsPerMetre, TSizeUnit unit) {
  if (unit == suPixels) return std::to_string(pixels);
  const long double r = pelsPerMetre;
  const long double value = unit == suInches ? pixels / (r * 0.0254L) : pixels * 100.0L / r;
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, double(value), std::chars_format::fixed, 4);
  if (error != std::errc()) return {};
  // The text is cut, not rounded: 1000 pixels at 2835 are 13.8872 inches, shown as "13.88", which
  // reads back as 999 pixels.
  return std::string(text, std::min(size_t(end - text), kShownCharacters));
}

std::optional<int32_t> ParseInteger(std::string_view text) {
  text = Trimmed(text);
  // from_chars accepts a minus but no plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int32_t SizeValueFromText(std::string_view text, int32_t pelsPerMetre, TSizeUnit unit) {
  if (unit == suPixels) return ParseInteger(text).value_or(-1);
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return -1;
  std::string number(text);
  for (char& c : number)
    if (c == ',') c = '.';
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return -1;
  const long double factor = unit == suInches ? 0.0254L : 0.01L;
  return RoundToPixels(value * factor * pelsPerMetre);
}

bool MayBecomeSizeValue(std::string_view text, TSizeUnit unit) {
  int separators = 0;
  for (const char c : text) {
    if ((c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-') continue;
    // The count lets one separator pass, so "1.5" goes on and "1.5," is refused.
    if (unit != suPixels && (c == '.' || c == ',') && ++separators == 1) continue;
    return false;
  }
  return true;
}
