// ApplyCorrection's table kernels, byte permutes and threads against the
// plain per-pixel loop, on random pictures, curves and masks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/KernelLevel.h"
#include "engine/ApplyCorrection.h"
#include "engine/RowPool.h"
#include "tests/engine/EngineFixtures.h"
#include "tests/engine/ReferenceRoutines.h"
#include "tests/support/Pictures.h"

namespace {

// Checks the correction engine against simple reference loops, and the row pool beneath it on its
// own. A setting pairs a kernel level with a thread count; the fixture installs it before the test
// body and restores the defaults afterwards, because both are shared by the whole engine. The
// parameterized tests feed random pictures and parameters to ApplyCorrection and compare pixels,
// progress and cancelling. The remaining tests call ParallelRows and ComposeCurves directly and
// check which inputs are refused.
struct TEngineSetting {
  TKernelLevel Level;
  int Threads;
};

// Runs each test at every kernel level the processor has and with one and
// three threads, and puts the engine back afterwards.
class ApplyCorrectionTest : public testing::TestWithParam<TEngineSetting> {
 protected:
  void SetUp() override {
    // The skip leaves SetUp before a level is set, and googletest then passes over the test body
    // but still runs TearDown.
    if (int(GetParam().Level) > int(ProcessorKernelLevel()))
      GTEST_SKIP() << "the processor lacks the " << KernelLevelName(GetParam().Level) << " kernels";
    SetKernelLevel(GetParam().Level);
    SetEngineThreads(GetParam().Threads);
  }
  void TearDown() override {
    SetKernelLevel(BestKernelLevel());
    SetEngineThreads(0);
  }
};

// The suppression and gamma tables are filled even when their flags are off, so a kernel that
// ignores a flag gives different pixels and is noticed. The mask is made only when it is on, in
// the size of the picture.
TCorrectionParams RandomParams(std::mt19937& random, int32_t width, int32_t height, bool mask, bool suppress,
                               bool gamma) {
  TCorrectionParams params;
  const int sets = std::uniform_int_distribution<int>(1, 3)(random);
  for (int i = 0; i < sets; ++i) params.CurveList.push_back(RandomCurves(random));
  params.MaskOn = mask;
  if (mask) params.Mask = RandomMask(random, width, height, 0.6);
  params.SuppressOn = suppress;
  params.SuppressChannel = std::uniform_int_distribution<int>(1, 3)(random);
  PowerRamp(uint8_t(std::uniform_int_distribution<int>(1, 255)(random)), params.SuppressTable,
            std::uniform_real_distribution<float>(0.1f, 5.0f)(random));
  params.GammaOn = gamma;
  GammaFactors(params.GammaTable, std::uniform_real_distribution<float>(0.2f, 4.0f)(random));
  return params;
}

TEST_P(ApplyCorrectionTest, EqualsThePlainLoopIntoANewPictureAndInPlace) {
  // A fixed seed repeats the same sequence of pictures and parameters on each run, so a failure
  // can be reproduced.
  std::mt19937 random(11);
  // Widths around the 64-pixel blocks of the vector kernels, and one picture
  // large enough to be shared among threads.
  const int32_t sizes[][2] = {{1, 3}, {7, 5}, {63, 4}, {64, 3}, {65, 3}, {130, 7}, {301, 9}, {1000, 800}};
  for (const auto& size : sizes)
    for (int flags = 0; flags < 8; ++flags) {
      // The three bits run through all eight combinations; flags = 5, for example, is mask and
      // gamma without suppression.
      const bool mask = flags & 1, suppress = flags & 2, gamma = flags & 4;
      SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << " mask " << mask << " suppress "
                                      << suppress << " gamma " << gamma);
      const auto source = RandomPicture(random, size[0], size[1]);
      const TCorrectionParams params = RandomParams(random, size[0], size[1], mask, suppress, gamma);
      auto expected = CopyPicture(*source);
      ReferenceApplyCorrection(*source, *expected, params);

      TDIBImage target;
      // The target needs the size of the source beforehand, since ApplyCorrection refuses pictures
      // of different size.
      ASSERT_TRUE(target.CreateLike(*source));
      ASSERT_TRUE(ApplyCorrection(*source, target, params, nullptr));
      EXPECT_TRUE(SamePixels(target, *expected));

      auto inPlace = CopyPicture(*source);
      // Source and target are the same picture here, so a pixel must be read before it is
      // overwritten. The first call passes no progress function and this one does, which covers
      // both ways.
      ASSERT_TRUE(ApplyCorrection(*inPlace, *inPlace, params, [](float) { return true; }));
      EXPECT_TRUE(SamePixels(*inPlace, *expected));
    }
}

