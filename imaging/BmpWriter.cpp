// Writes the DIB as it is behind a 14-byte file header.
#include "imaging/Bmp.h"
#include "platform/ClipboardDib.h"

namespace imaging {

// Sends the file header, the picture's own header block and then its pixel rows in stored order, a
// band at a time, with a progress step after each band. A failed write returns the sink's code;
// cancelling leaves what was already written in the sink.
int32_t WriteBmp(const TDibView& picture, const TWriteOptions&, TByteSink& sink,
                 TProgressReporter& progress) {
  const auto file = platform::BmpFileHeaderFor(picture.HeaderBytes(), picture.ImageBytes());
  if (!file) return ipBadParameters;
  if (!sink.Write(file->data(), file->size()) || !sink.Write(picture.Block(), picture.HeaderBytes()))
    return sink.Code();
  const size_t stride = picture.Stride();
  const uint32_t height = picture.Height();
  const uint32_t band = ProgressBandRows(height, stride);
  for (uint32_t r = 0; r < height;) {
    // Cuts the last band to the rows that remain.
    const uint32_t n = band < height - r ? band : height - r;
    if (!sink.Write(picture.Pixels() + size_t(r) * stride, size_t(n) * stride)) return sink.Code();
    r += n;
    if (!progress.Step(r, height)) return ipCancelled;
  }
  return ipOk;
}

}  // namespace imaging
