/*
 * Runs FormatText over a table of templates and argument lists and compares the complete result,
 * printing the template when a comparison fails.
 */
#include "localization/TextFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FormatCase {
  const char* text;
  // The views point into string literals, so they stay valid for as long as the table is used.
  std::vector<std::string_view> arguments;
  const char* expected;
};

TEST(TextFormat, FillsConversionsInOrderAndInterpretsNothingElse) {
  const FormatCase cases[] = {
      {"Untitled%d", {"3"}, "Untitled3"},
      {"Can't find %s in %s.", {"Example1.shw", "/opt/Images"}, "Can't find Example1.shw in /opt/Images."},
      {"100%% done", {}, "100% done"},
      {"%s and %d but not %x or %n", {"a"}, "a and %d but not %x or %n"},  // no more arguments: kept
      {"ends with %", {"a"}, "ends with %"},
      {"", {"a"}, ""},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatText(c.text, std::span<const std::string_view>(c.arguments)), c.expected) << c.text;
  }
}

}  // namespace
