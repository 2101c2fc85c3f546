// Numbers as the numeric edits and the gamma list write and read them: "."
// as the decimal separator whatever the user's locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Fixed-point text with `afterPoint` decimals ("1.40", "-0.50", "12.00").
// The field width of BeforePoint + AfterPoint + 1 characters only pads with
// spaces, which are removed again, so the text never depends on it.
std::string FormatFixed(long double value, int afterPoint);

// A decimal number with an optional sign, fraction and exponent, surrounded
// by nothing but spaces. Infinities and NaN are refused.
bool ParseReal(std::string_view text, long double& value);

// A whole decimal number with an optional sign that fits in 32 bits,
// surrounded by nothing but spaces.
bool ParseInteger(std::string_view text, int32_t& value);
