// Pixels of 1, 2 or 4 bits in a row, most significant bits first. Pictures
// of these depths are never documents; rotation, resampling and fragment
// copies move their pixels one by one.
#pragma once

#include <cstdint>

inline uint32_t GetPackedPixel(const uint8_t* row, int32_t x, int bits) {
  const uint32_t bit = uint32_t(x) * uint32_t(bits);
  const int shift = 8 - bits - int(bit & 7);
  return (row[bit >> 3] >> shift) & ((1u << bits) - 1);
}

inline void SetPackedPixel(uint8_t* row, int32_t x, int bits, uint32_t value) {
  const uint32_t bit = uint32_t(x) * uint32_t(bits);
  const int shift = 8 - bits - int(bit & 7);
  const uint32_t mask = ((1u << bits) - 1) << shift;
  row[bit >> 3] = uint8_t((row[bit >> 3] & ~mask) | ((value << shift) & mask));
}
