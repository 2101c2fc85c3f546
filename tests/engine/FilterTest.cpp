// The filter: pixel boxes, runs of three, passes.
#include <gtest/gtest.h>

#include "engine/LayerBoxes.h"
#include "engine/OperationRunner.h"
#include "tests/engine/EngineFixtures.h"
#include "tests/engine/FakeHost.h"
#include "tests/support/Pictures.h"

namespace {

constexpr RGBTRIPLE kSampled{30, 60, 90};
constexpr RGBTRIPLE kOther{200, 40, 40};

class FilterTest : public testing::Test, protected TEngineFixture {
 protected:
  // A row of `other` with the sampled colour at the given places; the colour
  // region samples the last pixel of the second row.
  std::unique_ptr<TDocument> Row(std::initializer_list<int> sampled) {
    auto document = MakeDocument(MakeFlatPicture(16, 2, kOther));
    for (int x : sampled) SetPixel(*document->Image, x, 0, kSampled);
    SetPixel(*document->Image, 15, 1, kSampled);
    AddRegion(*document, rkColor, {15, 1, 16, 2});
    return document;
  }
  int GrayedInRow(const TDocument& document) {
    int grayed = 0;
    for (int x = 0; x < 16; ++x) grayed += PixelAt(*document.Image, x, 0) == RGBTRIPLE{90, 90, 90};
    return grayed;
  }
};

TEST_F(FilterTest, ARegionGivesOneBoxPerPixelAndRangeZeroMatchesOnlyItsColours) {
  auto document = MakeDocument(MakeFlatPicture(4, 4, kOther));
  AddRegion(*document, rkColor, {1, 1, 3, 3});
  config.FilterRange = 0;
  TBoxList boxes;
  ASSERT_TRUE(BuildPixelBoxes(context, *document, boxes));
  EXPECT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0], (TColourBox{100, 100, 500, 500, 200, 200}));
}

TEST_F(FilterTest, LonePixelsAndRunEndsAreGrayedAndRunsOfThreeStay) {
  struct TCase {
    std::initializer_list<int> Sampled;
    int Passes;
    int Grayed;
  };
  const TCase cases[] = {
      {{5}, 1, 1},           // a single pixel: grayed
      {{2, 3, 4}, 3, 0},     // three in a row stay coloured in every pass
      {{2, 3, 4, 5}, 1, 1},  // four: the last one is grayed
      {{0, 1, 2, 3, 4, 5, 6}, 2, 1},
  };
  config.CreateNewWindow = 0;
  for (const TCase& c : cases) {
    auto document = Row(c.Sampled);
    config.FilterPasses = int16_t(c.Passes);
    ASSERT_TRUE(runner.RunOperation(document.get(), 5));
    EXPECT_EQ(GrayedInRow(*document), c.Grayed) << c.Passes;
    EXPECT_EQ(PixelAt(*document->Image, 15, 1), (RGBTRIPLE{90, 90, 90}));
  }
}

TEST_F(FilterTest, WithoutColourRegionsNothingChangesAndWithoutRegionsItWarns) {
  auto document = MakeDocument(MakePhotoLikePicture(20, 10));
  const auto before = CopyPicture(*document->Image);
  EXPECT_FALSE(runner.RunOperation(document.get(), 5));
  EXPECT_TRUE(host.Saw("warning 11"));
  AddRegion(*document, rkBlack, {0, 0, 1, 1});
  ASSERT_TRUE(runner.RunOperation(document.get(), 5));
  EXPECT_TRUE(SamePixels(*host.LastNew()->Image, *before));
}

TEST_F(FilterTest, RepeatUsesTheSavedBoxesOnAnotherPicture) {
  auto first = Row({5});
  config.ImageOperation = 5;
  ASSERT_TRUE(runner.Start(first.get(), false));
  auto second = MakeDocument(MakeFlatPicture(16, 2, kOther));
  SetPixel(*second->Image, 9, 1, kSampled);
  AddRegion(*second, rkColor, {0, 0, 1, 1});  // samples the other colour, unused by Repeat
  ASSERT_TRUE(runner.Repeat(second.get()));
  EXPECT_EQ(PixelAt(*host.LastNew()->Image, 9, 1), (RGBTRIPLE{90, 90, 90}));
  EXPECT_EQ(PixelAt(*host.LastNew()->Image, 0, 0), kOther);
}

}  // namespace
