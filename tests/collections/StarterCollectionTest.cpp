/*
 * Fills palettes in memory and checks their entries, so no test alters a file on disk. One test
 * also serializes the palette for each language and compares the bytes with the file the build
 * points to. The others compare colours and names between languages and look at each entry on its
 * own.
 */
#include "collections/StarterCollection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>

namespace {

// The shipped files are what the generator writes; remake them with
// tintora_make_starter_collection when the colours change.
TEST(StarterCollection, ShippedFilesAreTheGeneratorsOutput) {
  for (const auto& [path, language] :
       {std::pair{TINTORA_STARTER_COLLECTION, "en"}, std::pair{TINTORA_GERMAN_STARTER_COLLECTION, "de"}}) {
    TPaletteList list;
    FillStarterCollection(list, language);
    TMemoryStream expected;
    ASSERT_TRUE(list.SaveToStream(expected));
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> shipped((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    EXPECT_EQ(shipped, expected.Bytes()) << path;
  }
}

// The same colours in both languages, with names of their own.
TEST(StarterCollection, GermanNamesTheSameColours) {
  TPaletteList english, german;
  FillStarterCollection(english);
  FillStarterCollection(german, "de");
  // The loop indexes both lists with one count, so unequal lengths must end the test here.
  ASSERT_EQ(german.Count(), english.Count());
  for (int i = 0; i < english.Count(); ++i) {
    EXPECT_EQ(german[i]->Color, english[i]->Color) << i;
    EXPECT_NE(german[i]->Comment, english[i]->Comment) << i;
  }
  EXPECT_EQ(german[5]->Comment, "Grasgr\xC3\xBCn\r\nRasen in der Sonne");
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
    // Equal channels make a gray, so pure black and white count too.
    if (GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) ++grays;
  }
  EXPECT_GE(grays, 4);
}

}  // namespace
