// Printer pixels and the units of the print layout dialog.
#pragma once

#include <cstdint>

enum TPrintUnits : uint8_t { puMillimetres = 0, puInches = 1 };

inline constexpr long double kInchesPerMillimetre = 0.03937007874015748L;

// pixels × 25.4 / resolution in millimetres, pixels / resolution in inches.
long double PixelsToUnits(int32_t pixels, int32_t resolution, TPrintUnits units);
// trunc(resolution × value / 25.4) or trunc(resolution × value), cut to the
// int32 range. The inch constant lies a little below 1 / 25.4 and a typed
// value is rounded to single precision, so a value that came from whole
// pixels is taken back with a tolerance of a thousandth of a pixel instead
// of ending one pixel short.
int32_t UnitsToPixels(long double value, int32_t resolution, TPrintUnits units);
long double MillimetresToUnits(long double millimetres, TPrintUnits units);