TEST_P(ApplyCorrectionTest, ProgressComesOncePerRowInOrderAndCancelStopsInPlaceAtThatRow) {
  std::mt19937 random(5);
  const int32_t width = 900, height = 700;
  const auto source = RandomPicture(random, width, height);
  TCorrectionParams params;
  params.CurveList.push_back(RandomCurves(random));
  auto corrected = CopyPicture(*source);
  ReferenceApplyCorrection(*source, *corrected, params);

  auto picture = CopyPicture(*source);
  std::vector<float> fractions;
  // The callback returns true for calls 1 to 333 and false on call 334. That call reports row 333
  // counted from 0, hence cancelRow + 1 fractions, the last being 334 / 700.
  const int cancelRow = 333;
  const bool done = ApplyCorrection(*picture, *picture, params, [&](float f) {
    fractions.push_back(f);
    return int(fractions.size()) <= cancelRow;
  });
  EXPECT_FALSE(done);
  ASSERT_EQ(fractions.size(), size_t(cancelRow + 1));
  for (size_t i = 0; i < fractions.size(); ++i) EXPECT_FLOAT_EQ(fractions[i], float(i + 1) / height);
  // Rows up to the one whose progress call cancelled are corrected, none after.
  for (int32_t y = 0; y < height; ++y) {
    // With three threads, rows beyond the cancelled one may not have been written ahead of their
    // progress call, or the source would show changes there.
    const TDIBImage& expected = y <= cancelRow ? *corrected : *source;
    ASSERT_EQ(std::memcmp(picture->PictureRow(y), expected.PictureRow(y), 3 * width), 0) << "row " << y;
  }
}

// Lists all four levels with both thread counts, eight settings in all, without asking the
// processor; SetUp skips those it cannot run.
std::vector<TEngineSetting> EngineSettings() {
  std::vector<TEngineSetting> settings;
  for (const int level : {0, 1, 2, 3})
    for (const int threads : {1, 3}) settings.push_back({TKernelLevel(level), threads});
  return settings;
}

INSTANTIATE_TEST_SUITE_P(Kernels, ApplyCorrectionTest, testing::ValuesIn(EngineSettings()),
                         [](const testing::TestParamInfo<TEngineSetting>& info) {
                           // Googletest accepts only letters, digits and underscores in these
                           // names, so the parts are joined by an underscore.
                           return std::string(KernelLevelName(info.param.Level)) + "_" +
                                  std::to_string(info.param.Threads) + "Threads";
                         });

TEST(RowPoolTest, ProgressComesOnTheCallingThreadAfterTheRowsItReports) {
  SetEngineThreads(4);
  const int32_t rows = 3000;
  // Workers set these flags while the calling thread reads them, so they must be atomic. Atomics
  // cannot be copied, and the vector is therefore built with its final size.
  std::vector<std::atomic<bool>> done(static_cast<size_t>(rows));
  const std::thread::id caller = std::this_thread::get_id();
  int calls = 0;
  bool inOrder = true;
  const bool finished = ParallelRows(
      rows, 4096,
      [&](int32_t first, int32_t end) {
        for (int32_t y = first; y < end; ++y) done[size_t(y)] = true;
      },
      [&](float fraction) {
        ++calls;
        // calls has already been raised, so calls - 1 is the row being reported, which must be
        // done by now. Once false, inOrder stays false, and one check after the run covers all the
        // calls.
        inOrder = inOrder && std::this_thread::get_id() == caller && done[size_t(calls - 1)] &&
                  fraction == float(calls) / rows;
        return calls < 2000;
      });
  SetEngineThreads(0);
  EXPECT_FALSE(finished);
  EXPECT_EQ(calls, 2000);  // no call after the one that cancelled
  EXPECT_TRUE(inOrder);
}

