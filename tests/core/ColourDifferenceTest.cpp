// CIELAB and CIEDE2000 against the published test pairs of the formula
// (Sharma, Wu and Dalal) and the sRGB conversion of scikit-image.
#include <gtest/gtest.h>

#include "core/ColourDifference.h"

namespace {

struct TPair {
  TLabColour First, Second;
  double DeltaE;
};

// Pairs 1, 2, 3, 7, 17, 25 and 34 of the published table: hue near the blue
// axis, a neutral colour, large differences and very dark colours.
const TPair kPairs[] = {
    {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
    {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
    {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(ColourDifference, DeltaE2000MatchesThePublishedPairsBothWays) {
  for (const TPair& pair : kPairs) {
    EXPECT_NEAR(DeltaE2000(pair.First, pair.Second), pair.DeltaE, 1e-4);
    EXPECT_NEAR(DeltaE2000(pair.Second, pair.First), pair.DeltaE, 1e-4);
  }
  EXPECT_EQ(DeltaE2000(TRgbColour{10, 200, 30}, TRgbColour{10, 200, 30}), 0.0);
}

TEST(ColourDifference, SrgbToLabUsesTheD65White) {
  const TLabColour white = SrgbToLab({255, 255, 255});
  EXPECT_NEAR(white.L, 100.0, 1e-3);
  EXPECT_NEAR(white.A, 0.0, 1e-2);
  EXPECT_NEAR(white.B, 0.0, 1e-2);
  const TLabColour orange = SrgbToLab({200, 100, 50});
  EXPECT_NEAR(orange.L, 53.6295, 1e-3);
  EXPECT_NEAR(orange.A, 36.3052, 1e-3);
  EXPECT_NEAR(orange.B, 45.3805, 1e-3);
  EXPECT_EQ(SrgbToLab({0, 0, 0}).L, 0.0);
}

}  // namespace
