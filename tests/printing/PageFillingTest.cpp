// The filled areas of the four sheets and their file.
#include "printing/PageFilling.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Round-trips the filled areas through a byte stream, feeds the loader damaged streams and a
// missing file, and removes one sheet's areas. Int32s lays values out in the machine's own byte
// order, so a stream can be written as a list of numbers and compared or cut byte by byte. A
// failed load has to return false and leave no areas behind.
std::vector<uint8_t> Int32s(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> bytes(values.size() * 4);
  size_t at = 0;
  for (int32_t v : values) {
    std::memcpy(bytes.data() + at, &v, 4);
    at += 4;
  }
  return bytes;
}

TEST(PageFilling, StreamIsCountAndTwentyBytesPerArea) {
  TPageFilling filling;
  filling.AddArea({10, 20, 110, 220, 0});
  filling.AddArea({-5, 7, 300, 400, 3});
  TMemoryStream out;
  ASSERT_TRUE(filling.SaveToStream(out));
  EXPECT_EQ(out.Bytes(), Int32s({2, 10, 20, 110, 220, 0, -5, 7, 300, 400, 3}));

  TPageFilling loaded;
  TMemoryStream in(out.Bytes());
  ASSERT_TRUE(loaded.LoadFromStream(in));
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(*loaded[1], (TFilledArea{-5, 7, 300, 400, 3}));
}

TEST(PageFilling, DamagedStreamsLoadEmpty) {
  // One area on page 2, 4 + 20 = 24 bytes. The damaged cases vary it: cut by 3 it ends inside the
  // page number, and a count of 1 << 28 would need over 5 GB.
  const std::vector<uint8_t> good = Int32s({1, 0, 0, 10, 10, 2});
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"nothing", {}},
      {"count cut short", {1, 0}},
      {"area cut short", std::vector<uint8_t>(good.begin(), good.end() - 3)},
      {"negative count", Int32s({-1})},
      {"count beyond the stream", Int32s({1 << 28, 0, 0, 10, 10, 2})},
      {"page 4", Int32s({1, 0, 0, 10, 10, 4})},
      {"page -1", Int32s({1, 0, 0, 10, 10, -1})},
      {"right left of left", Int32s({1, 50, 0, 10, 10, 0})},
      {"bytes after the last area", Int32s({1, 0, 0, 10, 10, 2, 0})},
  };
  for (const TCase& c : cases) {
    TPageFilling filling;
    // The area put in first shows that a failed load also drops what was there before.
    filling.AddArea({1, 1, 2, 2, 0});
    TMemoryStream in(c.Bytes);
    EXPECT_FALSE(filling.LoadFromStream(in)) << c.Name;
    EXPECT_TRUE(filling.IsEmpty()) << c.Name;
  }
}

TEST(PageFilling, DeletePageKeepsTheOtherSheets) {
  TPageFilling filling;
  // Page 1 occurs twice in a row and once more later, so a loop that skips the entry after a
  // removal would leave one behind.
  for (int32_t page : {0, 1, 1, 2, 1, 3}) filling.AddArea({page, 0, page + 1, 1, page});
  filling.DeletePage(1);
  ASSERT_EQ(filling.Count(), 3);
  EXPECT_EQ(filling[0]->Page, 0);
  EXPECT_EQ(filling[1]->Page, 2);
  EXPECT_EQ(filling[2]->Page, 3);
}

TEST(PageFilling, MissingFileLoadsEmpty) {
  TPageFilling filling;
  EXPECT_FALSE(filling.LoadFromFile("/nonexistent/folder/Tintora.prn"));
  EXPECT_TRUE(filling.IsEmpty());
}

}  // namespace