TEST(RowPoolTest, AProgressThatThrowsLeavesNoWorkerOnTheJob) {
  SetEngineThreads(4);
  // The counters run on through all twenty runs; they must be equal after each one, whatever the
  // number of bands.
  std::atomic<int> started{0}, finished{0};
  const auto work = [&](int32_t first, int32_t end) {
    ++started;
    // Volatile keeps the compiler from removing the loop, so bands take long enough for workers to
    // be busy when the progress call throws.
    volatile uint32_t sum = 0;
    for (int32_t y = first; y < end; ++y)
      for (int i = 0; i < 2000; ++i) sum = sum + uint32_t(y ^ i);
    ++finished;
  };
  for (int run = 0; run < 20; ++run) {
    // The exception must reach the caller, but only after the running bands have ended, as they
    // use work and the counters by reference.
    EXPECT_THROW(ParallelRows(4096, 4096, work, [](float) -> bool { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    // Every band that was begun is done before the job is gone.
    EXPECT_EQ(started.load(), finished.load()) << run;
  }
  // The pool takes the next job on its workers as ever: the first band waits
  // until a second thread has joined in.
  std::mutex mutex;
  std::condition_variable joined;
  std::set<std::thread::id> threads;
  const auto together = [&](int32_t first, int32_t) {
    std::unique_lock lock(mutex);
    threads.insert(std::this_thread::get_id());
    joined.notify_all();
    // Waiting releases the mutex, so another thread can enter and add its id. The 30 second limit
    // turns a pool without workers into a failed check instead of a hang.
    if (first == 0) joined.wait_for(lock, std::chrono::seconds(30), [&] { return threads.size() > 1; });
  };
  EXPECT_TRUE(ParallelRows(4096, 4096, together, [](float) { return true; }));
  SetEngineThreads(0);
  // Read without the mutex, because ParallelRows has returned and its bands are done.
  EXPECT_GT(threads.size(), 1u);
}

TEST(ComposeCurvesTest, EqualsApplyingTheListInOrder) {
  std::mt19937 random(3);
  TCurveList list{RandomCurves(random), RandomCurves(random), RandomCurves(random)};
  const TChannelCurves composed = ComposeCurves(list);
  for (int c = 0; c < 3; ++c)
    for (int v = 0; v < 256; ++v) {
      uint8_t x = uint8_t(v);
      for (const auto& curves : list) x = curves[c][x];
      EXPECT_EQ(composed[c][size_t(v)], x);
    }
  EXPECT_EQ(ComposeCurves({}), TChannelCurves::Identity());
}

TEST(ApplyCorrectionEdgeTest, RefusesPicturesOfDifferentSizeOrAMaskOfAnotherSize) {
  auto a = MakeFlatPicture(4, 4, {1, 2, 3});
  auto b = MakeFlatPicture(5, 4, {1, 2, 3});
  TCorrectionParams params;
  EXPECT_FALSE(ApplyCorrection(*a, *b, params, nullptr));
  params.MaskOn = true;
  params.Mask = std::make_shared<TMatrix>();
  params.Mask->Init(3, 4);
  // The same picture is source and target, so only the mask size can be the reason for the
  // refusal.
  EXPECT_FALSE(ApplyCorrection(*a, *a, params, nullptr));
}

}  // namespace
