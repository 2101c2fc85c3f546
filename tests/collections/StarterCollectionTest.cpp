#include "collections/StarterCollection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// The shipped file is what the generator writes; remake it with
// tintora_make_starter_collection when the colours change.
TEST(StarterCollection, ShippedFileIsTheGeneratorsOutput) {
  TPaletteList list;
  FillStarterCollection(list);
  TMemoryStream expected;
  ASSERT_TRUE(list.SaveToStream(expected));

  std::ifstream file(TINTORA_STARTER_COLLECTION, std::ios::binary);
  ASSERT_TRUE(file) << TINTORA_STARTER_COLLECTION;
  const std::vector<uint8_t> shipped((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
  EXPECT_EQ(shipped, expected.Bytes());
}

TEST(StarterCollection, NamedColoursWithNeutralGrays) {
  TPaletteList list;
  FillStarterCollection(list);
  EXPECT_GE(list.Count(), 12);
  int grays = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const TPaletteColor& entry = *list[i];
    EXPECT_FALSE(entry.Comment.empty());
    EXPECT_EQ(entry.SecondColor, int32_t(entry.Color));
    const COLORREF c = entry.Color;
    if (GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) ++grays;
  }
  EXPECT_GE(grays, 4);
}

}  // namespace
