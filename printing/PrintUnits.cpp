/*
 * Converts printer pixels to millimetres or inches and back in extended precision.
 */
#include "printing/PrintUnits.h"

#include <cmath>
#include <limits>

namespace {
constexpr long double kPixelTolerance = 1e-3L;
}

long double PixelsToUnits(int32_t pixels, int32_t resolution, TPrintUnits units) {
  if (resolution <= 0) return 0;
  return units == puInches ? (long double)pixels / resolution : pixels * 25.4L / resolution;
}

int32_t UnitsToPixels(long double value, int32_t resolution, TPrintUnits units) {
  const long double inches = units == puInches ? value : value * kInchesPerMillimetre;
  // The tolerance follows the sign, so 99.9995 becomes 100 and -99.9995 becomes -100.
  const long double pixels =
      std::trunc(resolution * inches + (inches < 0 ? -kPixelTolerance : kPixelTolerance));
  // Both tests are negated so that a NaN, for which each comparison is false, returns the minimum
  // here instead of reaching the undefined cast.
  if (!(pixels > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(pixels < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(pixels);
}

long double MillimetresToUnits(long double millimetres, TPrintUnits units) {
  return units == puInches ? millimetres * kInchesPerMillimetre : millimetres;
}
