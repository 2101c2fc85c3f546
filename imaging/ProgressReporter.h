// The library's side of the progress callback: percentages that never go
// down, one call per percent step (so at least one per row band), and a
// sticky stop once the callback has answered with anything but 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/ImportExport.h"

namespace imaging {

class TProgressReporter {
 public:
  TProgressReporter(TIpProgress callback, void* context) : callback_(callback), context_(context) {}

  // Reports `percent` (clamped to 0..100); false once the caller asked to stop.
  bool Report(int percent) {
    if (stopped_) return false;
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    if (percent <= last_) return true;
    last_ = percent;
    if (callback_ && callback_(percent, 0, context_) != 0) stopped_ = true;
    return !stopped_;
  }
  // Reports the fraction done / total of the whole job.
  bool Step(uint64_t done, uint64_t total) {
    return Report(total == 0 ? 100 : int(done >= total ? 100 : (done * 100) / total));
  }
  bool Finish() { return Report(100); }
  bool Stopped() const { return stopped_; }

 private:
  TIpProgress callback_;
  void* context_;
  int last_ = -1;
  bool stopped_ = false;
};

// Rows a codec handles between two reports when it could take more at once:
// about a hundredth of the picture, never more than a megabyte.
inline uint32_t ProgressBandRows(uint32_t height, size_t rowBytes) {
  const size_t byBytes = rowBytes ? (size_t(1) << 20) / rowBytes : height;
  const uint32_t byPercent = (height + 99) / 100;
  const size_t rows = byBytes < byPercent ? byBytes : byPercent;
  return rows ? uint32_t(rows) : 1;
}

}  // namespace imaging
