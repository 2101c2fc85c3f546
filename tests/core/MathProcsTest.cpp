/*
 * Checks rounding, curve, factor-table and histogram helpers against hand-worked values and
 * against their formulas recomputed in long double. Rnd rounds halves to even and serves as the
 * reference for the ratio table and the curves, so a change in its rounding shows up in those
 * tests as well. Several tests pass one table to call after call and so rely on each call to
 * rewrite the entries they check.
 */
#include "core/MathProcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(Rnd(0.5L), 0);
  EXPECT_EQ(Rnd(1.5L), 2);
  EXPECT_EQ(Rnd(2.5L), 2);
  EXPECT_EQ(Rnd(-0.5L), 0);
  EXPECT_EQ(Rnd(-1.5L), -2);
  EXPECT_EQ(Rnd(76.5L), 76);
  EXPECT_EQ(Rnd(2.5000001L), 3);
  EXPECT_EQ(Trunc(2.99L), 2);
  EXPECT_EQ(Trunc(-2.99L), -2);
  // Values no integer can hold do not wrap around.
  EXPECT_EQ(Trunc(NAN), 0);
  EXPECT_GT(Rnd(1e30L), 0);
  EXPECT_LT(Trunc(-1e30L), 0);
}

TEST(RatioTable, IsRoundedPercentWithZeroCountingAsOne) {
  const TRatioTable& t = RatioTable();
  EXPECT_EQ(t[0][0], 0);
  // A divisor of 0 is taken as 1, so this is 100 * 255 / 1 = 25500; the entries need more than a
  // byte.
  EXPECT_EQ(t[255][0], 25500);
  EXPECT_EQ(t[1][8], 12);  // 12.5 goes to even
  EXPECT_EQ(t[3][8], 38);  // 37.5 goes to even
  EXPECT_EQ(t[2][3], 67);
  EXPECT_EQ(t[255][255], 100);
  for (int a = 0; a < 256; ++a)
    for (int b = 1; b < 256; ++b) ASSERT_EQ(t[a][b], Rnd(100.0L * a / b)) << a << "/" << b;
}

TEST(LinearCurve, IdentityAndSteepStep) {
  TCurve c;
  LinearCurve(c, 0, 0, 255, 255);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(c[i], i);
  // Both points coincide, so no slope can be computed. The result is a step: 0 at the point itself
  // and 255 at each entry above it.
  LinearCurve(c, 0, 0, 0, 0);
  EXPECT_EQ(c[0], 0);
  for (int i = 1; i < 256; ++i) EXPECT_EQ(c[i], 255);
}

TEST(LinearCurve, SinglePrecisionSlopeAndOffset) {
  TCurve c;
  LinearCurve(c, 20, 0, 200, 255);
  // The slope and the offset are narrowed to float, but the product in the check below is taken in
  // long double. The expected values must repeat both narrowings, or entries close to a half could
  // round the other way. Entry 21 gives 29.75 - 28.33 = 1.42, which rounds to 1.
  const float k = float(255.0L / 180);
  const float o = float(20.0L * k);
  EXPECT_FLOAT_EQ(k, 1.4166666f);
  EXPECT_FLOAT_EQ(o, 28.333332f);
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(c[i], 0) << i;
  for (int i = 200; i < 256; ++i) EXPECT_EQ(c[i], 255) << i;
  for (int i = 21; i < 200; ++i) EXPECT_EQ(c[i], Rnd((long double)i * k - o)) << i;
  // A falling line is limited the same way.
  LinearCurve(c, 0, 255, 255, 0);
  EXPECT_EQ(c[0], 255);
  EXPECT_EQ(c[255], 0);
}

TEST(ThreePointCurve, NearIdentityAndUpwardBend) {
  TCurve c;
  ThreePointCurve({0, 0}, {128, 128}, {255, 255}, c);
  for (int i = 0; i < 256; ++i) EXPECT_NEAR(c[i], i, 2) << i;
  ThreePointCurve({0, 0}, {100, 150}, {255, 255}, c);
  // The middle point is checked with a tolerance of 2; exact equality is asked of the end points
  // alone.
  EXPECT_NEAR(c[100], 150, 2);
  // Entry 0 holds the last curve point before X reaches 1, already above 0.
  EXPECT_LE(c[0], 1);
  EXPECT_EQ(c[255], 255);
  for (int i = 1; i < 255; ++i) {
    EXPECT_GE(c[i], i) << i;
    EXPECT_GE(c[i], c[i - 1]) << i;
  }
}

TEST(ThreePointCurve, StraightLineOutsideTheEndPoints) {
  TCurve c;
  ThreePointCurve({50, 40}, {120, 130}, {200, 220}, c);
  // Outside the end points the table follows the line through them: k = (220 - 40) / (200 - 50) =
  // 1.2 and b = 220 - 240 = -20. Entry 30 is then 16, entry 10 would be -8 and becomes 0, and
  // entry 230 would be 256 and becomes 255.
  const long double k = 180.0L / 150;
  const long double b = 220 - 200 * k;
  // The end points themselves belong to the curve part.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(c[i], uint8_t(Rnd(std::max(0.0L, i * k + b)))) << i;
  for (int i = 201; i < 256; ++i) EXPECT_EQ(c[i], uint8_t(Rnd(std::min(255.0L, i * k + b)))) << i;
  EXPECT_NEAR(c[120], 130, 2);
}

