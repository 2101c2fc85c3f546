/*
 * Checks the conversion between long double and a ten-byte extended format, first against fixed
 * byte patterns and then by converting values there and back.
 */
#include "core/Extended.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/SettingsRecords.h"

namespace {

TEST(Extended, KnownEncodings) {
  const TExtended80 one{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  EXPECT_EQ(LongDoubleToExtended(1.0L), one);
  EXPECT_EQ(ExtendedToLongDouble(one), 1.0L);
  EXPECT_EQ(TConfigRecord::LongDoubleToExtendedConst1(), one);
  // The lowest byte comes first: 0xC000 is the sign bit plus exponent 0x4000, one above the bias
  // 0x3FFF, giving -1 * 2^1.
  const TExtended80 minusTwo{0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0};
  EXPECT_EQ(LongDoubleToExtended(-2.0L), minusTwo);
  EXPECT_EQ(LongDoubleToExtended(0.0L), TExtended80{});
}

TEST(Extended, RoundTripsValues) {
  for (long double v : {0.01L, 1.4L, 1.7L, 2.2L, 9.99L, 123456.789L, 1e-300L, -3.25L}) {
    EXPECT_EQ(ExtendedToLongDouble(LongDoubleToExtended(v)), v);
  }
}

}  // namespace
