/*
 * Turns uncompressed RGB strips into DIB rows, in bands handed to the worker pool. PlainStripsFit
 * has to accept the strips first: ReadPlainStrips divides by the width and the rows per strip and
 * indexes Offsets without checking them. Each band reads into its own buffer and fills its own
 * rows, so the failure code is the one variable they all may set, while the calling thread waits
 * for the bands in order and reports progress.
 */
#include "imaging/TiffPlainStrips.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "imaging/ImportExport.h"
#include "imaging/RowKernels.h"
#include "platform/WorkerPool.h"

namespace imaging {

namespace {

// Rows per band: about a quarter of a megabyte, which stays in the cache of
// the core that reads and converts it.
constexpr uint64_t kBandBytes = 256 * 1024;

}  // namespace

bool PlainStripsFit(const TPlainStrips& strips, const std::vector<uint64_t>& byteCounts, uint64_t fileSize) {
  if (strips.RowsPerStrip == 0 || strips.Width == 0 || strips.Height == 0) return false;
  const uint64_t rowBytes = uint64_t(strips.Width) * 3;
  // Rounded up: 100 rows at 32 a strip give (100 + 31) / 32 = 4 strips, the last with 4 rows.
  const uint64_t count = (uint64_t(strips.Height) + strips.RowsPerStrip - 1) / strips.RowsPerStrip;
  if (strips.Offsets.size() < count || byteCounts.size() < count) return false;
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t rows = std::min<uint64_t>(strips.RowsPerStrip, strips.Height - i * strips.RowsPerStrip);
    const uint64_t bytes = rows * rowBytes;
    // The offset is compared with the file size first, so the subtraction cannot wrap around.
    if (byteCounts[i] < bytes || strips.Offsets[i] > fileSize || fileSize - strips.Offsets[i] < bytes)
      return false;
  }
  return true;
}

int32_t ReadPlainStrips(const TByteSource& source, const TPlainStrips& strips, TProgressReporter& progress,
                        TDibBuilder& picture) {
  const size_t rowBytes = size_t(strips.Width) * 3;
  // At least one row, at most one strip: a width of 1000 gives 262144 / 3000 = 87 rows, or 32 when
  // a strip has 32.
  const uint32_t bandRows = uint32_t(std::clamp<uint64_t>(kBandBytes / rowBytes, 1, strips.RowsPerStrip));
  std::atomic<int32_t> failure{ipOk};
  const TBandFunc work = [&](int32_t first, int32_t end) {
    try {
      // A band that runs over the end of a strip reads each strip's part.
      std::vector<uint8_t> buffer(size_t(end - first) * rowBytes);
      for (int32_t y = first; y < end;) {
        const uint32_t strip = uint32_t(y) / strips.RowsPerStrip;
        const int32_t stripEnd =
            int32_t(std::min<uint64_t>(uint64_t(strip + 1) * strips.RowsPerStrip, uint64_t(end)));
        const uint64_t at = strips.Offsets[strip] + uint64_t(uint32_t(y) % strips.RowsPerStrip) * rowBytes;
        uint8_t* into = buffer.data() + size_t(y - first) * rowBytes;
        const size_t bytes = size_t(stripEnd - y) * rowBytes;
        if (source.ReadAt(at, into, bytes) != bytes) {
          failure = ipEndOfFile;
          return;
        }
        y = stripEnd;
      }
      for (int32_t y = first; y < end; ++y)
        ColourToBgr(buffer.data() + size_t(y - first) * rowBytes, 3, 0, 1, 2, -1, false,
                    picture.Row(uint32_t(y)), strips.Width);
    } catch (const std::bad_alloc&) {
      failure = ipNoMemory;
    }
  };
  TRowJob job(int32_t(strips.Height), int32_t(bandRows), work);
  // Declared last, so it is destroyed first on every return, while job, work and failure still
  // exist.
  const TPooledJob pooled(job);
  for (int32_t band = 0; band < job.Bands(); ++band) {
    WaitForBand(job, band);
    if (failure != ipOk) return failure;
    const uint64_t rows = std::min<uint64_t>(strips.Height, uint64_t(band + 1) * bandRows);
    if (!progress.Step(rows, strips.Height)) return ipCancelled;
  }
  return failure;
}

}  // namespace imaging
