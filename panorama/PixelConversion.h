// Runs of pixels copied from one picture row into another of a possibly
// different pixel format: 1, 4 and 8 bits through a colour table, 16 bits
// (5-5-5), 24 and 32 bits. Pictures of the same format are copied as they
// are; others go through blue, green, red, and into a table by the nearest
// entry. Formats outside these decode as black and are not written.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

class TPixelConverter {
 public:
  // Both headers with their colour tables; they must outlive the converter.
  TPixelConverter(const BITMAPINFO& from, const BITMAPINFO& to);

  bool SameFormat() const { return same_; }
  // `count` pixels from pixel `fromX` of `source` to pixel `toX` of `target`.
  void CopyRun(const uint8_t* source, int32_t fromX, uint8_t* target, int32_t toX, int32_t count);

  // The table entry nearest to a colour (squared distance; the first of
  // equals); 0 for a picture without a table.
  static uint32_t NearestEntry(const BITMAPINFO& info, RGBTRIPLE colour);

 private:
  void Decode(const uint8_t* source, int32_t fromX, int32_t count);
  void Encode(uint8_t* target, int32_t toX, int32_t count);
  uint32_t Nearest(RGBTRIPLE colour);

  const BITMAPINFO& from_;
  const BITMAPINFO& to_;
  uint32_t fromEntries_;
  bool same_;
  std::vector<RGBTRIPLE> bgr_;
  // The nearest entries found so far, by a hash of the colour.
  std::array<uint32_t, 4096> cacheKey_{};
  std::array<uint8_t, 4096> cacheIndex_{};
};
