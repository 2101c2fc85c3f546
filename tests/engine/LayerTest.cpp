// Layer boxes, masks and the layer operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/KernelLevel.h"
#include "engine/BoxMembership.h"
#include "engine/LayerBoxes.h"
#include "engine/LayerFill.h"
#include "engine/LayerMask.h"
#include "engine/OperationRunner.h"
#include "tests/engine/EngineFixtures.h"
#include "tests/engine/FakeHost.h"
#include "tests/engine/ReferenceRoutines.h"
#include "tests/support/Pictures.h"

namespace {

class LayerTest : public testing::Test, protected TEngineFixture {
 protected:
  // The kernel level is not part of the fixture and would stay as the last loop set it, so later
  // tests would run on that level.
  void TearDown() override { SetKernelLevel(BestKernelLevel()); }
  // Runs an operation in place and returns the document's picture.
  const TDIBImage& Run(TDocument& document, int operation) {
    // With no new window the result replaces the document's own picture. The reference returned is
    // therefore good only while the document lives and keeps that picture, and a second Run starts
    // from the first one's result.
    config.CreateNewWindow = 0;
    EXPECT_TRUE(runner.RunOperation(&document, operation));
    return *document.Image;
  }
};

TEST_F(LayerTest, AGrayRegionGivesABoxFivePercentWide) {
  auto document = MakeDocument(MakeFlatPicture(10, 4, {100, 100, 100}));
  SetPixel(*document->Image, 8, 0, {104, 100, 100});
  SetPixel(*document->Image, 9, 0, {106, 100, 100});
  // The region starts at row 1, so the two changed pixels in row 0 do not widen its statistics.
  AddRegion(*document, rkColor, {0, 1, 4, 4});
  config.LayerRange = 5;
  TBoxList boxes;
  ASSERT_TRUE(BuildLayerBoxes(context, *document, boxes));
  ASSERT_EQ(boxes.size(), 1u);
  // The pairs are the lowest and highest red in percent of green, blue in percent of green, and
  // brightness, which is the largest channel. Gray 100 gives 100 for all three, and 5 percent
  // either way makes 95 to 105.
  EXPECT_EQ(boxes[0], (TColourBox{95, 105, 95, 105, 95, 105}));
  TMatrix mask;
  mask.Init(10, 4);
  // BuildLayerMask works on the mask it is given, so the mask has to be filled from the areas
  // first, even when the document has none.
  FillMaskFromAreas(*document, mask);
  BuildLayerMask(*document->Image, boxes, mask, std::nullopt, nullptr);
  EXPECT_TRUE(mask.Get(8, 0));   // blue/green 104
  EXPECT_FALSE(mask.Get(9, 0));  // blue/green and brightness 106
}

TEST_F(LayerTest, AGreenOfZeroCountsAsOne) {
  auto document = MakeDocument(MakeFlatPicture(4, 1, {10, 0, 20}));
  AddRegion(*document, rkColor, {0, 0, 1, 1});
  config.FilterRange = 0;
  TBoxList boxes;
  ASSERT_TRUE(BuildPixelBoxes(context, *document, boxes));
  // With green taken as 1, red gives 20 * 100 / 1 = 2000 and blue 10 * 100 / 1 = 1000; the
  // brightness stays 20. Dividing by the real green would be a division by zero.
  EXPECT_EQ(boxes.at(0), (TColourBox{2000, 2000, 1000, 1000, 20, 20}));
}

TEST_F(LayerTest, ANarrowedSingleColourMatchesNothing) {
  auto document = MakeDocument(MakePhotoLikePicture(30, 20));
  AddRegion(*document, rkColor, {3, 3, 4, 4});
  // One pixel gives a box without width. Narrowing it puts the low ends above the high ends, so
  // not even the sampled colour fits.
  config.LayerRange = -99;
  const auto before = CopyPicture(*document->Image);
  EXPECT_TRUE(SamePixels(Run(*document, 1), *before));  // "Correct layer" changes nothing
  // Operation 4 paints everything outside the layer white, so an empty layer leaves a white
  // picture. It has to come after operation 1, which must hand the picture on unchanged.
  EXPECT_TRUE(SamePixels(Run(*document, 4), *MakeFlatPicture(30, 20, {255, 255, 255})));
}

TEST_F(LayerTest, RegionsWithoutColourRegionsMakeAnEmptyLayerAndNoRegionsWarn) {
  auto document = MakeDocument(MakePhotoLikePicture(30, 20));
  EXPECT_FALSE(runner.RunOperation(document.get(), 4));
  EXPECT_TRUE(host.Saw("warning 11"));
  // A white region is enough to get past the warning, but it gives no colour box, so the layer is
  // empty.
  AddRegion(*document, rkWhite, {0, 0, 2, 2});
  EXPECT_TRUE(SamePixels(Run(*document, 4), *MakeFlatPicture(30, 20, {255, 255, 255})));
}

TEST_F(LayerTest, OnlyTheRingBetweenAnInternalAndAnExternalAreaBelongs) {
  // The picture has one colour, so every pixel fits the colour box and only the areas decide what
  // is filled.
  auto document = MakeDocument(MakeFlatPicture(20, 20, {50, 100, 150}));
  AddRegion(*document, rkColor, {0, 0, 2, 2});
  AddArea(*document, rkInternal, {2, 2, 18, 18});
  AddArea(*document, rkExternal, {6, 6, 14, 14});
  config.CollectionRed = 200;
  // The pixel at 3,3 is inside the internal area and outside the external one, so it is filled.
  // The one at 0,0 is outside the internal area, and the one at 10,10 is inside the external area;
  // both keep their colour.
  const TDIBImage& result = Run(*document, 3);
  const RGBTRIPLE fill{0, 0, 200};
  EXPECT_EQ(PixelAt(result, 3, 3), fill);
  EXPECT_EQ(PixelAt(result, 0, 0), (RGBTRIPLE{50, 100, 150}));
  EXPECT_EQ(PixelAt(result, 10, 10), (RGBTRIPLE{50, 100, 150}));
}

TEST_F(LayerTest, ReplaceKeepsTheBrightnessAndBlackIsTakenAsOne) {
  for (const auto& [colour, expected] : {std::pair{RGBTRIPLE{0, 0, 200}, RGBTRIPLE{0, 0, 150}},
                                         std::pair{RGBTRIPLE{0, 0, 0}, RGBTRIPLE{0, 0, 0}}}) {
    auto document = MakeDocument(MakeFlatPicture(4, 4, {50, 100, 150}));
    AddRegion(*document, rkColor, {0, 0, 4, 4});
    config.CollectionBlue = colour.rgbtBlue, config.CollectionGreen = colour.rgbtGreen,
    config.CollectionRed = colour.rgbtRed;
    // The brightness of the picture is 150, its largest channel. A red of 200 is scaled by 150 /
    // 200 and becomes 150. Black has a largest channel of 0, which is taken as 1 to make the
    // division possible, and 0 scaled by 150 is still 0.
    EXPECT_EQ(PixelAt(Run(*document, 2), 1, 1), expected);
  }
}

TEST_F(LayerTest, RepeatOfCorrectLayerFindsTheLayerAgainInTheNewPicture) {
  auto first = MakeDocument(MakePhotoLikePicture(40, 30, 2));
  first->Image->Corrected = true;
  AddRegion(*first, rkColor, {10, 10, 14, 14});
  config.LayerRange = 10;
  config.CreateNewWindow = 0;
  config.ImageOperation = 1;
  ASSERT_TRUE(runner.Start(first.get(), false));
  // This is a copy, so the expected mask comes from the first run's boxes whatever Repeat does to
  // the saved parameters.
  const TBoxList boxes = saved.Layer()->Boxes;

  auto second = MakeDocument(MakePhotoLikePicture(40, 30, 8));
  // The external area takes the left half out of the second picture only. A mask carried over from
  // the first picture would not show that.
  AddArea(*second, rkExternal, {0, 0, 20, 30});
  // Repeat changes the second picture in place, so its old pixels are kept for the reference
  // routines.
  const auto before = CopyPicture(*second->Image);
  ASSERT_TRUE(runner.Repeat(second.get()));
  TMatrix mask;
  mask.Init(40, 30);
  FillMaskFromAreas(*second, mask);
  ReferenceBuildLayerMask(*before, boxes, mask);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) EXPECT_EQ(saved.Layer()->Mask->Get(x, y), mask.Get(x, y));
  // Taken after Repeat, so that these parameters hold the mask of the second picture, which the
  // loop above has just checked.
  TCorrectionParams params = *saved.Layer();
  auto expected = CopyPicture(*before);
  ReferenceApplyCorrection(*before, *expected, params);
  EXPECT_TRUE(SamePixels(*second->Image, *expected));
}

