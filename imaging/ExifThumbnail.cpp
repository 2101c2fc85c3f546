/*
 * Shrinks a picture by averaging samples and returns it as JPEG bytes. The small pixels are built
 * in a 24-bit TDibBuilder, whose block is then opened as a TDibView, the form WriteJpegRows takes.
 * A failure on the way gives an empty vector instead of an error code.
 */
#include "imaging/ExifThumbnail.h"

#include <algorithm>

#include "imaging/ByteSink.h"
#include "imaging/DibBuilder.h"
#include "imaging/JpegBands.h"

namespace imaging {

namespace {

constexpr uint32_t kSamples = 4;  // per side of a thumbnail pixel
constexpr int kQuality = 7;       // 70 %

// Expects 1, 4, 8 or 24 bits; the default case reads single bits. Packed pixels start at the high
// end of a byte: at 4 bits, x = 5 is the low half of byte 2.
RGBQUAD PixelAt(const TDibView& picture, uint32_t x, uint32_t y) {
  const uint8_t* row = picture.Row(y);
  switch (picture.Bits()) {
    case 24:
      return {row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
    case 8:
      return picture.FullTable()[row[x]];
    case 4:
      return picture.FullTable()[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15];
    default:
      return picture.FullTable()[(row[x / 8] >> (7 - x % 8)) & 1];
  }
}

}  // namespace

std::vector<uint8_t> ExifThumbnail(const TDibView& picture) {
  const uint32_t width = picture.Width(), height = picture.Height();
  if (width == 0 || height == 0) return {};
  const uint32_t longer = std::max(width, height);
  // A picture is never enlarged, since the target side is capped at its own longer side. 4000 x
  // 3000 becomes 160 x 120; for 4000 x 10 the height would round down to 0 and is raised to 1.
  const uint32_t w =
      std::max<uint32_t>(1, uint32_t(uint64_t(width) * std::min(kExifThumbnailSide, longer) / longer));
  const uint32_t h =
      std::max<uint32_t>(1, uint32_t(uint64_t(height) * std::min(kExifThumbnailSide, longer) / longer));
  TDibBuilder small;
  if (small.Create(w, h, 24) != ipOk) return {};
  for (uint32_t ty = 0; ty < h; ++ty) {
    uint8_t* out = small.Row(ty);
    // The source rows from y0 up to but not including y1, at least one. For 3000 rows shrunk to
    // 120, the first output row covers 0 to 24 and samples rows 0, 6, 12 and 18.
    const uint64_t y0 = uint64_t(ty) * height / h, y1 = std::max(y0 + 1, uint64_t(ty + 1) * height / h);
    for (uint32_t tx = 0; tx < w; ++tx) {
      const uint64_t x0 = uint64_t(tx) * width / w, x1 = std::max(x0 + 1, uint64_t(tx + 1) * width / w);
      uint32_t sum[3] = {0, 0, 0}, n = 0;
      for (uint32_t sy = 0; sy < kSamples; ++sy)
        for (uint32_t sx = 0; sx < kSamples; ++sx) {
          const RGBQUAD p = PixelAt(picture, uint32_t(x0 + (x1 - x0) * sx / kSamples),
                                    uint32_t(y0 + (y1 - y0) * sy / kSamples));
          sum[0] += p.rgbBlue;
          sum[1] += p.rgbGreen;
          sum[2] += p.rgbRed;
          ++n;
        }
      for (int c = 0; c < 3; ++c) out[3 * tx + c] = uint8_t((sum[c] + n / 2) / n);
    }
  }
  // From here the block belongs to this function, which frees it below.
  platform::HGLOBAL block = small.Release();
  std::vector<uint8_t> jpeg;
  {
    // The inner scope ends the view, and with it the lock, before GlobalFree runs.
    TDibView view;
    TMemorySink sink;
    TProgressReporter quiet(nullptr, nullptr);
    if (view.Open(block) == ipOk && WriteJpegRows(view, kQuality, 0, h, sink, 16384, quiet) == ipOk &&
        sink.Code() == ipOk)
      jpeg = std::move(sink.Bytes());
  }
  platform::GlobalFree(block);
  return jpeg;
}

}  // namespace imaging
