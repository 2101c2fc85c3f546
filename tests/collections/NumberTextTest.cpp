/*
 * Checks the conversions between numbers and text with tables of cases: fixed-point formatting,
 * and strict parsing of real and integer texts. The parsers report success by their return value
 * and store the number through a reference, which is compared after a success.
 */
#include "collections/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A negative digit count acts as 0. The value 2.5 is an exact tie and goes to the even 2, and
// large values are written out without an exponent.
TEST(NumberText, FixedTextCases) {
  const struct {
    long double value;
    int afterPoint;
    const char* text;
  } cases[] = {
      {0.5L, 2, "0.50"}, {9.99L, 2, "9.99"}, {-0.5L, 2, "-0.50"}, {123.456L, 2, "123.46"},
      {2.5L, 0, "2"},    {1.0L, -3, "1"},    {0.1L, 1, "0.1"},    {1e20L, 2, "100000000000000000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.afterPoint), c.text) << c.text;
  // The widest finite value still fits.
  EXPECT_GT(FormatFixed(std::numeric_limits<long double>::max(), 2).size(), 4900u);
}

TEST(NumberText, RealTextCases) {
  const struct {
    const char* text;
    bool parses;
    long double value;
  } cases[] = {
      {"1.40", true, 1.4L}, {" 2.5 ", true, 2.5L}, {"+3", true, 3.0L}, {"-0.25", true, -0.25L},
      {".5", true, 0.5L},   {"1e1", true, 10.0L},  {"", false, 0},     {"-", false, 0},
      {"+-1", false, 0},    {"1,5", false, 0},     {"1.4x", false, 0}, {"inf", false, 0},
      {"nan", false, 0},    {"1e99999", false, 0}, {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    // No case expects -99, so a parser that returns true without storing a value is caught.
    long double value = -99;
    EXPECT_EQ(ParseReal(c.text, value), c.parses) << c.text;
    if (c.parses) {
      // Exact equality: the parser must reach the same long double as the compiler's literal.
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Blanks before the number and a single sign are accepted. 2147483648 is one above the int32_t
// maximum and is refused rather than wrapped.
TEST(NumberText, IntegerTextCases) {
  const struct {
    const char* text;
    bool parses;
    int32_t value;
  } cases[] = {
      {"0", true, 0},
      {"-99", true, -99},
      {"+7", true, 7},
      {" 12", true, 12},
      {"2147483647", true, INT32_MAX},
      {"2147483648", false, 0},
      {"", false, 0},
      {"1.0", false, 0},
      {"12a", false, 0},
      {"-", false, 0},
      {"--1", false, 0},
  };
  for (const auto& c : cases) {
    int32_t value = -1;
    EXPECT_EQ(ParseInteger(c.text, value), c.parses) << c.text;
    if (c.parses) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
