// The 80-bit extended-precision number of the stored formats: 64-bit
// mantissa with an explicit integer bit, 15-bit exponent (bias 16383), sign.
#pragma once

#include <array>
#include <cstdint>

using TExtended80 = std::array<uint8_t, 10>;

long double ExtendedToLongDouble(const TExtended80& bytes);
TExtended80 LongDoubleToExtended(long double value);
