// The placements: the cascade the window starts with, the extents, the
// common frame, the stacking order and the places on the plane.
#include <gtest/gtest.h>

#include "panorama/PanoramaData.h"
#include "tests/panorama/PanoramaFixtures.h"
#include "tests/support/Pictures.h"

namespace {

// The three pictures start cascaded: a covers 0, 0 to 100, 80, b covers 20, 20 to 80, 70, and c
// covers 40, 40 to 70, 80. The panorama refers to them by pointer, so they are declared before it
// and outlive it.
struct TThree : testing::Test {
  std::unique_ptr<TDIBImage> a = MakeFlatPicture(100, 80, {1, 1, 1});
  std::unique_ptr<TDIBImage> b = MakeFlatPicture(60, 50, {2, 2, 2});
  std::unique_ptr<TDIBImage> c = MakeFlatPicture(30, 40, {3, 3, 3});
  TPanoramaData panorama = PanoramaOf({a.get(), b.get(), c.get()});

  std::vector<int32_t> Order() const {
    std::vector<int32_t> order;
    for (const TImagePanoramaData& image : panorama.Images) order.push_back(image.Index);
    return order;
  }
};

TEST_F(TThree, StartsCascadedWithWholeFramesAndTheFirstOnTop) {
  ASSERT_EQ(panorama.Images.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    const TImagePanoramaData& image = panorama.Images[size_t(i)];
    EXPECT_EQ(image.Index, i);
    EXPECT_EQ(image.X, 20 * i);
    EXPECT_EQ(image.Y, 20 * i);
    EXPECT_EQ(image.Frame, (TRect{0, 0, image.Width(), image.Height()}));
    EXPECT_TRUE(image.Included);
  }
  EXPECT_EQ(&panorama.Current(), &panorama.Images[0]);
  EXPECT_TRUE(panorama.CommonFrame.IsEmpty());
}

TEST_F(TThree, ExtentsCountIncludedPicturesAndFramesWithArea) {
  EXPECT_EQ(panorama.ImageExtent(), (TRect{0, 0, 100, 80}));
  panorama.Images[2].X = 200;
  EXPECT_EQ(panorama.ImageExtent(), (TRect{0, 0, 230, 80}));
  // With Left equal to Right the frame is empty, so FrameExtent leaves c out, while ImageExtent
  // goes by the whole picture and still reaches 200 + 30 = 230.
  panorama.Images[2].Frame = {10, 0, 10, 40};  // no area
  EXPECT_EQ(panorama.ImageExtent(), (TRect{0, 0, 230, 80}));
  EXPECT_EQ(panorama.FrameExtent(), (TRect{0, 0, 100, 80}));
  panorama.Images[0].Frame = {50, 10, 100, 80};
  // The frame of a now covers 50 to 100 across and b covers 20 to 80, so the left edge comes from
  // b and the others from a.
  EXPECT_EQ(panorama.FrameExtent(), (TRect{20, 10, 100, 80}));
  panorama.SetIncluded(0, false);
  EXPECT_EQ(panorama.FrameExtent(), (TRect{20, 20, 80, 70}));
  EXPECT_EQ(panorama.ImageExtent(), (TRect{20, 20, 230, 80}));
}

TEST_F(TThree, TheCommonFrameOnlyShrinksIncludedFrames) {
  panorama.Images[1].Frame = {10, 10, 30, 30};  // placed: 30..50
  panorama.SetIncluded(2, false);               // c keeps its frame
  panorama.CommonFrame = {5, 25, 90, 60};
  panorama.ApplyCommonFrame();
  EXPECT_EQ(panorama.Images[0].Frame, (TRect{5, 25, 90, 60}));
  // b's placed frame, 30 to 50 both ways, already lies inside the common frame, which must not
  // widen it.
  EXPECT_EQ(panorama.Images[1].Frame, (TRect{10, 10, 30, 30}));
  EXPECT_EQ(panorama.Images[2].Frame, (TRect{0, 0, 30, 40}));
  EXPECT_TRUE(panorama.CommonFrame.IsEmpty());
}

TEST_F(TThree, StackingFollowsCurrentIncludedAndExcluded) {
  panorama.MoveToTop(2);
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 0, 1}));
  // The argument is a position in the stack, not an Index: position 0 holds picture 2, which drops
  // to the bottom.
  panorama.SetIncluded(0, false);
  EXPECT_EQ(Order(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_FALSE(panorama.Images[2].Included);
  panorama.SetIncluded(2, true);
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 0, 1}));
  EXPECT_EQ(panorama.PositionOf(1), 2);
  EXPECT_EQ(panorama.PositionOf(7), -1);
}

TEST_F(TThree, HitsTheHighestIncludedFrame) {
  // All three pictures cover this point, and the topmost one wins.
  EXPECT_EQ(panorama.HitTest({45, 45}), 0);
  EXPECT_EQ(panorama.HitTest({0, 85}), -1);
  panorama.Images[0].Frame = {0, 0, 40, 40};
  EXPECT_EQ(panorama.HitTest({45, 45}), 1);
  EXPECT_EQ(panorama.HitTest({45, 75}), 2);  // below b, in c
  panorama.SetIncluded(1, false);
  // HitTest returns a position too: excluding b sent it to the bottom, which leaves the order a,
  // c, b.
  EXPECT_EQ(panorama.HitTest({45, 45}), 1);  // c is now second
  EXPECT_EQ(panorama.Images[1].Index, 2);
}

TEST_F(TThree, PlacesStayOnThePlane) {
  panorama.MoveBy(1, -500, 7);
  EXPECT_EQ(panorama.Images[1].X, 0);
  EXPECT_EQ(panorama.Images[1].Y, 27);
  // The offset does not fit in 32 bits. Cut to 32 bits it would be 0 and X would stay 0 instead of
  // stopping at the limit.
  panorama.MoveBy(1, int64_t(1) << 40, -(int64_t(1) << 40));
  EXPECT_EQ(panorama.Images[1].X, kMaxPanoramaPlace);
  EXPECT_EQ(panorama.Images[1].Y, 0);
}

}  // namespace
