/*
 * Keeps a shared set of worker threads and a list of posted jobs whose rows are split into bands.
 * Bands are claimed through an atomic counter in the job, so workers and the calling thread can
 * take them side by side without the pool's mutex. That mutex guards the job list and the number
 * of workers inside each job, which is what lets a caller wait until its job can be destroyed.
 * Workers start with the first job that needs them.
 */
#include "platform/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

constexpr int kMaxThreads = 16;

// The processors this process may run on: under taskset or a container's
// share of the machine, threads beyond them would only take turns.
int MachineThreads() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  unsigned n = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? unsigned(CPU_COUNT(&allowed)) : 0;
  // hardware_concurrency may also return 0 when it cannot tell; one thread is assumed then.
  if (n == 0) n = std::thread::hardware_concurrency();
  return int(std::clamp(n == 0 ? 1u : n, 1u, unsigned(kMaxThreads)));
}

class TRowPool {
 public:
  static TRowPool& Shared() {
    static TRowPool pool;
    return pool;
  }

  ~TRowPool() { StopWorkers(); }

  int Threads() const { return threads_; }
  int FreeThreads() const {
    // Before the workers exist none can be waiting, so the full thread count is given. Afterwards
    // the relaxed reads make this an estimate that may be outdated at once.
    return started_.load(std::memory_order_relaxed) ? waiting_.load(std::memory_order_relaxed) + 1 : threads_;
  }
  void FailStarts(bool fail) { failStarts_ = fail; }

  void SetThreads(int threads) {
    // The old workers are joined first; the next Start launches the new number.
    StopWorkers();
    threads_ = threads <= 0 ? MachineThreads() : std::min(threads, kMaxThreads);
  }

  bool Start(TRowJob& job) {
    std::unique_lock lock(mutex_);
    if (threads_ <= 1 || job.Bands() == 0) return false;
    if (workers_.empty()) {
      quit_ = false;
      if (failStarts_)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "worker thread");
      // When the system gives fewer threads, the jobs run on those it gave.
      try {
        // Counting from 1 leaves a place for the calling thread: 4 threads mean 3 workers.
        for (int i = 1; i < threads_; ++i) workers_.emplace_back([this] { WorkerLoop(); });
      } catch (const std::system_error&) {
      }
      if (workers_.empty()) return false;
      started_.store(true, std::memory_order_relaxed);
    }
    jobs_.push_back({&job, 0, true});
    wake_.notify_all();
    return true;
  }

  void Finish(TRowJob& job) {
    std::unique_lock lock(mutex_);
    const auto entry = Find(job);
    if (entry == jobs_.end()) return;
    // A closed entry admits no new worker, so `inside` can only fall from here on.
    entry->open = false;
    // Waiting releases the mutex, and other jobs may be added or erased meanwhile. That
    // invalidates iterators, so the entry is looked up again each time.
    left_.wait(lock, [&] { return Find(job)->inside == 0; });
    jobs_.erase(Find(job));
  }

 private:
  struct TPosted {
    TRowJob* job;
    int inside;  // workers in its bands
    bool open;   // workers may still join it
  };

  TRowPool() : threads_(MachineThreads()) {}

  std::vector<TPosted>::iterator Find(TRowJob& job) {
    return std::find_if(jobs_.begin(), jobs_.end(), [&](const TPosted& posted) { return posted.job == &job; });
  }

  // The job posted first that still hands out bands.
  TRowJob* NextJob() {
    for (const TPosted& posted : jobs_)
      if (posted.open && posted.job->HasBands()) return posted.job;
    return nullptr;
  }

  void WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      TRowJob* job = nullptr;
      waiting_.fetch_add(1, std::memory_order_relaxed);
      wake_.wait(lock, [&] { return quit_ || (job = NextJob()) != nullptr; });
      waiting_.fetch_sub(1, std::memory_order_relaxed);
      if (quit_) return;
      // Counted while the mutex is still held; otherwise Finish could see 0 and let the job be
      // destroyed before this worker enters it.
      ++Find(*job)->inside;
      lock.unlock();
      while (job->RunNextBand()) {
      }
      lock.lock();
      if (--Find(*job)->inside == 0) left_.notify_all();
    }
  }

  void StopWorkers() {
    {
      std::unique_lock lock(mutex_);
      quit_ = true;
      wake_.notify_all();
    }
    // Joined without the mutex, because the workers need it to wake up and see quit_.
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    started_.store(false, std::memory_order_relaxed);
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable left_;
  std::vector<std::thread> workers_;
  std::vector<TPosted> jobs_;  // in the order they were posted
  bool quit_ = false;
  std::atomic<bool> started_{false};
  std::atomic<int> waiting_{0};
  int threads_;
  std::atomic<bool> failStarts_{false};
};

}  // namespace

int EngineThreads() { return TRowPool::Shared().Threads(); }
int FreeEngineThreads() { return TRowPool::Shared().FreeThreads(); }
void SetEngineThreads(int threads) { TRowPool::Shared().SetThreads(threads); }
void FailWorkerStartsForTesting(bool fail) { TRowPool::Shared().FailStarts(fail); }

// The band count is rounded up: 10 rows in bands of 4 give rows 0-4, 4-8 and 8-10. Only a
// reference to `work` is kept, so the function must outlive the job.
TRowJob::TRowJob(int32_t rows, int32_t bandRows, const TBandFunc& work)
    : rows_(rows),
      bandRows_(std::max<int32_t>(1, bandRows)),
      bands_(rows <= 0 ? 0 : (rows + bandRows_ - 1) / bandRows_),
      work_(work),
      done_(std::make_unique<std::atomic<uint8_t>[]>(size_t(bands_ > 0 ? bands_ : 1))) {}

bool TRowJob::RunNextBand() { return RunNextBandBelow(bands_); }

bool TRowJob::RunNextBandBelow(int32_t limit) {
  if (stopped_.load(std::memory_order_relaxed)) return false;
  limit = std::min(limit, bands_);
  int32_t band = next_.load(std::memory_order_relaxed);
  do {
    if (band >= limit) return false;
  } while (!next_.compare_exchange_weak(band, band + 1, std::memory_order_relaxed));
  const int32_t first = band * bandRows_;
  work_(first, std::min(rows_, first + bandRows_));
  // Release pairs with the acquire in BandDone: a thread that sees the flag also sees what the
  // band wrote.
  done_[size_t(band)].store(1, std::memory_order_release);
  return true;
}

bool StartRowJob(TRowJob& job) { return TRowPool::Shared().Start(job); }

// Runs other bands of the same job meanwhile. Once none can be claimed, the awaited band is with
// another thread and this one yields. The band must be one already claimed or still to be handed
// out, or the loop does not end.
void WaitForBand(TRowJob& job, int32_t band) {
  while (!job.BandDone(band))
    if (!job.RunNextBand()) std::this_thread::yield();
}

void FinishRowJob(TRowJob& job) { TRowPool::Shared().Finish(job); }
