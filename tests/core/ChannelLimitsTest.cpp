/*
 * Checks the search for each channel's black and white limit, and the scan that skips pixels
 * inside given bounds. The plain version of the search serves as the reference, and the optimised
 * entry points are run at each kernel level against it or against a known outlier. Fixed random
 * seeds make a failing round repeatable.
 */
#include "core/ChannelLimits.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/CpuFeatures.h"
#include "tests/support/KernelLevels.h"
#include "tests/support/Pictures.h"

namespace {

TPixelRows RowsOf(const TDIBImage& picture) {
  return {picture.Bits, picture.RowSize(), picture.Width(), picture.Height()};
}

// The reference is computed once, outside the loop, because it does not depend on the kernel
// level. `what` names the picture in a failure message.
void ExpectSameAsPlain(const TDIBImage& picture, const char* what) {
  RGBTRIPLE plainBlack{}, plainWhite{};
  ChannelLimitsPlain(RowsOf(picture), plainBlack, plainWhite);
  ForEachKernelLevel([&](TKernelLevel) {
    RGBTRIPLE black{}, white{};
    ChannelLimits(RowsOf(picture), black, white);
    EXPECT_EQ(black, plainBlack) << what;
    EXPECT_EQ(white, plainWhite) << what;
  });
}

// Pictures whose extremes keep moving while the rows are read are the ones
// where skipping pixels could go wrong.
TEST(ChannelLimits, AgreeWithFullHistograms) {
  std::mt19937 random(9);
  for (int round = 0; round < 40; ++round) {
    // Widths from 1 to 150 give rows shorter than a block as well as rows with all sorts of
    // leftover pixels at the end.
    const int32_t w = 1 + int32_t(random() % 150), h = 1 + int32_t(random() % 40);
    auto noise = MakePicture(w, h, [&](int32_t, int32_t) {
      // Blue spans the full range, green only 0 to 6 and red 100 to 149, so the channels' limits
      // settle at different speeds.
      return RGBTRIPLE{uint8_t(random()), uint8_t(random() % 7), uint8_t(100 + random() % 50)};
    });
    ExpectSameAsPlain(*noise, "noise");
  }
  struct Shape {
    const char* name;
    int32_t w, h;
    RGBTRIPLE (*colour)(int32_t x, int32_t y);
  };
  const Shape shapes[] = {
      {"rows darken upward", 64, 255,
       [](int32_t, int32_t y) {
         return RGBTRIPLE{uint8_t(y), uint8_t(255 - y), 9};
       }},
      {"ramp along rows", 997, 30,
       [](int32_t x, int32_t y) {
         return RGBTRIPLE{uint8_t(x + y), uint8_t(x * 7), uint8_t(255 - x % 256)};
       }},
      {"one column", 1, 300,
       [](int32_t, int32_t y) {
         return RGBTRIPLE{uint8_t(y * 3), uint8_t(y), uint8_t(y / 2)};
       }},
      {"single spikes", 200, 50,
       [](int32_t x, int32_t y) {
         // Any 97 neighbouring pixels in a row hold one spike, so a row of 200 has at least two
         // and the picture at least 100. That is enough to pass the count of 50 at which a limit
         // moves.
         return (x * 31 + y * 17) % 97 == 0 ? RGBTRIPLE{255, 0, 255} : RGBTRIPLE{128, 128, 128};
       }},
      {"exactly fifty", 10, 5,
       [](int32_t x, int32_t y) {
         // Fifty pixels with distinct blue values from 0 to 94: the smallest picture that reaches
         // the count, and only at its last value.
         return RGBTRIPLE{uint8_t(x * 10 + y), 3, 250};
       }},
      {"forty-nine", 7, 7,
       [](int32_t x, int32_t) {
         // One pixel short of the count, so no channel can reach it, not even the flat ones.
         return RGBTRIPLE{uint8_t(x), 3, 250};
       }},
  };
  for (const Shape& s : shapes) ExpectSameAsPlain(*MakePicture(s.w, s.h, s.colour), s.name);
  ExpectSameAsPlain(*MakePhotoLikePicture(640, 480, 4), "photograph");
}

TEST(ChannelLimits, ThePictureObjectUsesThem) {
  auto picture = MakePicture(10, 10, [](int32_t x, int32_t y) {
    return RGBTRIPLE{uint8_t(10 * y + x), 77, 0};
  });
  picture->ComputeLimits();
  // Blue holds each value from 0 to 99 once. Counting up, the 50th pixel has value 49; counting
  // down from 99, it has 50. The limits may therefore cross, with black below white by just one
  // here.
  EXPECT_EQ(picture->BlackLimit, (RGBTRIPLE{49, 77, 0}));
  EXPECT_EQ(picture->WhiteLimit, (RGBTRIPLE{50, 77, 0}));
}

TEST(PixelsWithinBounds, StopsAtTheBlockOfTheFirstOutlier) {
  std::mt19937 random(4);
  std::vector<uint8_t> row(3 * 300);
  for (int round = 0; round < 300; ++round) {
    const uint8_t low[3] = {uint8_t(random() % 60), uint8_t(random() % 60), uint8_t(random() % 60)};
    const uint8_t high[3] = {uint8_t(200 + random() % 56), uint8_t(200 + random() % 56),
                             uint8_t(200 + random() % 56)};
    // Fills the whole row with values inside the bounds, both ends included, so the one changed
    // later is the only outlier.
    for (size_t i = 0; i < row.size(); ++i)
      row[i] = uint8_t(low[i % 3] + random() % (high[i % 3] - low[i % 3] + 1));
    const int32_t count = int32_t(random() % 301);
    // An outlier equal to the count means there is none.
    int32_t outlier = count;
    if (count > 0 && random() % 4) {
      outlier = int32_t(random() % uint32_t(count));
      const size_t channel = random() % 3;
      // A bound of 0 or 255 leaves no room for a byte beyond it, and stepping over would wrap
      // around. If the chosen side has no room, the round falls back to having no outlier.
      if (random() % 2 && low[channel] > 0)
        row[3 * size_t(outlier) + channel] = uint8_t(low[channel] - 1);
      else if (high[channel] < 255)
        row[3 * size_t(outlier) + channel] = uint8_t(high[channel] + 1);
      else
        outlier = count;
    }
    TChannelBounds bounds;
    bounds.Set(low, high);
    ForEachKernelLevel([&](TKernelLevel level) {
      const int32_t within = PixelsWithinBounds(row.data(), count, bounds);
      ASSERT_EQ(within % 16, 0);
      ASSERT_LE(within, outlier);
      // The vector kernels pass over every block before the outlier's.
      if (level != TKernelLevel::Scalar) {
        // With an outlier at pixel 37 the result is 32. A clean row of 37 pixels also gives 32,
        // since the last 5 do not fill a block.
        ASSERT_EQ(within, outlier / 16 * 16);
      }
    });
  }
}

}  // namespace
