/*
 * Makes small pictures with known pixels, arranges them into a panorama and reads colours back for
 * comparison. The panorama refers to the caller's pictures, which must outlive it. Colour tables
 * and packed indices are resolved on reading, so pictures of different depths compare as plain
 * colours.
 */
#include "tests/panorama/PanoramaFixtures.h"

#include <cstring>

#include "core/PackedPixels.h"
#include "platform/DibLayout.h"

std::unique_ptr<TDIBImage> MakeIndexedPicture(int32_t width, int32_t height, uint16_t bits,
                                              const std::vector<RGBQUAD>& table,
                                              uint32_t (*index)(int32_t x, int32_t y)) {
  BITMAPINFOHEADER h = MakeHeader24(width, height);
  // The depth and the table length must be in the header before CreateFromHeader, which works from
  // it.
  h.biBitCount = bits;
  h.biClrUsed = uint32_t(table.size());
  auto picture = std::make_unique<TDIBImage>();
  if (!picture->CreateFromHeader(h)) return nullptr;
  std::memcpy(picture->Info->bmiColors, table.data(), table.size() * sizeof(RGBQUAD));
  // Pixels narrower than a byte share one, so the rows start from zero before single pixels are
  // set.
  std::memset(picture->Bits, 0, picture->ImageSize());
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) SetPackedPixel(picture->PictureRow(y), x, bits, index(x, y));
  return picture;
}

TPanoramaData PanoramaOf(const std::vector<const TDIBImage*>& pictures) {
  std::vector<TPanoramaSource> sources;
  for (size_t i = 0; i < pictures.size(); ++i)
    sources.push_back({"picture" + std::to_string(i), pictures[i]});
  TPanoramaData panorama;
  panorama.SetImages(sources);
  return panorama;
}

RGBTRIPLE ColourAt(const TDIBImage& picture, int32_t x, int32_t y) {
  const uint8_t* row = picture.PictureRow(y);
  switch (picture.BitCount()) {
    case 24:
      return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
    case 32:
      return {row[4 * x], row[4 * x + 1], row[4 * x + 2]};
    default: {
      const uint32_t i = picture.BitCount() == 8 ? row[x] : GetPackedPixel(row, x, int(picture.BitCount()));
      const RGBQUAD e = picture.Info->bmiColors[i];
      return {e.rgbBlue, e.rgbGreen, e.rgbRed};
    }
  }
}
