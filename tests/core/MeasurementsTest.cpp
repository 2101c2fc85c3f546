/*
 * Checks the functions that measure a picture: histograms, the mean of the dominant channel
 * ordering, extreme colours, and colour ratios. Small generated pictures have answers worked out
 * by hand, while the search for extremes is also compared with a full sort and its skipping of
 * pixels with a test of one pixel after another. Those two comparisons are repeated for the kernel
 * levels, which must agree with the reference. Rectangles are put in order and cut to the picture,
 * and a mask without storage lets all pixels through.
 */
#include "core/Measurements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/CpuFeatures.h"
#include "core/ExtremeCandidates.h"
#include "tests/support/KernelLevels.h"
#include "tests/support/Pictures.h"

namespace {

// Arguments come in the order blue, green, red, as RGBTRIPLE stores them. ChannelOrder takes red
// first, so the two are easily mixed up.
RGBTRIPLE T(uint8_t b, uint8_t g, uint8_t r) { return {b, g, r}; }

std::unique_ptr<TDIBImage> RandomPicture(int32_t w, int32_t h, uint32_t seed, int spread = 256) {
  std::mt19937 random(seed);
  return MakePicture(w, h, [&](int32_t, int32_t) {
    // The three draws are arguments of one call, so which channel gets which draw may differ
    // between compilers. Expected results have to be worked out from the finished picture. A small
    // spread gives many pixels with equal sums.
    return T(uint8_t(random() % spread), uint8_t(random() % spread), uint8_t(random() % spread));
  });
}

// The NW-th brightest and NB-th darkest qualifying pixels, by a stable sort
// of all of them instead of the insertion lists.
void FindExtremesBySorting(const TDIBImage& picture, const TRect& r, const TMatrix& mask, int nw, int nb,
                           bool excludeWhite, bool excludeBlack, RGBTRIPLE& white, RGBTRIPLE& black) {
  struct Pixel {
    int sum;
    RGBTRIPLE colour;
  };
  std::vector<Pixel> bright, dark;
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x) {
      if (mask.HasStorage() && !mask.Get(x, y)) continue;
      const RGBTRIPLE c = PixelAt(picture, x, y);
      const int sum = c.rgbtBlue + c.rgbtGreen + c.rgbtRed;
      const bool has255 = c.rgbtBlue == 255 || c.rgbtGreen == 255 || c.rgbtRed == 255;
      const bool has0 = c.rgbtBlue == 0 || c.rgbtGreen == 0 || c.rgbtRed == 0;
      // The two exclusions are independent: a pixel with a channel at 255 is kept from the bright
      // list but may still be the darkest, and a channel at 0 bars a pixel from the dark list
      // alone.
      if (!(excludeWhite && has255)) bright.push_back({sum, c});
      if (!(excludeBlack && has0)) dark.push_back({sum, c});
    }
  // Pixels were collected row by row from the left, and a stable sort keeps that order among equal
  // sums, so the pixel met first ranks first. An unstable sort would make the reference ambiguous.
  std::stable_sort(bright.begin(), bright.end(),
                   [](const Pixel& a, const Pixel& b) { return a.sum > b.sum; });
  std::stable_sort(dark.begin(), dark.end(), [](const Pixel& a, const Pixel& b) { return a.sum < b.sum; });
  // A rank beyond the list falls back to its last entry: rank 100 among 30 candidates reads index
  // 29. Ranks must be at least 1. An empty list leaves the caller's colour untouched.
  if (!bright.empty()) white = bright[size_t(std::min<int>(nw, int(bright.size())) - 1)].colour;
  if (!dark.empty()) black = dark[size_t(std::min<int>(nb, int(dark.size())) - 1)].colour;
}

TEST(ChannelOrder, FirstMatchingTestWins) {
  struct Case {
    uint8_t r, g, b;
    int order;
  };
  // Ties fall to the earliest ordering that fits: red 10, green 10, blue 20 satisfies both 5 and 6
  // and gives 5, and red 10, green 20, blue 20 gives 4 rather than 6.
  for (const Case& c : {Case{30, 20, 10, 1}, Case{30, 10, 20, 2}, Case{20, 30, 10, 3}, Case{10, 30, 20, 4},
                        Case{20, 10, 30, 5}, Case{10, 20, 30, 6}, Case{10, 10, 20, 5}, Case{7, 7, 7, 1},
                        Case{20, 20, 10, 1}, Case{10, 20, 20, 4}})
    EXPECT_EQ(ChannelOrder(c.r, c.g, c.b), c.order) << int(c.r) << " " << int(c.g) << " " << int(c.b);
}

