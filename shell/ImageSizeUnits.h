// Sizes of the Image Size dialog in its three units. Inches and centimetres
// go through the picture's resolution in pixels per metre; they are shown
// with four decimals and "." as the decimal separator, cut to the edits'
// five characters, and typed with "." or ",".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum TSizeUnit : int32_t { suPixels = 0, suInches = 1, suCentimetres = 2 };

// A stored unit outside 0..2 (a damaged settings block) counts as pixels.
TSizeUnit SizeUnitOf(int32_t stored);

// The resolution that inches and centimetres are counted in: the picture's,
// or 72 dpi (2835 pixels per metre) when its header has none, so that a
// picture of unknown resolution still gets finite sizes.
int32_t SizeResolution(int32_t pelsPerMetre);

// A whole number, blanks and a leading "+" allowed; none for other text or
// a number beyond int32.
std::optional<int32_t> ParseInteger(std::string_view text);

// `pixels` in the unit, for a resolution already passed through SizeResolution.
std::string SizeValueText(int32_t pixels, int32_t pelsPerMetre, TSizeUnit unit);

// The typed text in pixels: pixels an integer, inches Round(v x 0.0254 x r),
// centimetres Round(v x 0.01 x r); -1 for text that is no number or a value
// that does not fit.
int32_t SizeValueFromText(std::string_view text, int32_t pelsPerMetre, TSizeUnit unit);

// True while the text may still become a value of the unit as more is
// typed: digits, a sign, blanks and (except for pixels) one decimal
// separator. Anything else can be refused at once.
bool MayBecomeSizeValue(std::string_view text, TSizeUnit unit);

// A resolution in dots per inch, Round(pixels per metre x 0.0254).
int32_t DpiOf(int32_t pelsPerMetre);

// Rnd of the engine: the nearest integer, halves to the even one, limited to
// int32 (a value outside gives -1).
int32_t RoundToPixels(long double value);
