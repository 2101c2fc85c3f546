/*
 * Checks how kernel levels map to names, how a requested level is limited to what the processor
 * offers, and how TINTORA_SIMD caps the level a process starts with. SetKernelLevel changes state
 * that ActiveKernelLevel reads back, so the test that calls it holds a guard for its duration.
 */
#include "core/KernelLevel.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/KernelLevels.h"

namespace {

TEST(KernelLevel, NamesRoundTripAndUnknownNamesCapNothing) {
  for (const int level : {0, 1, 2, 3})
    EXPECT_EQ(KernelLevelNamed(KernelLevelName(TKernelLevel(level))), TKernelLevel(level));
  EXPECT_EQ(KernelLevelName(TKernelLevel::Avx512Vbmi), std::string("avx512vbmi"));
  // Names must match exactly: another case, an empty string or a mere prefix gives no level.
  EXPECT_EQ(KernelLevelNamed("AVX2"), std::nullopt);
  EXPECT_EQ(KernelLevelNamed(""), std::nullopt);
  EXPECT_EQ(KernelLevelNamed("avx512"), std::nullopt);
}

TEST(KernelLevel, NeverRisesAboveTheProcessor) {
  const TKernelLevelGuard guard;
  const std::vector<TKernelLevel> levels = ProcessorKernelLevels();
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.front(), TKernelLevel::Scalar);
  EXPECT_EQ(levels.back(), ProcessorKernelLevel());
  SetKernelLevel(TKernelLevel::Avx512Vbmi);
  EXPECT_EQ(ActiveKernelLevel(), ProcessorKernelLevel());
  SetKernelLevel(TKernelLevel::Scalar);
  EXPECT_EQ(ActiveKernelLevel(), TKernelLevel::Scalar);
  EXPECT_TRUE(KernelLevelAtLeast(TKernelLevel::Scalar));
  EXPECT_EQ(KernelLevelInUse().substr(0, 6), "scalar");
}

// The cap is read once per process, so each case runs in a process of its own
// that starts with the variable set.
TEST(KernelLevelDeathTest, TheEnvironmentCapsTheStartingLevel) {
  // The threadsafe style starts the test program anew for the child. A plain fork would inherit
  // whatever cap the parent had already read.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct TCase {
    const char* Value;
    TKernelLevel Expected;
  };
  // The expected level is worked out from the processor, so the cases hold on weaker machines too.
  // A cap above the processor's level and an unknown name both leave that level in place.
  const TCase cases[] = {{"scalar", TKernelLevel::Scalar},
                         {"ssse3", std::min(TKernelLevel::Ssse3, ProcessorKernelLevel())},
                         {"avx512vbmi", ProcessorKernelLevel()},
                         {"sse9", ProcessorKernelLevel()}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    ASSERT_EQ(setenv("TINTORA_SIMD", c.Value, 1), 0);
    EXPECT_EXIT(std::exit(BestKernelLevel() == c.Expected && ActiveKernelLevel() == c.Expected ? 0 : 1),
                testing::ExitedWithCode(0), "");
  }
  unsetenv("TINTORA_SIMD");
}

}  // namespace