// The box list of the filter and of the layers: random boxes around the
// colours of a random picture, with duplicates and empty boxes, in random
// order. Every method and kernel must give the mask of the plain scan.
TEST_F(LayerTest, EveryMembershipMethodGivesThePlainScansMask) {
  std::mt19937 random(17);
  for (int round = 0; round < 12; ++round) {
    // The widths run from 70 to 411 in steps of 31, so the rows end at many different places
    // within a machine word.
    const int32_t width = 70 + 31 * round, height = 9;
    auto picture = RandomPicture(random, width, height);
    // Neighbouring colours, so that the boxes catch a fair share of pixels.
    for (int32_t x = 1; x < width; x += 2) SetPixel(*picture, x, 4, PixelAt(*picture, x - 1, 4));
    TBoxList boxes;
    std::uniform_int_distribution<int> range(-20, 60);
    // The rounds take 3, 43, 83 and 123 boxes in turn, to cover short and long lists. Negative
    // ranges narrow the one-pixel boxes until they are empty.
    for (int i = 0; i < 3 + 40 * (round % 4); ++i) {
      const int32_t x = std::uniform_int_distribution<int32_t>(0, width - 1)(random);
      boxes.push_back(BoxFromStatistics(ColourStatistics(*picture, TRect{x, 4, x + 1, 5}), range(random)));
    }
    boxes.push_back(boxes.front());
    // The first pair runs from 10 down to 5, so nothing can fit, although the other two pairs are
    // wide.
    boxes.push_back(TColourBox{10, 5, 0, 60000, 0, 255});
    std::shuffle(boxes.begin(), boxes.end(), random);
    const auto area = RandomMask(random, width, height, 0.8);
    // The mask is changed in place, so each run and each reference needs a fresh copy of the same
    // random area.
    auto startFromArea = [&](TMatrix& mask) {
      mask.Init(width, height);
      for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) mask.Set(x, y, area->Get(x, y));
    };
    TMatrix expected;
    startFromArea(expected);
    // The rectangle leaves out the top row, three columns on the left and two on the right, so its
    // edges fall inside the words of a row.
    const TRect rect{3, 1, width - 2, height};
    ReferenceBuildLayerMask(*picture, boxes, expected, rect);

    for (const auto method : {TBoxMembership::TMethod::Scan, TBoxMembership::TMethod::ColourSet})
      for (const TKernelLevel level : ProcessorKernelLevels())
        for (const bool whole : {false, true}) {
          // The level is set before the membership is built, so that the building and the scan
          // both run under it.
          SetKernelLevel(level);
          TMatrix mask, full;
          startFromArea(mask);
          startFromArea(full);
          const TBoxMembership membership(boxes, 0, method);
          ASSERT_TRUE(BuildLayerMask(*picture, membership, whole ? full : mask,
                                     whole ? std::nullopt : std::optional<TRect>(rect), nullptr));
          TMatrix reference;
          startFromArea(reference);
          ReferenceBuildLayerMask(*picture, boxes, reference);
          const TMatrix& got = whole ? full : mask;
          // A run over the whole picture is held against the reference without a rectangle, the
          // other against the one limited to `rect`.
          const TMatrix& want = whole ? reference : expected;
          for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
              ASSERT_EQ(got.Get(x, y), want.Get(x, y)) << "round " << round << " method " << int(method)
                                                       << " level " << int(level) << " at " << x << "," << y;
        }
  }
}

