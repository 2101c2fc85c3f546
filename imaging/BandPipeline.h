// Bands of a file made on the worker threads and handed to the calling
// thread in order, to be written out as they come: the JPEG, PNG and TIFF
// writers compress their bands this way. The workers run at most a few
// bands ahead of the writer, so that few bands wait to be written.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "imaging/ImportExport.h"
#include "platform/WorkerPool.h"

namespace imaging {

template <class TBand>
class TBandPipeline {
 public:
  // make(k, band) fills band k on some thread; ipOk or the failure's code.
  using TMake = std::function<int32_t(size_t k, TBand& band)>;
  // write(k, band) on the calling thread, in order; a code other than ipOk ends the run.
  using TWrite = std::function<int32_t(size_t k, TBand& band)>;

  TBandPipeline(size_t count, TMake make)
      : make_(std::move(make)), bands_(count), codes_(count, ipOk), made_(count) {}

  int32_t Run(const TWrite& write) {
    const TBandFunc work = [this](int32_t first, int32_t end) {
      for (int32_t k = first; k < end; ++k) Make(size_t(k));
    };
    TRowJob job(int32_t(bands_.size()), 1, work);
    ahead_ = size_t(std::max(2, 2 * EngineThreads()));
    room_ = std::make_unique<std::condition_variable[]>(ahead_);
    const TPooledJob pooled(job);  // whether or not workers come, the writer can go on alone
    // Destroyed first: workers waiting for the writer go before the job ends.
    const TRelease release{*this};
    for (size_t k = 0; k < bands_.size(); ++k) {
      if (const int32_t code = MakeOrWaitFor(job, k); code != ipOk) return code;
      if (const int32_t code = write(k, bands_[k]); code != ipOk) return code;
      bands_[k] = TBand();
      Written(k + 1);
    }
    return ipOk;
  }

 private:
  struct TRelease {
    TBandPipeline& pipeline;
    ~TRelease() {
      std::lock_guard lock(pipeline.mutex_);
      pipeline.over_ = true;
      for (size_t slot = 0; slot < pipeline.ahead_; ++slot) pipeline.room_[slot].notify_all();
    }
  };

  void Make(size_t k) {
    {
      std::unique_lock lock(mutex_);
      room_[k % ahead_].wait(lock, [&] { return over_ || k < written_ + ahead_; });
      if (over_) return;
    }
    int32_t code;
    try {
      code = make_(k, bands_[k]);
    } catch (const std::bad_alloc&) {
      code = ipNoMemory;
    }
    std::lock_guard lock(mutex_);
    codes_[k] = code;
    made_[k] = true;
    // The writer waits for band written_ only.
    if (k == written_) bandMade_.notify_one();
  }
  // The writer makes bands itself while band k is not made: the workers may
  // all be busy elsewhere. It takes only bands there is room for, so it never
  // waits for itself; once none is left to take, band k is under way.
  int32_t MakeOrWaitFor(TRowJob& job, size_t k) {
    std::unique_lock lock(mutex_);
    while (!made_[k]) {
      lock.unlock();
      const bool made = job.RunNextBandBelow(int32_t(std::min(written_ + ahead_, bands_.size())));
      lock.lock();
      if (!made) bandMade_.wait(lock, [&] { return bool(made_[k]); });
    }
    return codes_[k];
  }
  void Written(size_t count) {
    std::lock_guard lock(mutex_);
    written_ = count;
    // Room for band count + ahead_ - 1 alone.
    room_[(count + ahead_ - 1) % ahead_].notify_all();
  }

  const TMake make_;
  std::vector<TBand> bands_;
  std::vector<int32_t> codes_;
  std::vector<bool> made_;
  // The writer waits on bandMade_ for its next band; a worker waits for room
  // for band k on room_[k % ahead_], so that each band written wakes the
  // one worker it lets go on, not all of them.
  std::mutex mutex_;
  std::condition_variable bandMade_;
  std::unique_ptr<std::condition_variable[]> room_;
  size_t written_ = 0;
  size_t ahead_ = 2;
  bool over_ = false;
};

}  // namespace imaging