TEST(ThreePointCurve, EveryCurvePassesExactlyThroughItsEndPoints) {
  TCurve c;
  // Missed its end by one when the steps of t never reached 1 exactly.
  ThreePointCurve({25, 7}, {215, 143}, {241, 255}, c);
  EXPECT_EQ(c[25], 7);
  EXPECT_EQ(c[241], 255);
  // A fixed seed keeps the cases the same from run to run. The draws below guarantee x0 < x1 < x2
  // <= 255: the largest x0, 253, leaves just x2 = 255 and x1 = 254. Each modulus stays at least 1.
  std::mt19937 random(1176);
  for (int n = 0; n < 400; ++n) {
    const int x0 = int(random() % 254);
    const int x2 = x0 + 2 + int(random() % unsigned(254 - x0));
    const int x1 = x0 + 1 + int(random() % unsigned(x2 - x0 - 1));
    const int y0 = int(random() % 256), y1 = int(random() % 256), y2 = int(random() % 256);
    ThreePointCurve({x0, y0}, {x1, y1}, {x2, y2}, c);
    const std::string points = "(" + std::to_string(x0) + "," + std::to_string(y0) + ") (" +
                               std::to_string(x1) + "," + std::to_string(y1) + ") (" + std::to_string(x2) +
                               "," + std::to_string(y2) + ")";
    EXPECT_EQ(c[x0], y0) << points;
    EXPECT_EQ(c[x2], y2) << points;
  }
}

TEST(ThreePointCurve, PointsOutOfOrderStayWithinTheTable) {
  TCurve c;
  // x0 = x1: t = 0 gives the inner points no weight; no division by zero.
  ThreePointCurve({10, 10}, {10, 200}, {240, 240}, c);
  EXPECT_EQ(c[10], 10);
  EXPECT_EQ(c[240], 240);
  for (int i = 11; i < 240; ++i) EXPECT_GT(c[i], 10) << i;
  // x0 = x2: the line is vertical (k = 255); the curve ends on P2.
  ThreePointCurve({100, 10}, {50, 20}, {100, 200}, c);
  for (int i = 0; i < 62; ++i) EXPECT_EQ(c[i], 0) << i;
  EXPECT_EQ(c[100], 200);
  // With k = 255 a single step to the right adds 255, so the line is at its upper limit from entry
  // 101 on.
  for (int i = 101; i < 256; ++i) EXPECT_EQ(c[i], 255) << i;
  // Far outside the table: every abscissa and value is limited to 0..255,
  // and the curve leaps over the entries between the first and the last.
  ThreePointCurve({-100000, -5}, {7, 100}, {2000000000, 70000}, c);
  // The call before left 255 in entries 101 to 255, so zeros here also show that old contents are
  // overwritten.
  for (int i = 1; i < 255; ++i) EXPECT_EQ(c[i], 0) << i;
}

TEST(GammaFactors, OneIsNeutralAndEndsStayFixed) {
  TFactorTable t;
  GammaFactors(t, 1.0f);
  // Entry v is a factor to multiply v by, that is, corrected value divided by v. Entry 0 has no
  // such quotient and is set to 0.
  EXPECT_EQ(t[0], 0.0f);
  for (int v = 1; v < 256; ++v) EXPECT_NEAR(t[v], 1.0f, 1e-6f) << v;
  for (float gamma : {2.0f, 0.5f, 1.7f, 0.3f}) {
    GammaFactors(t, gamma);
    EXPECT_EQ(t[0], 0.0f);
    EXPECT_NEAR(t[255] * 255, 255.0f, 1e-3f) << gamma;
    for (int v = 1; v < 255; ++v) {
      // A gamma above 1 brightens and one below 1 darkens; the margin of 1e-3 absorbs float
      // rounding.
      if (gamma > 1)
        EXPECT_GE(t[v] * v, v - 1e-3f) << gamma << " " << v;
      else
        EXPECT_LE(t[v] * v, v + 1e-3f) << gamma << " " << v;
    }
  }
}

TEST(GammaFactors, FollowTheTwoFormulas) {
  TFactorTable t;
  GammaFactors(t, 2.0f);
  // Above 1 the corrected value is 255 * (v / 255)^(1 / gamma): for 64 about 127.75, so the factor
  // is about 1.996. The inner cast to float matters, because the comparison is exact and the
  // corrected value is narrowed before the division.
  EXPECT_EQ(t[64], float((long double)float(255 * std::pow(64.0L / 255, 0.5L)) / 64));
  GammaFactors(t, 0.5f);
  // Below 1 the curve is mirrored: 255 - 255 * (1 - v / 255)^gamma, for 64 about 34.3, a factor of
  // about 0.536.
  EXPECT_EQ(t[64], float((long double)float(255 - 255 * std::pow(1 - 64.0L / 255, 0.5L)) / 64));
}

