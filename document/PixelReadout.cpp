/*
 * Looks up one pixel's colour after checking its position, so the row is not read out of bounds.
 */
#include "document/PixelReadout.h"

std::optional<TPixelColour> ReadDibPixel(const TDIBImage& picture, int32_t x, int32_t y) {
  if (picture.IsEmpty() || x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height())
    return std::nullopt;
  const uint8_t* row = picture.PictureRow(y);
  uint32_t index;
  switch (picture.BitCount()) {
    case 24: {
      const uint8_t* p = row + 3 * size_t(x);
      // A 24-bit DIB stores blue, green, red.
      return TPixelColour{p[2], p[1], p[0]};
    }
    case 8:
      index = row[x];
      break;
    case 4:
      // The left pixel is the high half: byte 0x3A gives 3, then 10.
      index = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
      break;
    default:
      return std::nullopt;
  }
  if (index >= DibColourEntries(picture.Header())) return std::nullopt;
  const RGBQUAD& entry = picture.Info->bmiColors[index];
  return TPixelColour{entry.rgbRed, entry.rgbGreen, entry.rgbBlue};
}
