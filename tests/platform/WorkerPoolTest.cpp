// The worker pool: every band runs once whoever runs it, and a job left by
// an exception holds no worker any more.
#include "platform/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

class WorkerPoolTest : public testing::Test {
 protected:
  void TearDown() override { SetEngineThreads(0); }
};

TEST_F(WorkerPoolTest, EveryBandRunsOnceAndIsDoneWhenWaitedFor) {
  for (const int threads : {1, 2, 5}) {
    SetEngineThreads(threads);
    EXPECT_EQ(EngineThreads(), threads);
    const int32_t rows = 1001;
    std::vector<std::atomic<int>> runs(static_cast<size_t>(rows));
    const TBandFunc work = [&](int32_t first, int32_t end) {
      for (int32_t y = first; y < end; ++y) ++runs[size_t(y)];
    };
    TRowJob job(rows, 7, work);
    ASSERT_EQ(job.Bands(), 143);
    {
      const TPooledJob pooled(job);
      for (int32_t band = 0; band < job.Bands(); ++band) {
        WaitForBand(job, band);
        for (int32_t y = band * 7; y < std::min(rows, band * 7 + 7); ++y)
          ASSERT_EQ(runs[size_t(y)].load(), 1) << threads << " threads, row " << y;
      }
    }
    for (const auto& r : runs) ASSERT_EQ(r.load(), 1);
  }
}

TEST_F(WorkerPoolTest, AJobLeftByAnExceptionHoldsNoWorkerAndThePoolGoesOn) {
  SetEngineThreads(4);
  std::atomic<int> inside{0}, started{0};
  {
    const TBandFunc work = [&](int32_t, int32_t) {
      ++inside;
      ++started;
      --inside;
    };
    TRowJob job(100000, 1, work);
    try {
      const TPooledJob pooled(job);
      WaitForBand(job, 10);
      throw std::runtime_error("the caller gives up");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(inside.load(), 0);
    const int afterwards = started.load();
    EXPECT_FALSE(job.RunNextBand());  // stopped: nothing more is handed out
    EXPECT_EQ(started.load(), afterwards);
  }
  // A new job gets the workers again.
  std::atomic<int> bands{0};
  const TBandFunc count = [&](int32_t first, int32_t end) { bands += end - first; };
  TRowJob next(5000, 10, count);
  {
    const TPooledJob pooled(next);
    for (int32_t band = 0; band < next.Bands(); ++band) WaitForBand(next, band);
  }
  EXPECT_EQ(bands.load(), 5000);
}

// The workers a job starts take part in that very job: two bands wait for
// each other, which only two threads can finish.
TEST_F(WorkerPoolTest, TheFirstJobOfNewWorkersGetsTheirHelp) {
  for (int round = 0; round < 3; ++round) {
    SetEngineThreads(2);  // new workers every round
    std::mutex mutex;
    std::condition_variable changed;
    int inside = 0;
    bool met = true;
    const TBandFunc work = [&](int32_t, int32_t) {
      std::unique_lock lock(mutex);
      ++inside;
      changed.notify_all();
      met = changed.wait_for(lock, std::chrono::seconds(60), [&] { return inside >= 2; }) && met;
    };
    TRowJob job(2, 1, work);
    const TPooledJob pooled(job);
    WaitForBand(job, 0);
    WaitForBand(job, 1);
    EXPECT_TRUE(met) << "round " << round;
  }
}

}  // namespace
