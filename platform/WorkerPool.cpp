#include "platform/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int kMaxThreads = 16;

int MachineThreads() {
  const unsigned n = std::thread::hardware_concurrency();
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
  void FailStarts(bool fail) { failStarts_ = fail; }

  void SetThreads(int threads) {
    StopWorkers();
    threads_ = threads <= 0 ? MachineThreads() : std::min(threads, kMaxThreads);
  }

  bool Start(TRowJob& job) {
    std::unique_lock lock(mutex_);
    if (job_ || threads_ <= 1 || job.Bands() == 0) return false;
    if (workers_.empty()) {
      quit_ = false;
      if (failStarts_)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "worker thread");
      // A new worker counts the jobs from the one posted now, which it must
      // still take: it gets to the lock only after this call has let go.
      // When the system gives fewer threads, the job runs on those it gave.
      try {
        for (int i = 1; i < threads_; ++i)
          workers_.emplace_back([this, seen = generation_] { WorkerLoop(seen); });
      } catch (const std::system_error&) {
      }
      if (workers_.empty()) return false;
    }
    job_ = &job;
    ++generation_;
    wake_.notify_all();
    return true;
  }

  void Finish(TRowJob& job) {
    std::unique_lock lock(mutex_);
    if (job_ == &job) job_ = nullptr;
    idle_.wait(lock, [this] { return busyWorkers_ == 0; });
  }

 private:
  TRowPool() : threads_(MachineThreads()) {}

  void WorkerLoop(uint64_t seen) {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || (job_ && generation_ != seen); });
      if (quit_) return;
      seen = generation_;
      TRowJob* job = job_;
      ++busyWorkers_;
      lock.unlock();
      while (job->RunNextBand()) {
      }
      lock.lock();
      if (--busyWorkers_ == 0) idle_.notify_all();
    }
  }

  void StopWorkers() {
    {
      std::unique_lock lock(mutex_);
      quit_ = true;
      wake_.notify_all();
    }
    for (auto& worker : workers_) worker.join();
    workers_.clear();
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<std::thread> workers_;
  TRowJob* job_ = nullptr;
  uint64_t generation_ = 0;
  int busyWorkers_ = 0;
  bool quit_ = false;
  int threads_;
  std::atomic<bool> failStarts_{false};
};

}  // namespace

int EngineThreads() { return TRowPool::Shared().Threads(); }
void SetEngineThreads(int threads) { TRowPool::Shared().SetThreads(threads); }
void FailWorkerStartsForTesting(bool fail) { TRowPool::Shared().FailStarts(fail); }

TRowJob::TRowJob(int32_t rows, int32_t bandRows, const TBandFunc& work)
    : rows_(rows),
      bandRows_(std::max<int32_t>(1, bandRows)),
      bands_(rows <= 0 ? 0 : (rows + bandRows_ - 1) / bandRows_),
      work_(work),
      done_(std::make_unique<std::atomic<uint8_t>[]>(size_t(bands_ > 0 ? bands_ : 1))) {}

bool TRowJob::RunNextBand() {
  if (stopped_.load(std::memory_order_relaxed)) return false;
  const int32_t band = next_.fetch_add(1, std::memory_order_relaxed);
  if (band >= bands_) return false;
  const int32_t first = band * bandRows_;
  work_(first, std::min(rows_, first + bandRows_));
  done_[size_t(band)].store(1, std::memory_order_release);
  return true;
}

bool StartRowJob(TRowJob& job) { return TRowPool::Shared().Start(job); }

void WaitForBand(TRowJob& job, int32_t band) {
  while (!job.BandDone(band))
    if (!job.RunNextBand()) std::this_thread::yield();
}

void FinishRowJob(TRowJob& job) { TRowPool::Shared().Finish(job); }
