// The writers' band pipeline: bands reach the writer in order, the workers
// stay a few bands ahead, and a failure on either side ends the run.
#include "imaging/BandPipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class BandPipelineTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { SetEngineThreads(GetParam()); }
  void TearDown() override { SetEngineThreads(0); }
};

TEST_P(BandPipelineTest, BandsComeInOrderAndTheMakersStayCloseBehindTheWriter) {
  const size_t count = 500;
  std::atomic<size_t> written{0};
  std::atomic<bool> tooFar{false};
  const size_t ahead = size_t(std::max(2, 2 * EngineThreads()));
  imaging::TBandPipeline<std::vector<int>> pipeline(count, [&](size_t k, std::vector<int>& band) {
    if (k >= written.load() + ahead) tooFar = true;
    band.assign(3, int(k));
    return int32_t(ipOk);
  });
  size_t next = 0;
  EXPECT_EQ(pipeline.Run([&](size_t k, std::vector<int>& band) -> int32_t {
    EXPECT_EQ(k, next++);
    EXPECT_EQ(band, std::vector<int>(3, int(k)));
    written = k + 1;
    return ipOk;
  }),
            ipOk);
  EXPECT_EQ(next, count);
  EXPECT_FALSE(tooFar.load());
}

TEST_P(BandPipelineTest, AFailureOfTheWriterOrOfABandEndsTheRun) {
  std::atomic<int> made{0};
  imaging::TBandPipeline<int> failingWriter(1000, [&](size_t, int&) {
    ++made;
    return int32_t(ipOk);
  });
  EXPECT_EQ(failingWriter.Run([](size_t k, int&) -> int32_t { return k == 3 ? ipWriteError : ipOk; }),
            ipWriteError);
  EXPECT_LT(made.load(), 1000);

  imaging::TBandPipeline<int> failingBand(1000,
                                          [](size_t k, int&) { return int32_t(k == 5 ? ipNoMemory : ipOk); });
  size_t writes = 0;
  EXPECT_EQ(failingBand.Run([&](size_t, int&) -> int32_t { return ++writes, ipOk; }), ipNoMemory);
  EXPECT_EQ(writes, 5u);
}

// A writer on a worker of a batch whose other workers are all busy with
// other pictures: it makes its bands itself and never waits for a worker.
TEST_P(BandPipelineTest, TheWriterGoesOnAloneWhileEveryWorkerIsBusyElsewhere) {
  const int workers = EngineThreads() - 1;
  std::atomic<bool> written{false}, gaveUp{false};
  std::atomic<int> held{0};
  const TBandFunc picture = [&](int32_t first, int32_t) {
    if (first > 0) {
      // Another picture: busy until the first one is written, or a minute.
      ++held;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!written.load()) {
        if (std::chrono::steady_clock::now() > deadline) {
          gaveUp = true;
          return;
        }
        std::this_thread::yield();
      }
      return;
    }
    while (held.load() < workers) std::this_thread::yield();
    size_t next = 0;
    imaging::TBandPipeline<int> pipeline(200, [](size_t k, int& band) { return band = int(k), int32_t(ipOk); });
    EXPECT_EQ(pipeline.Run([&](size_t k, int& band) -> int32_t {
      EXPECT_EQ(band, int(k));
      return k == next++ ? ipOk : ipWriteError;
    }),
              ipOk);
    EXPECT_EQ(next, 200u);
    written = true;
  };
  // Every thread takes a picture; whichever has the first writes it.
  TRowJob batch(1 + workers, 1, picture);
  const TPooledJob pooled(batch);
  for (int32_t band = 0; band < batch.Bands(); ++band) WaitForBand(batch, band);
  EXPECT_TRUE(written.load());
  EXPECT_FALSE(gaveUp.load()) << "the writer waited for a worker";
}

INSTANTIATE_TEST_SUITE_P(Threads, BandPipelineTest, testing::Values(1, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Threads";
                         });

}  // namespace
