// The writers' band pipeline: bands reach the writer in order, the workers
// stay a few bands ahead, and a failure on either side ends the run.
#include "imaging/BandPipeline.h"

#include <gtest/gtest.h>

#include <atomic>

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

INSTANTIATE_TEST_SUITE_P(Threads, BandPipelineTest, testing::Values(1, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Threads";
                         });

}  // namespace
