// The engine's own few worker threads. A long pixel routine splits its rows
// into bands that the workers and the calling thread work off together; only
// the calling thread calls the progress function, once per row, in row order
// and after that row's work is done, so Cancel stops the routine at the next
// call exactly as in a sequential run.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/Progress.h"

// Threads a routine may use, the calling one included.
int EngineThreads();
// 0 means the machine's cores. For tests and benchmarks; call it while no
// routine runs.
void SetEngineThreads(int threads);

// Works on rows [first, end).
using TBandFunc = std::function<void(int32_t first, int32_t end)>;

// One split of rows into bands, worked off by the pool.
class TRowJob {
 public:
  TRowJob(int32_t rows, int32_t bandRows, const TBandFunc& work);

  int32_t Bands() const { return bands_; }
  int32_t BandRows() const { return bandRows_; }
  bool BandDone(int32_t band) const { return done_[size_t(band)].load(std::memory_order_acquire) != 0; }
  // Claims and runs the next band; false when none is left or the job stopped.
  bool RunNextBand();
  // No band is handed out any more; bands under way still finish.
  void Stop() { stopped_.store(true, std::memory_order_relaxed); }

 private:
  int32_t rows_;
  int32_t bandRows_;
  int32_t bands_;
  const TBandFunc& work_;
  std::atomic<int32_t> next_{0};
  std::atomic<bool> stopped_{false};
  std::unique_ptr<std::atomic<uint8_t>[]> done_;
};

// While a job runs, the workers take its bands. Only one job at a time: a
// second caller (say, from inside a progress function) gets false from Start
// and runs its job on its own thread.
bool StartRowJob(TRowJob& job);
// The calling thread helps until `band` is done.
void WaitForBand(TRowJob& job, int32_t band);
// Waits until no worker is inside the job any more; the job may go then.
void FinishRowJob(TRowJob& job);

// Runs work over [0, rows) in bands of about `bytesPerRow`-sized rows on the
// engine's threads, and calls progress((r + 1) / rows) for every row r in
// order once it is done. False when progress cancelled (the bands already
// under way finish first, no later band starts).
bool ParallelRows(int32_t rows, int64_t bytesPerRow, const TBandFunc& work, const TProgressFunc& progress);

// Rows per band for rows of that size, and whether splitting pays at all.
int32_t BandRowsFor(int64_t bytesPerRow);
bool WorthSplitting(int32_t rows, int64_t bytesPerRow);
