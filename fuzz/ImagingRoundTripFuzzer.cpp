// One writer of the file library and its reader: a picture made from the
// bytes (size, depth, flags, table, pixels) is written and read back. The
// lossless formats must give the same colours; JPEG the same size.
#include <cstring>
#include <string_view>
#include <vector>

#include "fuzz/ImagingFuzz.h"

namespace {

// Hands out the input one byte at a time. Past the end it gives 0, so even an empty input makes a
// whole picture: 1 x 1 pixel, 1 bit, all zeros.
struct TBytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Next() { return at < size ? data[at++] : 0; }
};

constexpr bool kLossy = std::string_view(FUZZ_EXTENSION) == ".jpg";

// The leftmost pixel sits in the highest bits. For 1 bit, x = 10 is in byte 1, shifted right by 5;
// for 4 bits, an even x takes the high half.
uint32_t IndexAt(const uint8_t* row, uint16_t bits, uint32_t x) {
  if (bits == 8) return row[x];
  if (bits == 4) return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
  return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

// The colour of pixel x of a row, through the table for palette pictures.
uint32_t ColourAt(const BITMAPINFO* info, const uint8_t* row, uint32_t x) {
  const uint16_t bits = info->bmiHeader.biBitCount;
  if (bits == 24)
    return uint32_t(row[3 * x]) | uint32_t(row[3 * x + 1]) << 8 | uint32_t(row[3 * x + 2]) << 16;
  // Packed with blue lowest, as the 24-bit branch does, so pictures of different depths can be
  // compared.
  const RGBQUAD q = info->bmiColors[IndexAt(row, bits, x)];
  return uint32_t(q.rgbBlue) | uint32_t(q.rgbGreen) << 8 | uint32_t(q.rgbRed) << 16;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TightenImagingLimits();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBytes in{data, size};
  static constexpr uint16_t kDepths[] = {1, 4, 8, 24};
  const uint32_t width = 1 + in.Next() % 80;
  const uint32_t height = 1 + in.Next() % 60;
  const uint16_t bits = kDepths[in.Next() % 4];
  const uint8_t options = in.Next();
  uint32_t flags = ipWriteFlags;
  if (options & 1) flags += ipTiffPackBits;
  if (options & 2) flags += ipPngInterlaced;
  // The upper four bits give a quality from 1 to 9: options 0xA3 gives 10 % 9 + 1 = 2.
  flags += uint32_t(1 + (options >> 4) % 9) << ipJpegQualityShift;

  BITMAPINFOHEADER h = MakeHeader24(int32_t(width), int32_t(height));
  // Set before the sizes are taken, because the table and the row length depend on the depth.
  h.biBitCount = bits;
  h.biXPelsPerMeter = int32_t(in.Next()) * 100;
  h.biYPelsPerMeter = h.biXPelsPerMeter;
  const size_t headerSize = size_t(DibHeaderSize(h)), imageSize = size_t(DibImageSize(h));
  platform::HGLOBAL source = platform::GlobalAlloc(platform::GMEM_MOVEABLE, headerSize + imageSize);
  auto* info = static_cast<BITMAPINFO*>(platform::GlobalLock(source));
  auto* bytes = reinterpret_cast<uint8_t*>(info);
  std::memcpy(bytes, &h, sizeof h);
  // Fills table, pixels and row padding alike; the comparison below never looks at padding or at a
  // table entry's reserved byte.
  for (size_t i = sizeof h; i < headerSize + imageSize; ++i) bytes[i] = in.Next();

  std::vector<uint8_t> file;
  if (ipExportMemory(source, FUZZ_EXTENSION, flags, file) != ipOk) std::abort();
  platform::HGLOBAL back = nullptr;
  if (ipImportMemory(file.data(), file.size(), FUZZ_EXTENSION, &back) != ipOk) std::abort();
  // Comes before the pixels are read, since the loop below trusts the header's sizes.
  CheckPicture(back);
  const auto* read = static_cast<const BITMAPINFO*>(platform::GlobalLock(back));
  if (read->bmiHeader.biWidth != h.biWidth || read->bmiHeader.biHeight != h.biHeight) std::abort();
  if (!kLossy) {
    const uint8_t* sourceBits = bytes + headerSize;
    // Offset and stride come from the header read back, as the reader may return another depth
    // than was written.
    const uint8_t* readBits = reinterpret_cast<const uint8_t*>(read) + DibHeaderSize(read->bmiHeader);
    const size_t sourceStride = size_t(DibRowSize(h)), readStride = size_t(DibRowSize(read->bmiHeader));
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x)
        if (ColourAt(info, sourceBits + y * sourceStride, x) != ColourAt(read, readBits + y * readStride, x))
          std::abort();
  }
  platform::GlobalUnlock(back);
  platform::GlobalFree(back);
  platform::GlobalUnlock(source);
  platform::GlobalFree(source);
  return 0;
}
