// The readers' and writers' row conversions against the plain byte-by-byte
// swap, at every width around the eight-pixel steps and in place.
#include "imaging/RowKernels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Swapped(const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> bgr(rgb.size());
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    bgr[i] = rgb[i + 2];
    bgr[i + 1] = rgb[i + 1];
    bgr[i + 2] = rgb[i];
  }
  return bgr;
}

TEST(RowKernelsTest, RedAndBlueChangePlacesAtEveryWidthAndInPlace) {
  for (size_t width = 0; width <= 41; ++width) {
    std::vector<uint8_t> rgb(3 * width);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 37 + width);
    const std::vector<uint8_t> expected = Swapped(rgb);
    // One byte past the row must stay as it is.
    std::vector<uint8_t> bgr(rgb.size() + 1, 0xA5);
    imaging::RgbToBgr(rgb.data(), bgr.data(), width);
    EXPECT_EQ(std::vector<uint8_t>(bgr.begin(), bgr.end() - 1), expected) << width;
    EXPECT_EQ(bgr.back(), 0xA5) << width;
    std::fill(bgr.begin(), bgr.end(), 0);
    imaging::ColourToBgr(rgb.data(), 3, 0, 1, 2, -1, false, bgr.data(), width);
    EXPECT_EQ(std::vector<uint8_t>(bgr.begin(), bgr.end() - 1), expected) << width;
    imaging::RgbToBgr(rgb.data(), rgb.data(), width);
    EXPECT_EQ(rgb, expected) << width << " in place";
  }
}

TEST(RowKernelsTest, ColourInAnyOrderAndStepBecomesBlueGreenRed) {
  // Four bytes a pixel, blue first: the bytes of the BMP's 32-bit rows.
  const std::vector<uint8_t> source = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
  std::vector<uint8_t> bgr(9);
  imaging::ColourToBgr(source.data(), 4, 2, 1, 0, -1, false, bgr.data(), 3);
  EXPECT_EQ(bgr, (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
  // Three bytes a pixel, but blue first: no swap.
  imaging::ColourToBgr(bgr.data(), 3, 2, 1, 0, -1, false, bgr.data(), 3);
  EXPECT_EQ(bgr, (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

}  // namespace