TEST(GammaFactors, UnusableGammaCountsAsOne) {
  TFactorTable t;
  // NAN compares false with everything, so a test such as gamma <= 0 alone would let it through.
  for (float gamma : {0.0f, -2.0f, NAN}) {
    GammaFactors(t, gamma);
    for (int v = 1; v < 256; ++v) ASSERT_NEAR(t[v], 1.0f, 1e-6f) << gamma << " " << v;
  }
}

TEST(PowerRamp, RisesToOneAtN) {
  TFactorTable t;
  PowerRamp(10, t, 1.0f);
  EXPECT_EQ(t[0], 0.0f);
  EXPECT_FLOAT_EQ(t[5], 0.5f);
  for (int i = 10; i < 256; ++i) EXPECT_EQ(t[i], 1.0f);
  PowerRamp(10, t, 2.0f);  // x^(1/2)
  // Here x is 4 / 10. Entry i stands for i / N, and entries from N up stay at 1.
  EXPECT_FLOAT_EQ(t[4], float(std::sqrt(0.4L)));
  PowerRamp(10, t, 0.5f);  // 1 - (1 - x)^0.5
  EXPECT_FLOAT_EQ(t[4], float(1 - std::sqrt(0.6L)));
  EXPECT_EQ(t[10], 1.0f);
}

TEST(PowerRamp, ZeroLengthLeavesTheChannelUnchanged) {
  TFactorTable t;
  // The odd start value exposes any entry the call fails to write. With a length of 0 even entry 0
  // becomes 1, whereas a real ramp starts at 0.
  t.fill(-7.0f);
  PowerRamp(0, t, 1.0f);
  for (float w : t) EXPECT_EQ(w, 1.0f);
}

TEST(HistogramMean, RoundsTheExactMean) {
  THistogram h{};
  // An empty histogram has no pixels to divide by and gives 0.
  EXPECT_EQ(HistogramMean(h), 0);
  h[255] = 10'000'000;
  EXPECT_EQ(HistogramMean(h), 255);
  h = {};
  // Two full 32-bit counts: their total alone no longer fits into 32 bits. The mean is (255 + 254)
  // / 2 = 254.5.
  h[255] = 0xFFFFFFFFu;
  h[254] = 0xFFFFFFFFu;              // sums beyond 2^53 stay exact
  EXPECT_EQ(HistogramMean(h), 254);  // 254.5 goes to even
  h = {};
  h[0] = 1, h[1] = 1;
  EXPECT_EQ(HistogramMean(h), 0);
  h = {};
  h[1] = 1, h[2] = 1;
  EXPECT_EQ(HistogramMean(h), 2);
  h = {};
  h[10] = 2, h[11] = 1;
  EXPECT_EQ(HistogramMean(h), 10);
}

TEST(HistogramLevel, CountsFromEitherEnd) {
  THistogram h{};
  h[100] = 49;
  // Mode 1 counts up from 0 and mode 2 counts down from 255. When the wanted number of pixels is
  // not reached, the result is the end where counting began, so 49 pixels against 50 give 0 and
  // 255.
  EXPECT_EQ(HistogramLevel(h, 50, 1), 0);
  EXPECT_EQ(HistogramLevel(h, 50, 2), 255);
  h[30] = 1;
  // Counting up, level 30 brings 1 pixel and level 100 the other 49, so 50 is reached at 100.
  // Counting down, level 100 brings 49 and level 30 completes the 50.
  EXPECT_EQ(HistogramLevel(h, 50, 1), 100);
  EXPECT_EQ(HistogramLevel(h, 50, 2), 30);
  EXPECT_EQ(HistogramLevel(h, 1, 1), 30);
  EXPECT_EQ(HistogramLevel(h, 1, 2), 100);
  EXPECT_EQ(HistogramLevel(h, 0, 1), 0);
  EXPECT_EQ(HistogramLevel(h, 0, 2), 255);
}

TEST(SmallHelpers, NthOfThreeAndMaxMin) {
  struct Case {
    int a, b, c, k, expected;
  };
  // The last argument of the call ranks from the smallest, starting at 1. Equal values each take a
  // rank: 5, 5, 1 sorts to 1, 5, 5, so the second is 5.
  for (const Case& t : {Case{3, 1, 2, 1, 1}, Case{3, 1, 2, 2, 2}, Case{3, 1, 2, 3, 3}, Case{5, 5, 1, 2, 5},
                        Case{-4, 9, 0, 1, -4}, Case{-4, 9, 0, 3, 9}})
    EXPECT_EQ(NthOfThree(t.a, t.b, t.c, t.k), t.expected) << t.a << " " << t.b << " " << t.c << " " << t.k;
  EXPECT_EQ(Max3(3, 200, 7), 200);
  EXPECT_EQ(Min3(3, 200, 7), 3);
}

}  // namespace
