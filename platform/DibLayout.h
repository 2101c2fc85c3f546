// Sizes of a packed device-independent bitmap, from its header, in checked
// 64-bit arithmetic: header with colour table, padded row, pixel block.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

// Entries of the colour table: biClrUsed, or 2^bits for depths up to 8 when
// biClrUsed is 0; none for true-colour pictures.
inline uint64_t DibColourEntries(const BITMAPINFOHEADER& header) {
  if (header.biClrUsed != 0) return header.biClrUsed;
  if (header.biBitCount > 8) return 0;
  return uint64_t(1) << header.biBitCount;
}
inline uint64_t DibHeaderSize(const BITMAPINFOHEADER& header) { return 40 + 4 * DibColourEntries(header); }
inline uint64_t DibRowSize(const BITMAPINFOHEADER& header) {
  if (header.biWidth <= 0) return 0;
  return ((uint64_t(header.biBitCount) * uint64_t(header.biWidth) + 31) / 32) * 4;
}
inline uint64_t DibImageSize(const BITMAPINFOHEADER& header) {
  if (header.biHeight <= 0) return 0;
  return DibRowSize(header) * uint64_t(header.biHeight);
}

// A 24-bit header of the given size, no resolution and no colour table.
inline BITMAPINFOHEADER MakeHeader24(int32_t width, int32_t height) {
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  return h;
}