TEST_F(LayerTest, LayerFillAndGrayByMaxEqualThePlainLoops) {
  std::mt19937 random(23);
  // The widths lie around multiples of 64: a single pixel, one short of 64, exactly 64, and a few
  // pixels left over after two and four times 64.
  for (const TKernelLevel level : ProcessorKernelLevels())
    for (const int32_t width : {1, 63, 64, 130, 257}) {
      SetKernelLevel(level);
      auto picture = RandomPicture(random, width, 5);
      const auto mask = RandomMask(random, width, 5, 0.5);
      // A matrix without Init goes through the same comparisons as the random mask, so the fast
      // routines and the plain loops must agree on what it means.
      const TMatrix none;
      for (const TMatrix* m : std::initializer_list<const TMatrix*>{mask.get(), &none}) {
        for (const int operation : {2, 3, 4}) {
          const RGBTRIPLE colour{uint8_t(random()), uint8_t(random()), uint8_t(random())};
          auto expected = CopyPicture(*picture), got = CopyPicture(*picture);
          ReferenceLayerFill(*picture, *expected, *m, operation, colour);
          // Source and target are the same picture here, while the reference reads an untouched
          // one. A fill that read pixels it had already changed would differ.
          ASSERT_TRUE(LayerFill(*got, *got, *m, uint8_t(operation), colour, nullptr));
          EXPECT_TRUE(SamePixels(*got, *expected)) << operation;
        }
        auto expected = CopyPicture(*picture);
        TDIBImage got;
        got.CreateLike(*picture);
        ReferenceGrayByMax(*picture, *expected, *m);
        ASSERT_TRUE(GrayByMax(*picture, got, *m, nullptr));
        EXPECT_TRUE(SamePixels(got, *expected)) << width;
      }
    }
}

}  // namespace