TEST(ChannelOrder, MatchesTheTestsForEveryColour) {
  // The sequence of these tests carries the tie rules, so they cannot be reordered. The loops
  // below cover all 2^24 colours.
  auto plain = [](int r, int g, int b) {
    if (r >= g && g >= b) return 1;
    if (r >= b && b >= g) return 2;
    if (g >= r && r >= b) return 3;
    if (g >= b && b >= r) return 4;
    if (b >= r && r >= g) return 5;
    return 6;
  };
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b)
        ASSERT_EQ(ChannelOrder(uint8_t(r), uint8_t(g), uint8_t(b)), plain(r, g, b));
}

TEST(Histograms, CountRectangleAndAccumulateWithoutClear) {
  auto picture = MakePicture(4, 3, [](int32_t x, int32_t y) { return T(uint8_t(x), uint8_t(10 + y), 200); });
  THistogram blue{}, green{}, red{};
  Histograms(*picture, TRect{3, 2, 1, 0}, false, true, blue, green, red);  // put in order: x 1..2, y 0..1
  EXPECT_EQ(blue[1], 2u);
  EXPECT_EQ(blue[2], 2u);
  EXPECT_EQ(blue[0], 0u);
  EXPECT_EQ(green[10], 2u);
  EXPECT_EQ(green[11], 2u);
  EXPECT_EQ(red[200], 4u);
  // The second flag is false, so the 12 pixels of the whole picture are added to the 4 already
  // counted, giving 16. The next call clears first and gives 12.
  Histograms(*picture, std::nullopt, false, false, blue, green, red);
  EXPECT_EQ(red[200], 16u);
  Histograms(*picture, std::nullopt, false, true, blue, green, red);
  EXPECT_EQ(red[200], 12u);
}

TEST(Histograms, DominantOrderingKeepsEdgesOut) {
  // Six reddish pixels (order 1) and four bluish ones (order 6).
  auto picture = MakePicture(
      5, 2, [](int32_t x, int32_t y) { return y == 0 || x == 4 ? T(10, 50, 200) : T(200, 60, 30); });
  THistogram blue{}, green{}, red{};
  // The first flag restricts counting to the most frequent ordering, so the four pixels with red
  // 30 leave no trace.
  Histograms(*picture, std::nullopt, true, true, blue, green, red);
  EXPECT_EQ(red[200], 6u);
  EXPECT_EQ(red[30], 0u);
  EXPECT_EQ(DominantMean(*picture, std::nullopt), T(10, 50, 200));
  // A tie between orderings goes to the smaller number.
  auto tie = MakePicture(2, 1, [](int32_t x, int32_t) { return x == 0 ? T(200, 60, 30) : T(10, 50, 200); });
  EXPECT_EQ(DominantMean(*tie, std::nullopt), T(10, 50, 200));
}

TEST(DominantMean, OfAFlatPatchIsItsColour) {
  auto picture = MakeFlatPicture(7, 7, T(12, 130, 250));
  EXPECT_EQ(DominantMean(*picture, TRect{1, 1, 6, 6}), T(12, 130, 250));
  EXPECT_EQ(DominantMean(*picture, TRect{2, 2, 2, 5}), T(0, 0, 0));  // empty rectangle
}

TEST(FindExtreme, DarkestAndBrightestFirstWins) {
  auto picture = MakePicture(3, 2, [](int32_t x, int32_t y) {
    const RGBTRIPLE colours[2][3] = {{T(9, 9, 9), T(0, 20, 7), T(100, 100, 100)},
                                     {T(27, 0, 0), T(255, 1, 1), T(90, 110, 100)}};
    return colours[y][x];
  });
  // Mode 1 looks for the smallest sum of the three channels and mode 2 for the largest.
  EXPECT_EQ(FindExtreme(*picture, std::nullopt, 1, false), T(9, 9, 9));  // sum 27, first of two
  EXPECT_EQ(FindExtreme(*picture, std::nullopt, 1, true), T(9, 9, 9));
  EXPECT_EQ(FindExtreme(*picture, std::nullopt, 2, false), T(100, 100, 100));  // 300 before 300
  EXPECT_EQ(FindExtreme(*picture, TRect{0, 1, 3, 2}, 2, false), T(90, 110, 100));
  // Of the two pixels in this rectangle, the brighter has blue 255 and is excluded. The zeros in
  // the other do not matter when looking for the brightest, so it wins with a sum of 27.
  EXPECT_EQ(FindExtreme(*picture, TRect{0, 1, 2, 2}, 2, true), T(27, 0, 0));
}

