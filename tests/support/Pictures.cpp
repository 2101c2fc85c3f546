/*
 * Builds 24-bit pictures in memory and reads, changes and compares their pixels. The makers create
 * the image from a header first and return null if that fails, so callers must check before use.
 * Pixels are then written row by row through PictureRow as blue, green, red bytes, the layout that
 * PixelAt and SetPixel also rely on.
 */
#include "tests/support/Pictures.h"

#include <cmath>
#include <cstring>

std::unique_ptr<TDIBImage> MakePicture(int32_t width, int32_t height,
                                       const std::function<RGBTRIPLE(int32_t, int32_t)>& colour) {
  auto picture = std::make_unique<TDIBImage>();
  if (!picture->CreateFromHeader(MakeHeader24(width, height))) return nullptr;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = picture->PictureRow(y);
    // Clears the whole row, so bytes behind the last pixel do not vary between runs.
    std::memset(row, 0, picture->RowSize());
    for (int32_t x = 0; x < width; ++x) {
      const RGBTRIPLE c = colour(x, y);
      row[3 * x] = c.rgbtBlue;
      row[3 * x + 1] = c.rgbtGreen;
      row[3 * x + 2] = c.rgbtRed;
    }
  }
  return picture;
}

std::unique_ptr<TDIBImage> MakeFlatPicture(int32_t width, int32_t height, RGBTRIPLE colour) {
  return MakePicture(width, height, [colour](int32_t, int32_t) { return colour; });
}

std::unique_ptr<TDIBImage> MakePhotoLikePicture(int32_t width, int32_t height, uint32_t seed) {
  auto picture = std::make_unique<TDIBImage>();
  if (!picture->CreateFromHeader(MakeHeader24(width, height))) return nullptr;
  uint32_t state = seed * 2654435761u + 1;
  auto noise = [&state]() {
    state = state * 1664525u + 1013904223u;
    // Takes four high bits of the wrapping 32-bit state, giving -8 to 7; one value shifts all
    // three channels, so the texture changes brightness rather than hue.
    return int((state >> 24) & 15) - 8;
  };
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = picture->PictureRow(y);
    std::memset(row, 0, picture->RowSize());
    for (int32_t x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      int b = int(40 + 150 * v + 30 * std::sin(9 * u));
      int g = int(60 + 120 * u * v + 40 * std::cos(7 * v));
      int r = int(80 + 140 * u + 20 * std::sin(13 * (u + v)));
      const int n = noise();
      b += n, g += n, r += n;
      // A bright window and a dark corner, as in most photographs.
      if (u > 0.8 && v < 0.1) b = g = r = 255;
      // Needs at least 21 rows: with 20, the last v is 0.95 and fails the test.
      if (u < 0.05 && v > 0.95) b = g = r = 0;
      row[3 * x] = uint8_t(b < 0 ? 0 : b > 255 ? 255 : b);
      row[3 * x + 1] = uint8_t(g < 0 ? 0 : g > 255 ? 255 : g);
      row[3 * x + 2] = uint8_t(r < 0 ? 0 : r > 255 ? 255 : r);
    }
  }
  return picture;
}

// The caller keeps x and y inside the picture; nothing is checked here.
RGBTRIPLE PixelAt(const TDIBImage& picture, int32_t x, int32_t y) {
  const uint8_t* p = picture.PictureRow(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

void SetPixel(TDIBImage& picture, int32_t x, int32_t y, RGBTRIPLE colour) {
  uint8_t* p = picture.PictureRow(y) + 3 * x;
  p[0] = colour.rgbtBlue;
  p[1] = colour.rgbtGreen;
  p[2] = colour.rgbtRed;
}

bool SamePixels(const TDIBImage& a, const TDIBImage& b) {
  // Two empty pictures are equal; an empty and a filled one are not.
  if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() == b.IsEmpty();
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitCount() != b.BitCount()) return false;
  // Rounds bits up to whole bytes and leaves out row padding: 10 pixels at 1 bit give 2 bytes, 5
  // at 24 bits give 15.
  const size_t bytes = (size_t(a.BitCount()) * size_t(a.Width()) + 7) / 8;
  for (int32_t y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.StoredRow(y), b.StoredRow(y), bytes) != 0) return false;
  return true;
}
