/*
 * Checks a mask of one bit per pixel: its memory layout, the filling of rectangles, and ClearRuns,
 * which removes whole groups of set bits from each run. Short cases write and read rows as strings
 * of '0' and '1', and a random test compares ClearRuns with a plain bit loop. Init must succeed
 * before a mask can hold anything; without storage the drawing calls change nothing and Get
 * returns false.
 */
#include "core/Matrix.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// A row of a mask as a string of '0' and '1', for readable cases.
void SetRow(TMatrix& m, int32_t y, const std::string& bits) {
  for (int32_t x = 0; x < int32_t(bits.size()); ++x) m.Set(x, y, bits[size_t(x)] == '1');
}
std::string RowOf(const TMatrix& m, int32_t y) {
  std::string s;
  for (int32_t x = 0; x < m.Width; ++x) s += m.Get(x, y) ? '1' : '0';
  return s;
}

// The plain loop, bit by bit: for x from left to right, clear the N + 1
// bits x..x+N when all are set; bits beyond the row count as clear.
void ClearRunsPlain(TMatrix& m, const TRect& r, int n) {
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x) {
      // The rectangle limits just the start x. The bits tested and cleared may reach past its
      // right edge, up to the end of the row.
      bool all = true;
      for (int32_t i = x; i <= x + n && all; ++i) all = m.Get(i, y);
      // Clearing at once affects the following starts. With n = 2 and seven set bits, x = 0 clears
      // bits 0 to 2, x = 3 clears bits 3 to 5, and bit 6 stays because its group is incomplete.
      if (all)
        for (int32_t i = x; i <= x + n; ++i) m.Set(i, y, false);
    }
}

TEST(Matrix, InitLaysRowsOutBottomUpInWords) {
  TMatrix m;
  EXPECT_FALSE(m.HasStorage());
  ASSERT_TRUE(m.Init(10, 3));
  EXPECT_EQ(m.RowSize(), 4u);
  // The last row comes first in the block. Rows are padded to 32 bits, so 10 pixels take 4 bytes
  // and 33 pixels take 8.
  EXPECT_EQ(m.Row(2), m.Block());
  EXPECT_EQ(m.Row(1), m.Block() + 4);
  EXPECT_EQ(m.Row(0), m.Block() + 8);
  m.FillRect(std::nullopt, true);
  for (int32_t y = 0; y < 3; ++y) {
    EXPECT_EQ(m.Row(y)[0], 0xFF);
    EXPECT_EQ(m.Row(y)[1], 0xC0);  // 10 bits, most significant first
    EXPECT_EQ(m.Row(y)[2], 0);
    EXPECT_EQ(m.Row(y)[3], 0);
  }
  // The mask was full of set bits a moment ago, so the check for a clear row also covers a second
  // Init on the same object.
  ASSERT_TRUE(m.Init(33, 1));
  EXPECT_EQ(m.RowSize(), 8u);
  EXPECT_EQ(RowOf(m, 0), std::string(33, '0'));  // a new mask is clear
}

TEST(Matrix, InitThatCannotBeHadLeavesNoStorage) {
  TMatrix m;
  ASSERT_TRUE(m.Init(8, 8));
  // This would need about 5 * 10^17 bytes. The failed call also gives up the earlier 8 by 8
  // storage and resets the width, so nothing half valid remains.
  EXPECT_FALSE(m.Init(2'000'000'000, 2'000'000'000));
  EXPECT_FALSE(m.HasStorage());
  EXPECT_EQ(m.Width, 0);
  EXPECT_FALSE(m.Init(-1, 5));
}

TEST(Matrix, FillRectPutsTheRectangleInOrderAndStaysInside) {
  TMatrix m;
  ASSERT_TRUE(m.Init(20, 4));
  // In order this is x 3 to 11 and y 1 to 2, since the right and bottom edges are exclusive.
  m.FillRect(TRect{12, 3, 3, 1}, true);  // right < left, bottom < top
  EXPECT_EQ(RowOf(m, 0), "00000000000000000000");
  EXPECT_EQ(RowOf(m, 1), "00011111111100000000");
  EXPECT_EQ(RowOf(m, 2), "00011111111100000000");
  EXPECT_EQ(RowOf(m, 3), "00000000000000000000");
  m.FillRect(TRect{5, 0, 7, 4}, false);
  EXPECT_EQ(RowOf(m, 1), "00011001111100000000");
  m.FillRect(TRect{-5, -5, 100, 100}, true);  // cut to the mask
  EXPECT_EQ(RowOf(m, 3), std::string(20, '1'));
  // Twenty pixels fill two bytes and the upper four bits of the third; the lower four are padding.
  EXPECT_EQ(m.Row(0)[2] & 0x0F, 0);  // bits beyond the last pixel stay 0
}

struct RunsCase {
  const char* before;
  int n;
  const char* after;
};

class MatrixClearRuns : public testing::TestWithParam<RunsCase> {};

// A run of length L keeps its last L mod (n + 1) bits: 10 bits with n = 2 keep 1, 19 bits with n =
// 3 keep 3, and n = 0 clears everything.
TEST_P(MatrixClearRuns, KeepsTheTailOfEveryRun) {
  const RunsCase c = GetParam();
  TMatrix m;
  ASSERT_TRUE(m.Init(int32_t(std::string(c.before).size()), 1));
  SetRow(m, 0, c.before);
  m.ClearRuns(std::nullopt, uint8_t(c.n));
  EXPECT_EQ(RowOf(m, 0), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatrixClearRuns,
                         testing::Values(RunsCase{"1111111000", 2, "0000001000"},
                                         RunsCase{"1111110011", 2, "0000000011"},
                                         RunsCase{"0001000000", 2, "0001000000"},
                                         RunsCase{"1111111111", 2, "0000000001"},  // the row end is no bit
                                         RunsCase{"1101111100", 0, "0000000000"},
                                         RunsCase{"1111101111", 1, "0000100000"},
                                         RunsCase{"1111111111111111111", 3, "0000000000000000111"}));

TEST(Matrix, ClearRunsInsideARectangleMatchesTheBitLoop) {
  std::mt19937 random(5);
  for (int round = 0; round < 200; ++round) {
    // Widths up to 70 cross one or two 32-bit boundaries, where an implementation working on whole
    // words has to carry runs over.
    const int32_t w = 1 + int32_t(random() % 70), h = 1 + int32_t(random() % 4);
    TMatrix fast, plain;
    ASSERT_TRUE(fast.Init(w, h));
    ASSERT_TRUE(plain.Init(w, h));
    // Between one and nine bits in ten are set, so both sparse rows and long runs occur.
    const unsigned density = 1 + random() % 9;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const bool bit = random() % 10 < density;
        fast.Set(x, y, bit);
        plain.Set(x, y, bit);
      }
    const int n = int(random() % 5);
    // Right may be smaller than Left. ClearRuns gets the rectangle as drawn and must put it in
    // order itself, while the plain loop needs it normalized first.
    const TRect r{int32_t(random() % uint32_t(w)), 0, int32_t(random() % uint32_t(w + 1)), h};
    fast.ClearRuns(r, uint8_t(n));
    ClearRunsPlain(plain, r.Normalized(), n);
    for (int32_t y = 0; y < h; ++y) ASSERT_EQ(RowOf(fast, y), RowOf(plain, y)) << "round " << round;
  }
}

TEST(Matrix, OperationsWithoutStorageDoNothing) {
  TMatrix m;
  m.FillRect(std::nullopt, true);
  m.ClearRuns(std::nullopt, 2);
  m.Set(0, 0, true);
  EXPECT_FALSE(m.Get(0, 0));
}

}  // namespace
