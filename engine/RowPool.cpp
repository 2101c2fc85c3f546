#include "engine/RowPool.h"

#include <algorithm>

namespace {

// Bands of about this many bytes keep a band in the cache of its core and
// still give every thread many bands to balance.
constexpr int64_t kBandBytes = 256 * 1024;
// Below this a picture is done before a worker has woken up.
constexpr int64_t kSplitBytes = 2 * 1024 * 1024;

}  // namespace

int32_t BandRowsFor(int64_t bytesPerRow) {
  return int32_t(std::clamp<int64_t>(kBandBytes / std::max<int64_t>(1, bytesPerRow), 1, 1 << 20));
}

bool WorthSplitting(int32_t rows, int64_t bytesPerRow) {
  return EngineThreads() > 1 && rows > 1 && int64_t(rows) * bytesPerRow >= kSplitBytes;
}

bool ParallelRows(int32_t rows, int64_t bytesPerRow, const TBandFunc& work, const TProgressFunc& progress) {
  if (rows <= 0) return true;
  if (!WorthSplitting(rows, bytesPerRow)) {
    for (int32_t y = 0; y < rows; ++y) {
      work(y, y + 1);
      if (!ReportProgress(progress, float(y + 1) / float(rows))) return false;
    }
    return true;
  }
  TRowJob job(rows, BandRowsFor(bytesPerRow), work);
  const TPooledJob pooled(job);
  bool cancelled = false;
  for (int32_t band = 0; band < job.Bands() && !cancelled; ++band) {
    WaitForBand(job, band);
    const int32_t first = band * job.BandRows();
    const int32_t end = std::min(rows, first + job.BandRows());
    for (int32_t y = first; y < end; ++y)
      if (!ReportProgress(progress, float(y + 1) / float(rows))) {
        cancelled = true;
        break;
      }
  }
  return !cancelled;
}
