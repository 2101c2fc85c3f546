/*
 * Checks how a gamma list is read from and written to a byte stream, and how its values become
 * text. Stream builds the expected or damaged bytes, Read runs them through ReadGammaList, and the
 * write tests compare WriteGammaList's output with the same builder. A stream that ends early
 * yields the values read so far followed by 1.40, 1.70 and 2.20.
 */
#include "collections/GammaList.h"

#include <gtest/gtest.h>

#include "core/Extended.h"

namespace {

using TTexts = std::vector<std::string>;

// The count is written as given and not taken from values, so a case can claim more or fewer
// values than follow.
std::vector<uint8_t> Stream(int32_t count, const std::vector<long double>& values) {
  TMemoryStream stream;
  stream.WriteInt32(count);
  for (long double v : values) {
    const TExtended80 bytes = LongDoubleToExtended(v);
    stream.WriteExact(bytes.data(), bytes.size());
  }
  return stream.Bytes();
}

TTexts Read(const std::vector<uint8_t>& bytes) {
  TMemoryStream stream(bytes);
  return ReadGammaList(stream);
}

TEST(GammaList, ReadingCases) {
  std::vector<uint8_t> cut = Stream(2, {1.0L, 2.5L});
  // Leaves the second value one byte short: 1.0 is still read and 2.5 is dropped.
  cut.resize(cut.size() - 1);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    TTexts items;
  } cases[] = {
      {"count 0", Stream(0, {}), {}},
      {"negative count", Stream(-3, {1.0L}), {}},
      {"values in stream order", Stream(3, {2.2L, 1.4L, 1.7L}), {"2.20", "1.40", "1.70"}},
      {"values outside the edit's range as they are",
       Stream(3, {0.001L, 12.5L, -1.5L}),
       {"0.00", "12.50", "-1.50"}},
      {"empty block", {}, {"1.40", "1.70", "2.20"}},
      {"count cut short", {3, 0}, {"1.40", "1.70", "2.20"}},
      {"ends inside the second value", cut, {"1.00", "1.40", "1.70", "2.20"}},
      // A count far beyond the bytes allocates nothing; the values there are read.
      {"count beyond the bytes", Stream(INT32_MAX, {0.5L}), {"0.50", "1.40", "1.70", "2.20"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.bytes), c.items) << c.name;
}

TEST(GammaList, WritesCountAndExtendedValuesInListOrder) {
  TMemoryStream stream;
  ASSERT_TRUE(WriteGammaList(stream, {"2.20", "1.40", "1.40"}));
  EXPECT_EQ(stream.Bytes(), Stream(3, {2.2L, 1.4L, 1.4L}));
  TMemoryStream back(stream.Bytes());
  EXPECT_EQ(ReadGammaList(back), (TTexts{"2.20", "1.40", "1.40"}));
}

TEST(GammaList, TextsThatAreNoNumberAreLeftOutWithTheCount) {
  TMemoryStream stream;
  ASSERT_TRUE(WriteGammaList(stream, {"1.40", "nan", "x", "2.00"}));
  // The stored count is 2, not 4. A count that included the skipped texts would send the reader
  // past the end.
  EXPECT_EQ(stream.Bytes(), Stream(2, {1.4L, 2.0L}));
}

TEST(GammaList, ADamagedBlockStopsAtTheItemLimit) {
  std::vector<long double> values(kMaxGammaItems + 10, 1.0L);
  // The count is honest here, so reading stops at the limit and the built-in values are not
  // appended.
  EXPECT_EQ(Read(Stream(int32_t(values.size()), values)).size(), kMaxGammaItems);
}

TEST(GammaList, FormatIsTheGammaEdits) {
  EXPECT_EQ(FormatGamma(1.4L), "1.40");
  EXPECT_EQ(FormatGamma(10.0L), "10.00");
}

}  // namespace
