// The white and black limits of a 24-bit picture: per channel, the smallest
// level that at least 50 pixels reach from below and the largest that at
// least 50 pixels reach from above (0 and 255 when the picture has fewer).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WinTypes.h"

constexpr uint32_t kLimitPixels = 50;

// Rows are `width` pixels of 3 bytes, `rowSize` bytes apart.
struct TPixelRows {
  const uint8_t* Bits;
  size_t RowSize;
  int32_t Width;
  int32_t Height;
};

// Counts every pixel into three full histograms: the plain algorithm.
void ChannelLimitsPlain(const TPixelRows& rows, RGBTRIPLE& black, RGBTRIPLE& white);
// The same answer, looking only at pixels that can still change it.
void ChannelLimits(const TPixelRows& rows, RGBTRIPLE& black, RGBTRIPLE& white);

// Per-byte bounds for 96 bytes (32 pixels): channel k mod 3 of byte k.
struct TChannelBounds {
  alignas(32) uint8_t Low[96];
  alignas(32) uint8_t High[96];
  void Set(const uint8_t low[3], const uint8_t high[3]);
};
// The number of leading pixels (a multiple of 16) of a run of `count` whose
// every channel c lies within low[c]..high[c]. Exposed for the tests.
int32_t PixelsWithinBounds(const uint8_t* pixels, int32_t count, const TChannelBounds& bounds);
