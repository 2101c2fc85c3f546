#include "engine/RowTransform.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/RowPool.h"

namespace {

// In place, a row may only change once the progress call of the row before
// went on. The workers therefore write the next window of rows into a
// scratch buffer while the calling thread copies the current window into the
// picture and reports each row.
bool TransformInPlaceWindows(TDIBImage& picture, size_t pixelBytes, const TRowKernel& kernel,
                             const TProgressFunc& progress) {
  const int32_t rows = picture.Height();
  const size_t rowSize = picture.RowSize();
  const int32_t windowRows = BandRowsFor(int64_t(rowSize)) * std::max(2, EngineThreads() * 2);
  const int32_t windows = (rows + windowRows - 1) / windowRows;
  std::vector<uint8_t> scratch[2] = {std::vector<uint8_t>(size_t(windowRows) * rowSize),
                                     std::vector<uint8_t>(size_t(windowRows) * rowSize)};

  auto windowWork = [&](int32_t window) {
    return [&, window](int32_t first, int32_t end) {
      uint8_t* buffer = scratch[window & 1].data();
      const int32_t top = window * windowRows;
      for (int32_t i = first; i < end; ++i) {
        const int32_t y = top + i;
        kernel(y, picture.PictureRow(y), buffer + size_t(i) * rowSize);
      }
    };
  };
  auto windowHeight = [&](int32_t window) { return std::min(windowRows, rows - window * windowRows); };

  // The first window is computed by everyone; later ones by the workers
  // while the calling thread commits the window before.
  {
    const TBandFunc work = windowWork(0);
    TRowJob job(windowHeight(0), BandRowsFor(int64_t(rowSize)), work);
    const TPooledJob pooled(job);
    for (int32_t band = 0; band < job.Bands(); ++band) WaitForBand(job, band);
  }
  for (int32_t window = 0; window < windows; ++window) {
    const bool hasNext = window + 1 < windows;
    const TBandFunc work = windowWork(window + 1);
    // A job without rows stays off the pool.
    TRowJob next(hasNext ? windowHeight(window + 1) : 0, BandRowsFor(int64_t(rowSize)), work);
    const TPooledJob pooled(next);

    const uint8_t* buffer = scratch[window & 1].data();
    bool cancelled = false;
    for (int32_t i = 0; i < windowHeight(window) && !cancelled; ++i) {
      const int32_t y = window * windowRows + i;
      std::memcpy(picture.PictureRow(y), buffer + size_t(i) * rowSize, pixelBytes);
      cancelled = !ReportProgress(progress, float(y + 1) / float(rows));
    }
    if (cancelled) return false;
    for (int32_t band = 0; band < next.Bands(); ++band) WaitForBand(next, band);
  }
  return true;
}

}  // namespace

bool SameSize24(const TDIBImage& source, const TDIBImage& target, const TMatrix* mask) {
  return source.BitCount() == 24 && target.BitCount() == 24 && source.Width() == target.Width() &&
         source.Height() == target.Height() &&
         (!mask || !mask->HasStorage() || (mask->Width == source.Width() && mask->Height == source.Height()));
}

bool TransformRows(const TDIBImage& source, TDIBImage& target, const TRowKernel& kernel,
                   const TProgressFunc& progress) {
  const int32_t rows = source.Height();
  const int64_t rowSize = source.RowSize();
  const size_t pixelBytes = (size_t(source.BitCount()) * size_t(source.Width()) + 7) / 8;
  const bool inPlace = source.Bits == target.Bits;
  if (inPlace && progress && WorthSplitting(rows, rowSize))
    return TransformInPlaceWindows(target, pixelBytes, kernel, progress);
  return ParallelRows(
      rows, rowSize,
      [&](int32_t first, int32_t end) {
        for (int32_t y = first; y < end; ++y) {
          const uint8_t* in = source.PictureRow(y);
          uint8_t* out = target.PictureRow(y);
          kernel(y, in, out);
          // The pad bytes of a new picture are taken over as they are.
          if (!inPlace) std::memcpy(out + pixelBytes, in + pixelBytes, size_t(rowSize) - pixelBytes);
        }
      },
      progress);
}
