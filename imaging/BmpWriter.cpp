// Writes the DIB as it is behind a 14-byte file header.
#include "imaging/Bmp.h"

namespace imaging {

int32_t WriteBmp(const TDibView& picture, const TWriteOptions&, TByteSink& sink,
                 TProgressReporter& progress) {
  const uint64_t total = 14 + uint64_t(picture.HeaderBytes()) + picture.ImageBytes();
  if (total > UINT32_MAX) return ipBadParameters;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfSize = uint32_t(total);
  file.bfOffBits = uint32_t(14 + picture.HeaderBytes());
  if (!sink.Write(&file, sizeof file) || !sink.Write(picture.Block(), picture.HeaderBytes()))
    return sink.Code();
  const size_t stride = picture.Stride();
  const uint32_t height = picture.Height();
  const uint32_t band = ProgressBandRows(height, stride);
  for (uint32_t r = 0; r < height;) {
    const uint32_t n = band < height - r ? band : height - r;
    if (!sink.Write(picture.Pixels() + size_t(r) * stride, size_t(n) * stride)) return sink.Code();
    r += n;
    if (!progress.Step(r, height)) return ipCancelled;
  }
  return ipOk;
}

}  // namespace imaging