TEST(FindExtreme, NothingQualifiesGivesTheStartColour) {
  auto picture = MakePicture(4, 4, [](int32_t x, int32_t y) { return T(uint8_t(x * 50), 255, uint8_t(y)); });
  // Green is 255 everywhere, so no pixel qualifies. The search for the brightest starts from black
  // and the one for the darkest from white, and that start is returned.
  EXPECT_EQ(FindExtreme(*picture, std::nullopt, 2, true), T(0, 0, 0));
  auto dark = MakeFlatPicture(2, 2, T(0, 5, 5));
  EXPECT_EQ(FindExtreme(*dark, std::nullopt, 1, true), T(255, 255, 255));
}

TEST(FindExtremes, FewerPixelsThanCandidatesGivesTheLastQualified) {
  auto picture = MakePicture(3, 1, [](int32_t x, int32_t) { return T(uint8_t(100 + 50 * x), 100, 100); });
  TMatrix noMask;
  RGBTRIPLE white = T(1, 2, 3), black = T(4, 5, 6);
  // The sums are 300, 350 and 400. The fifth brightest does not exist, so the last in rank, 300,
  // is taken; the second darkest is 350.
  FindExtremes(*picture, std::nullopt, noMask, 5, 2, false, false, white, black);
  EXPECT_EQ(white, T(100, 100, 100));  // the third brightest of three
  EXPECT_EQ(black, T(150, 100, 100));  // the second darkest
}

TEST(FindExtremes, NoCandidateLeavesTheColoursAsTheyWere) {
  // This colour has both a 255 and a 0, so it is excluded from both searches. Unlike FindExtreme,
  // FindExtremes then writes nothing, and the caller must have set the colours beforehand.
  auto picture = MakeFlatPicture(4, 4, T(255, 0, 9));
  TMatrix noMask;
  RGBTRIPLE white = T(1, 2, 3), black = T(4, 5, 6);
  FindExtremes(*picture, std::nullopt, noMask, 3, 3, true, true, white, black);
  EXPECT_EQ(white, T(1, 2, 3));
  EXPECT_EQ(black, T(4, 5, 6));
}

TEST(FindExtremes, MatchesASortOfAllPixels) {
  // Narrow value ranges give many equal sums, so the order of ties counts.
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    const int32_t w = 1 + int32_t(random() % 90), h = 1 + int32_t(random() % 30);
    // Every third round uses channel values 0 to 3, which makes equal sums common.
    const int spread = round % 3 == 0 ? 4 : 256;
    auto picture = RandomPicture(w, h, uint32_t(round), spread);
    TMatrix mask;
    // Odd rounds use a mask with about three quarters of its bits set; even rounds pass one
    // without storage.
    if (round % 2) {
      ASSERT_TRUE(mask.Init(w, h));
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) mask.Set(x, y, random() % 4 != 0);
    }
    // Every fourth round uses a rectangle that leaves out a left and an upper part, so that rows
    // can start away from the picture's edge.
    const TRect r = round % 4 == 3 ? TRect{w / 3, h / 4, w, h} : TRect{0, 0, w, h};
    const int nw = 1 + int(random() % 100), nb = 1 + int(random() % 100);
    const bool exW = random() % 2, exB = random() % 2;
    RGBTRIPLE expectedWhite = T(1, 1, 1), expectedBlack = T(2, 2, 2);
    FindExtremesBySorting(*picture, r, mask, nw, nb, exW, exB, expectedWhite, expectedBlack);
    ForEachKernelLevel([&](TKernelLevel) {
      // The colours are set afresh for each level, to the same values as the expected ones,
      // because a search without candidates leaves them as they are. Left over from the previous
      // level, they could hide a missing write.
      RGBTRIPLE white = T(1, 1, 1), black = T(2, 2, 2);
      FindExtremes(*picture, r, mask, nw, nb, exW, exB, white, black);
      ASSERT_EQ(white, expectedWhite) << "round " << round;
      ASSERT_EQ(black, expectedBlack) << "round " << round;
    });
  }
}

TEST(FindExtremes, APhotographLikePictureMatchesTheSort) {
  auto picture = MakePhotoLikePicture(300, 200, 3);
  TMatrix noMask;
  for (bool exclude : {false, true}) {
    RGBTRIPLE white{}, black{}, expectedWhite{}, expectedBlack{};
    FindExtremes(*picture, std::nullopt, noMask, 100, 100, exclude, exclude, white, black);
    FindExtremesBySorting(*picture, {0, 0, 300, 200}, noMask, 100, 100, exclude, exclude, expectedWhite,
                          expectedBlack);
    EXPECT_EQ(white, expectedWhite) << exclude;
    EXPECT_EQ(black, expectedBlack) << exclude;
  }
}

