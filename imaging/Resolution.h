// Resolution conversions between the formats' units and the DIB's pixels
// per metre: v dpi is Round(v / 0.0254) pixels per metre and r pixels per
// metre is Round(r * 0.0254) dpi. Values that are not finite or do not fit
// become 0 (unknown).
#pragma once

#include <cmath>
#include <cstdint>

namespace imaging {

inline int32_t RoundToInt32(double value, double most) {
  if (!std::isfinite(value) || value <= 0) return 0;
  if (value > most) return int32_t(most);
  return int32_t(std::nearbyint(value));
}

inline int32_t PelsPerMetreFromDpi(double dpi) { return RoundToInt32(dpi / 0.0254, INT32_MAX); }
inline int32_t PelsPerMetreFromDotsPerCm(double perCm) { return RoundToInt32(perCm * 100.0, INT32_MAX); }
// Dots per inch of a DIB resolution, limited to what a 16-bit field holds.
inline uint16_t DpiFromPelsPerMetre(int32_t pelsPerMetre) {
  return uint16_t(RoundToInt32(double(pelsPerMetre) * 0.0254, 65535));
}

}  // namespace imaging
