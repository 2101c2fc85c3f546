// The EXIF orientations undone: for each, every pixel of the upright picture
// is the stored pixel the orientation names, and quarter turns swap the
// sides and the resolution.
#include <gtest/gtest.h>

#include <functional>

#include "core/Orientation.h"
#include "core/PixelRoutines.h"
#include "tests/support/Pictures.h"

namespace {

constexpr int32_t kW = 5, kH = 3;  // odd sides: no pixel maps onto itself by accident

RGBTRIPLE Stored(int32_t x, int32_t y) { return {uint8_t(x), uint8_t(y), uint8_t(10 * x + y)}; }

struct TCase {
  int orientation;
  bool quarter;
  // The stored pixel that lands at (x, y) of the upright picture.
  std::function<RGBTRIPLE(int32_t x, int32_t y)> source;
};

TEST(OrientationTest, EveryOrientationStandsUpright) {
  const TCase cases[] = {
      {1, false, [](int32_t x, int32_t y) { return Stored(x, y); }},
      {2, false, [](int32_t x, int32_t y) { return Stored(kW - 1 - x, y); }},
      {3, false, [](int32_t x, int32_t y) { return Stored(kW - 1 - x, kH - 1 - y); }},
      {4, false, [](int32_t x, int32_t y) { return Stored(x, kH - 1 - y); }},
      {5, true, [](int32_t x, int32_t y) { return Stored(y, x); }},
      {6, true, [](int32_t x, int32_t y) { return Stored(y, kH - 1 - x); }},
      {7, true, [](int32_t x, int32_t y) { return Stored(kW - 1 - y, kH - 1 - x); }},
      {8, true, [](int32_t x, int32_t y) { return Stored(kW - 1 - y, x); }},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TDIBImage> picture = MakePicture(kW, kH, Stored);
    picture->Info->bmiHeader.biXPelsPerMeter = 100;
    picture->Info->bmiHeader.biYPelsPerMeter = 200;
    ASSERT_EQ(ApplyOrientation(picture, c.orientation), prOk) << c.orientation;
    ASSERT_EQ(picture->Width(), c.quarter ? kH : kW) << c.orientation;
    ASSERT_EQ(picture->Height(), c.quarter ? kW : kH) << c.orientation;
    EXPECT_EQ(picture->Header().biXPelsPerMeter, c.quarter ? 200 : 100) << c.orientation;
    const std::unique_ptr<TDIBImage> expected = MakePicture(picture->Width(), picture->Height(), c.source);
    EXPECT_TRUE(SamePixels(*picture, *expected)) << "orientation " << c.orientation;
  }
}

TEST(OrientationTest, ValuesOutsideTheTagLeaveThePictureAsStored) {
  for (const int orientation : {0, 9, -1, 65535}) {
    std::unique_ptr<TDIBImage> picture = MakePicture(kW, kH, Stored);
    const TDIBImage* before = picture.get();
    EXPECT_EQ(ApplyOrientation(picture, orientation), prOk);
    EXPECT_EQ(picture.get(), before);
    EXPECT_TRUE(SamePixels(*picture, *MakePicture(kW, kH, Stored)));
  }
}

}  // namespace