TEST(QuietPixels, PassesOnlyOverPixelsThatCannotEnter) {
  std::mt19937 random(2);
  std::vector<uint8_t> row(3 * 200);
  for (int round = 0; round < 300; ++round) {
    // About a quarter of the bytes are forced to 0 or 255, so that the exclusion flags often
    // decide whether a pixel can enter.
    for (auto& b : row) b = uint8_t(random() % 4 == 0 ? (random() % 2) * 255 : random() % 256);
    // Sums run from 0 to 765; the bars are drawn from -1 to 765 and from 0 to 766, so they also
    // cover values just outside that range.
    const TExtremeBars bars{int32_t(random() % 767) - 1, int32_t(random() % 767), bool(random() % 2),
                            bool(random() % 2)};
    const int32_t count = int32_t(random() % 201);
    // The index of the first pixel that could enter either list, or count when there is none.
    int32_t firstEntering = count;
    for (int32_t i = 0; i < count && firstEntering == count; ++i) {
      const uint8_t* p = row.data() + 3 * i;
      const int32_t sum = p[0] + p[1] + p[2];
      if (EntersBright(p, sum, bars) || EntersDark(p, sum, bars)) firstEntering = i;
    }
    ForEachKernelLevel([&](TKernelLevel level) {
      const int32_t quiet = QuietPixels(row.data(), count, bars);
      // The result counts whole blocks of 16 pixels and must not pass the first entering one, or a
      // candidate would be lost. A smaller result is allowed for the scalar level, which merely
      // leaves more pixels to be looked at.
      ASSERT_EQ(quiet % 16, 0);
      ASSERT_LE(quiet, firstEntering);
      // The vector kernels do pass over the quiet blocks.
      if (level != TKernelLevel::Scalar) {
        // If pixel 37 is the first to enter, the two blocks before it are quiet and the result is
        // 32.
        ASSERT_EQ(quiet, firstEntering / 16 * 16);
      }
    });
  }
}

TEST(ColourStatistics, RatiosAndBrightness) {
  auto picture = MakePicture(3, 1, [](int32_t x, int32_t) {
    const RGBTRIPLE colours[3] = {T(50, 100, 200), T(30, 0, 4), T(90, 45, 9)};
    return colours[x];
  });
  const TColourRange s = ColourStatistics(*picture, std::nullopt);
  // Red over green is 200 / 100 = 2, 4 / 1 = 4 and 9 / 45 = 0.2; blue over green is 0.5, 30 and 2.
  // The value of a pixel is its largest channel: 200, 30 and 90.
  EXPECT_FLOAT_EQ(s.MinRG, 0.2f);
  EXPECT_FLOAT_EQ(s.MaxRG, 4.0f);  // green 0 counts as 1
  EXPECT_FLOAT_EQ(s.MinBG, 0.5f);
  EXPECT_FLOAT_EQ(s.MaxBG, 30.0f);
  EXPECT_EQ(s.MinValue, 30);
  EXPECT_EQ(s.MaxValue, 200);
  const TColourRange empty = ColourStatistics(*picture, TRect{1, 0, 1, 1});
  // An empty rectangle leaves each minimum above its maximum, which is how a caller can tell that
  // nothing was measured.
  EXPECT_GT(empty.MinRG, empty.MaxRG);
  EXPECT_GT(empty.MinValue, empty.MaxValue);
}

TEST(Measurements, RectanglesBeyondThePictureAreCut) {
  auto picture = MakeFlatPicture(4, 4, T(10, 20, 30));
  THistogram blue{}, green{}, red{};
  Histograms(*picture, TRect{-10, -10, 50, 50}, false, true, blue, green, red);
  EXPECT_EQ(blue[10], 16u);
  EXPECT_EQ(FindExtreme(*picture, TRect{2, 2, 99, 99}, 2, false), T(10, 20, 30));
  EXPECT_EQ(ColourStatistics(*picture, TRect{-1, -1, 9, 9}).MaxValue, 30);
  TMatrix small;
  ASSERT_TRUE(small.Init(2, 2));
  small.FillRect(std::nullopt, true);
  RGBTRIPLE white{}, black{};
  // The picture has one colour, so this shows that a pixel is found under the smaller mask, not
  // which one.
  FindExtremes(*picture, std::nullopt, small, 1, 1, false, false, white, black);  // mask smaller than picture
  EXPECT_EQ(white, T(10, 20, 30));
}

}  // namespace
