/*
 * Compares and folds Latin, Cyrillic and Greek text, and checks that malformed UTF-8 passes
 * through unchanged.
 */
#include "platform/TextCase.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCase, ComparesWithoutLetterCase) {
  // A blank at the end counts, and ß is not widened to ss. The bytes C3 and E3 would be a pair of
  // capital and small letter in Latin-1, but not here.
  struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Main Menu", "MAIN MENU", true},
      {"Main Menu", "main menu", true},
      {"Main Menu", "Main Menu ", false},
      {"", "", true},
      {"Ä Ö Ü", "ä ö ü", true},
      {"ÉCRAN", "écran", true},
      {"ŁÓDŹ", "łódź", true},
      {"ПРИВЕТ", "привет", true},
      {"ΣΟΦΙΑ", "σοφια", true},
      {"ß", "ss", false},
      {"a", "b", false},
      // Bytes that are not UTF-8 equal only themselves.
      {"\xC3", "\xC3", true},
      {"\xC3", "\xE3", false},
      {"\xFF\xFE", "\xFF\xFE", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SameTextIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(TextCase, FoldKeepsEverythingButCapitals) {
  EXPECT_EQ(FoldCase("Grüße, WELT 3.89!"), "grüße, welt 3.89!");
  EXPECT_EQ(FoldCase("\xC3(x"), "\xC3(x");  // a broken sequence passes through
}

}  // namespace
