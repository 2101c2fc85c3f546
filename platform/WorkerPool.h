// The program's few worker threads, shared by the engine's row routines and
// the codecs' bands. A long routine splits its work into bands that the
// workers and the calling thread work off together; the calling thread
// waits for the bands in order, so it can report progress or write the
// bands out as they come. How many threads there are is one setting for
// all of them (EngineThreads).
//
// Jobs may run side by side and inside each other's bands: a batch runs one
// picture a band, and each picture's own jobs (decoding, the correction,
// encoding) are posted too. A free worker takes a band of the job posted
// first that has bands left, so it starts the next picture while there is
// one and helps the pictures still running once there is none. A calling
// thread only ever works on its own job, and never relies on a worker
// coming: every band it waits for is one it can run itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// Threads a routine may use, the calling one included.
int EngineThreads();
// Threads a job posted now would find: the calling one and the workers
// waiting for work. A routine that pays for each band it splits off (a band
// that must decode its neighbours' edges, say) splits by these, so that a
// picture among many running side by side is not cut up for workers that
// are busy with the others.
int FreeEngineThreads();
// 0 means the machine's cores. For tests, benchmarks and the command line;
// call it while no routine runs.
void SetEngineThreads(int threads);
// For tests: while on, StartRowJob throws std::system_error where it starts
// the workers, as a failure the pool cannot work around would. (A system
// that gives fewer threads than asked is not one: the job runs on those.)
void FailWorkerStartsForTesting(bool fail);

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
  // The same for a band before `limit` only.
  bool RunNextBandBelow(int32_t limit);
  // Whether a band is still to be handed out.
  bool HasBands() const {
    return !stopped_.load(std::memory_order_relaxed) && next_.load(std::memory_order_relaxed) < bands_;
  }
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

// While a job runs, free workers take its bands. False for a job without
// bands or a pool of one thread: the caller then runs every band.
bool StartRowJob(TRowJob& job);
// The calling thread helps until `band` is done.
void WaitForBand(TRowJob& job, int32_t band);
// Waits until no worker is inside the job any more; the job may go then.
void FinishRowJob(TRowJob& job);

// A job on the pool for as long as this lives. However the caller leaves
// (an error, a cancel, an exception), no further band starts and no worker
// is inside the job any more once this is gone, so the job and what its
// bands use may go then.
class TPooledJob {
 public:
  explicit TPooledJob(TRowJob& job) : job_(job), pooled_(StartRowJob(job)) {}
  ~TPooledJob() {
    job_.Stop();
    if (pooled_) FinishRowJob(job_);
  }
  TPooledJob(const TPooledJob&) = delete;
  TPooledJob& operator=(const TPooledJob&) = delete;

 private:
  TRowJob& job_;
  bool pooled_;
};
