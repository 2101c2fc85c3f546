/*
 * Widens indexed pixels of 1, 4 or 8 bits to 24 bits by table lookup. ExpandToTrueColor checks the
 * header, copies the colours into a local table, fills a second picture row by row through
 * ExpandIndexedRow and then hands its memory block to the caller's picture. The failure returns
 * come before that handover, so a refused picture keeps its contents.
 */
#include "core/TrueColor.h"

#include <algorithm>
#include <array>

#include "imaging/ImagingLimits.h"
#include "platform/DibLayout.h"

using namespace platform;

void ExpandIndexedRow(const uint8_t* indices, uint32_t bits, const RGBTRIPLE* table, uint8_t* bgr,
                      int32_t width) {
  const uint32_t perByte = 8 / bits;
  const uint32_t mask = (1u << bits) - 1;
  for (int32_t x = 0; x < width; ++x) {
    const uint32_t slot = uint32_t(x) % perByte;
    // The leftmost pixel sits in the highest bits of a byte. With 4 bits, x = 3 gives byte 1, slot
    // 1 and a shift of 8 - 4 * 2 = 0, the low nibble.
    const uint32_t index =
        bits == 8 ? indices[x] : (indices[uint32_t(x) / perByte] >> (8 - bits * (slot + 1))) & mask;
    const RGBTRIPLE& colour = table[index];
    bgr[0] = colour.rgbtBlue;
    bgr[1] = colour.rgbtGreen;
    bgr[2] = colour.rgbtRed;
    bgr += 3;
  }
}

TExpandResult ExpandToTrueColor(TDIBImage& picture) {
  if (picture.IsEmpty()) return TExpandResult::Unsupported;
  const BITMAPINFOHEADER source = picture.Header();
  if (source.biBitCount == 24) return TExpandResult::Done;
  const uint32_t bits = source.biBitCount;
  if ((bits != 1 && bits != 4 && bits != 8) || source.biCompression != BI_RGB)
    return TExpandResult::Unsupported;

  // The table as it stands, padded with black to every index the depth has.
  std::array<RGBTRIPLE, 256> table{};
  // Capping at the depth keeps i inside the table even if the header names more colours: 4 bits
  // take at most 16.
  const uint64_t entries = std::min<uint64_t>(DibColourEntries(source), uint64_t(1) << bits);
  for (uint64_t i = 0; i < entries; ++i) {
    const RGBQUAD& entry = picture.Info->bmiColors[i];
    table[i] = RGBTRIPLE{entry.rgbBlue, entry.rgbGreen, entry.rgbRed};
  }

  if (source.biWidth <= 0 || source.biHeight <= 0) return TExpandResult::Unsupported;
  // The limits of a document, which the expanded picture becomes.
  if (!imaging::PictureSizeAllowed(uint64_t(source.biWidth), uint64_t(source.biHeight)))
    return TExpandResult::NoMemory;
  BITMAPINFOHEADER header = MakeHeader24(source.biWidth, source.biHeight);
  header.biXPelsPerMeter = source.biXPelsPerMeter;
  header.biYPelsPerMeter = source.biYPelsPerMeter;
  header.biSizeImage = uint32_t(std::min<uint64_t>(DibImageSize(header), UINT32_MAX));
  TDIBImage expanded;
  if (!expanded.CreateFromHeader(header)) return TExpandResult::NoMemory;
  for (int32_t y = 0; y < source.biHeight; ++y)
    ExpandIndexedRow(picture.StoredRow(y), bits, table.data(), expanded.StoredRow(y), source.biWidth);

  // The picture takes the new block; its limits and Corrected stay.
  HGLOBAL block = expanded.Memory;
  // The handle is held in block across FreeImage, so that it can still be attached to the picture.
  GlobalUnlock(block);
  expanded.FreeImage(false);
  picture.AttachGlobal(block);
  return TExpandResult::Done;
}
