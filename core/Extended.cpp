/*
 * Converts between the ten stored bytes and long double by taking the number apart into sign,
 * exponent and mantissa; the mantissa's byte order is that of the processor.
 */
#include "core/Extended.h"

#include <cfloat>
#include <cmath>
#include <cstring>

long double ExtendedToLongDouble(const TExtended80& bytes) {
  uint64_t mantissa = 0;
  std::memcpy(&mantissa, bytes.data(), 8);
  const unsigned top = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
  const bool negative = (top & 0x8000u) != 0;
  const int exponent = int(top & 0x7FFFu);
  long double value;
  if (exponent == 0x7FFF) {
    // The shift drops the explicit integer bit; infinity has no other mantissa bit set.
    value = (mantissa << 1) == 0 ? HUGE_VALL : NAN;
  } else {
    // Denormals use the smallest exponent; the integer bit is explicit.
    const int e = exponent == 0 ? 1 : exponent;
    value = std::ldexp(static_cast<long double>(mantissa), e - 16383 - 63);
  }
  return negative ? -value : value;
}

TExtended80 LongDoubleToExtended(long double value) {
  TExtended80 bytes{};
  const bool negative = std::signbit(value);
  // The branches below work on the magnitude; signbit also keeps the sign of a negative zero.
  if (negative) value = -value;
  unsigned top = 0;
  uint64_t mantissa = 0;
  if (std::isnan(value)) {
    top = 0x7FFF;
    mantissa = 0xC000000000000000ull;
  } else if (std::isinf(value)) {
    top = 0x7FFF;
    mantissa = 0x8000000000000000ull;
  } else if (value != 0) {
    int e = 0;
    const long double m = std::frexp(value, &e);  // m in [0.5, 1)
    // For 1.0, frexp gives m = 0.5 and e = 1, so biased is 16383 and the mantissa 0.5 * 2^64 has
    // just its top bit set.
    int biased = e - 1 + 16383;
    if (biased <= 0) {
      mantissa = uint64_t(std::ldexp(value, 16383 + 62));  // denormal
      biased = 0;
    } else if (biased >= 0x7FFF) {
      biased = 0x7FFF;
      mantissa = 0x8000000000000000ull;
    } else {
      mantissa = uint64_t(std::ldexp(m, 64));
    }
    top = unsigned(biased);
  }
  if (negative) top |= 0x8000u;
  std::memcpy(bytes.data(), &mantissa, 8);
  bytes[8] = uint8_t(top);
  bytes[9] = uint8_t(top >> 8);
  return bytes;
}
