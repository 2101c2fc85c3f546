#include "document/ZoomMath.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomMath, NormalizeMapsZeroAndMinusOneToOneAndClamps) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 1},   {-1, 1},  {1, 1},     {5, 5},     {-5, -5},
                                               {16, 16}, {17, 16}, {-16, -16}, {-17, -16}, {1000, 16}};
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeZoom(in), out) << in;
}

TEST(ZoomMath, StepsStopAtTheEndsAndPassThroughOneToOne) {
  EXPECT_EQ(ZoomInStep(16), 16);
  EXPECT_EQ(ZoomInStep(-2), 1);
  EXPECT_EQ(ZoomInStep(1), 2);
  EXPECT_EQ(ZoomInStep(-16), -15);
  EXPECT_EQ(ZoomOutStep(-16), -16);
  EXPECT_EQ(ZoomOutStep(1), -2);
  EXPECT_EQ(ZoomOutStep(2), 1);
  EXPECT_EQ(ZoomOutStep(16), 15);
}

TEST(ZoomMath, ZoomedLengthDropsTheRemainderAtReductions) {
  EXPECT_EQ(ZoomedLength(101, 3), 303);
  EXPECT_EQ(ZoomedLength(101, -3), 33);
  EXPECT_EQ(ZoomedLength(101, -1), 101);
  EXPECT_EQ(ZoomedLength(2, -16), 0);
}

TEST(ZoomMath, MappingsFollowTheIntegerRules) {
  const TZoomView in{4, 10, 6};
  EXPECT_EQ(in.ImageToWindow(TPoint{3, 2}), (TPoint{2, 2}));
  EXPECT_EQ(in.WindowToImage(TPoint{5, 1}), (TPoint{3, 1}));  // (5 + 10) div 4, (1 + 6) div 4
  EXPECT_EQ(in.Snap(TPoint{5, 1}), (TPoint{2, -2}));
  const TZoomView out{-3, 7, 0};
  EXPECT_EQ(out.ImageToWindow(TPoint{10, 11}), (TPoint{-4, 3}));  // 10 div 3 - 7, 11 div 3
  EXPECT_EQ(out.WindowToImage(TPoint{2, 4}), (TPoint{27, 12}));   // (2 + 7) * 3, 4 * 3
  EXPECT_EQ(out.Snap(TPoint{2, 4}), (TPoint{2, 4}));
}

TEST(ZoomMath, WindowPointsRoundTripAtEveryZoom) {
  for (int32_t zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    if (zoom == 0 || zoom == -1) continue;
    for (const TPoint scroll : {TPoint{0, 0}, TPoint{9, 33}}) {
      const TZoomView view{zoom, scroll.X, scroll.Y};
      for (int32_t x = 0; x < 40; x += 3) {
        // Image -> window -> image is exact when magnified; at 1:n the image
        // point comes back as the shown pixel of its n-pixel cell.
        const TPoint image{x + 5, 2 * x + 1};
        const TPoint back = view.WindowToImage(view.ImageToWindow(image));
        if (zoom > 0)
          EXPECT_EQ(back, image) << zoom;
        else
          EXPECT_EQ(back, (TPoint{image.X / -zoom * -zoom, image.Y / -zoom * -zoom})) << zoom;
        // A window point maps to the image pixel under it and back to it.
        const TPoint window{x, x + 2};
        EXPECT_EQ(view.WindowToImage(view.Snap(window)), view.WindowToImage(window)) << zoom;
      }
    }
  }
}

TEST(ZoomMath, FitZoomTakesTheFirstReductionThatFits) {
  // 5000 x 3000 with an 8 x 28 frame in 1000 x 700: 1:5 gives 1000 + 8.
  EXPECT_EQ(FitZoom(5000, 3000, 8, 28, 1000, 700), -6);
  EXPECT_EQ(FitZoom(300, 200, 8, 28, 1000, 700), 1);
  EXPECT_EQ(FitZoom(1500, 600, 8, 28, 1000, 700), -2);
  // Rounded up: 1001 / 2 is 501, which with the frame still fits 509.
  EXPECT_EQ(FitZoom(1001, 10, 8, 0, 509, 700), -2);
  EXPECT_EQ(FitZoom(1001, 10, 8, 0, 508, 700), -3);
  EXPECT_EQ(FitZoom(100000, 100000, 8, 28, 1000, 700), -16);
}

TEST(ZoomMath, ZoomForRectFillsTheVisiblePart) {
  struct Case {
    int32_t zoom;
    TRect rect;
    int32_t expected;
  };
  const Case cases[] = {
      {1, {0, 0, 100, 50}, 4},      // min(400 / 100, 300 / 50)
      {1, {100, 50, 0, 0}, 4},      // put in order first
      {1, {0, 0, 300, 200}, 2},     // a factor of 1 becomes 2
      {1, {0, 0, 500, 100}, 1},     // larger than the visible part: 1:1
      {2, {0, 0, 50, 50}, 6},       // min(200 / 50, 150 / 50) x 2
      {-4, {0, 0, 2000, 100}, -4},  // larger at a reduction: unchanged
      {-4, {0, 0, 800, 100}, -2},   // f = 2 < 4: -4 div 2
      {-4, {0, 0, 200, 100}, 2},    // f = 8: 8 div 4
      {1, {0, 0, 100, 0}, 4},       // flat: only its width counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoomForRect(c.zoom, c.rect, 400, 300), c.expected)
        << c.zoom << " " << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
  }
}

}  // namespace
