// The gray value of a pixel, Rnd(0.3 red + 0.59 green + 0.11 blue) with the
// weights taken exactly and a half going to the even neighbour, and the row
// kernels that write it into all three channels.
#pragma once

#include <cstdint>

// n = 30 r + 59 g + 11 b is 100 times the weighted sum, so the gray value is
// n / 100 rounded to nearest, an exact half (n mod 100 = 50) to even.
constexpr uint8_t GrayValue(uint8_t red, uint8_t green, uint8_t blue) {
  const uint32_t n = 30u * red + 59u * green + 11u * blue;
  const uint32_t q = n / 100;
  const uint32_t rest = n % 100;
  return uint8_t(rest > 50 || (rest == 50 && (q & 1)) ? q + 1 : q);
}

// Row kernels: `count` pixels from src to dst (which may be the same row).
void GrayRowPlain(const uint8_t* src, uint8_t* dst, int32_t count);
void GrayRowSsse3(const uint8_t* src, uint8_t* dst, int32_t count);  // needs CpuHasSsse3()
void GrayRowAvx2(const uint8_t* src, uint8_t* dst, int32_t count);   // needs CpuHasAvx2()
// The kernel of the active level.
void GrayRow(const uint8_t* src, uint8_t* dst, int32_t count);
