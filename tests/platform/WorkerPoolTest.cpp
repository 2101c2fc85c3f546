// The worker pool: every band runs once whoever runs it, a job left by an
// exception holds no worker any more, and jobs posted inside other jobs'
// bands get the workers that are free.
#include "platform/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

class WorkerPoolTest : public testing::Test {
 protected:
  void TearDown() override { SetEngineThreads(0); }
};

// Bands that wait for each other: each finishes only once two are inside,
// which only two threads at once can bring about (or a minute has gone).
struct TRendezvous {
  std::mutex mutex;
  std::condition_variable changed;
  int inside = 0;
  bool met = true;
  const TBandFunc band = [this](int32_t, int32_t) {
    std::unique_lock lock(mutex);
    ++inside;
    changed.notify_all();
    met = changed.wait_for(lock, std::chrono::seconds(60), [&] { return inside >= 2; }) && met;
  };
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
    TRendezvous rendezvous;
    TRowJob job(2, 1, rendezvous.band);
    const TPooledJob pooled(job);
    WaitForBand(job, 0);
    WaitForBand(job, 1);
    EXPECT_TRUE(rendezvous.met) << "round " << round;
  }
}

// A batch: one picture a band on the outer job, each picture with rows of
// its own. Once the pictures are handed out, the free workers help with the
// rows of the last one, whose two bands can only finish together.
TEST_F(WorkerPoolTest, WorkersFreeOfOneJobHelpWithTheJobsInsideAnother) {
  SetEngineThreads(3);
  TRendezvous rows;
  std::atomic<int> pictures{0};
  const TBandFunc picture = [&](int32_t first, int32_t) {
    ++pictures;
    if (first != 1) return;
    TRowJob inner(2, 1, rows.band);
    const TPooledJob pooled(inner);
    WaitForBand(inner, 0);
    WaitForBand(inner, 1);
  };
  TRowJob outer(2, 1, picture);
  {
    const TPooledJob pooled(outer);
    WaitForBand(outer, 0);
    WaitForBand(outer, 1);
  }
  EXPECT_EQ(pictures.load(), 2);
  EXPECT_TRUE(rows.met);
}

// What a routine may split its work by: the caller and the waiting workers.
TEST_F(WorkerPoolTest, FreeThreadsAreTheCallerAndTheWaitingWorkers) {
  SetEngineThreads(4);
  EXPECT_EQ(FreeEngineThreads(), 4);  // no worker started yet: all will come
  std::atomic<bool> release{false};
  std::atomic<int> held{0};
  const TBandFunc hold = [&](int32_t, int32_t) {
    ++held;
    while (!release.load()) std::this_thread::yield();
  };
  TRowJob job(3, 1, hold);
  {
    const TPooledJob pooled(job);
    // The caller stays out of the job: the three workers take its bands.
    while (held.load() < 3) std::this_thread::yield();
    EXPECT_EQ(FreeEngineThreads(), 1);
    release = true;
    for (int32_t band = 0; band < job.Bands(); ++band) WaitForBand(job, band);
  }
  // The workers go back to waiting.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (FreeEngineThreads() < 4 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(FreeEngineThreads(), 4);
}

}  // namespace
