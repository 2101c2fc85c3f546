// Measuring the marks into curves, suppression and gamma, with scripted
// answers to the questions.
#include <gtest/gtest.h>

#include "core/Measurements.h"
#include "engine/CorrectionBuilder.h"
#include "engine/ReferencePoints.h"
#include "tests/engine/EngineFixtures.h"
#include "tests/engine/FakeHost.h"
#include "tests/support/Pictures.h"

namespace {

// Builds correction parameters from small painted pictures and compares the curves with ones made
// directly from the expected points. A test paints pixels, adds marks, sets the configuration and
// the scripted answers, and only then calls Build, because the questions are asked during that
// call. Build derives the automatic search from the picture and the configuration before it hands
// over to BuildCorrectionParams. Afterwards the tests read the curves, the suppression and gamma
// settings, and the events the host recorded. Two tests call the background check and the point
// routines without Build.
class BuildCorrectionTest : public testing::Test, protected TEngineFixture {
 protected:
  bool Build(TDocument& document, TCorrectionParams& params) {
    params.Auto = !document.Image->Corrected && config.Auto;
    return BuildCorrectionParams(context, document, params);
  }
  TChannelCurves Linear(RGBTRIPLE sb, RGBTRIPLE db, RGBTRIPLE sw, RGBTRIPLE dw) {
    TChannelCurves c;
    LinearCurve(c[0], sb.rgbtBlue, db.rgbtBlue, sw.rgbtBlue, dw.rgbtBlue);
    LinearCurve(c[1], sb.rgbtGreen, db.rgbtGreen, sw.rgbtGreen, dw.rgbtGreen);
    LinearCurve(c[2], sb.rgbtRed, db.rgbtRed, sw.rgbtRed, dw.rgbtRed);
    return c;
  }
};

// Gray with a few bright and dark pixels of distinct brightness, some of
// them with a saturated or empty channel.
std::unique_ptr<TDocument> SearchDocument() {
  // Colours in braces are in RGBTRIPLE order: blue, green, red. Curve index 0 is likewise blue, 1
  // green and 2 red.
  auto picture = MakeFlatPicture(20, 20, {100, 110, 120});
  // The first bright pixel has blue at 255 and the first dark one has blue at 0, so neither
  // counts. The fifth usable ones are then {232, 237, 242} and {14, 16, 18}, which the default
  // test expects; a sixth follows in each list to show that the search stops in time.
  const RGBTRIPLE bright[] = {{255, 250, 250}, {240, 245, 250}, {238, 243, 248}, {236, 241, 246},
                              {234, 239, 244}, {232, 237, 242}, {230, 235, 240}};
  const RGBTRIPLE dark[] = {{0, 5, 5},    {10, 12, 14}, {11, 13, 15}, {12, 14, 16},
                            {13, 15, 17}, {14, 16, 18}, {15, 17, 19}};
  for (int i = 0; i < 7; ++i) {
    SetPixel(*picture, i, 0, bright[i]);
    SetPixel(*picture, i, 19, dark[i]);
  }
  return MakeDocument(std::move(picture));
}

TEST_F(BuildCorrectionTest, DefaultsStretchFromTheFifthDarkestToTheFifthBrightestUsablePixel) {
  auto document = SearchDocument();
  TCorrectionParams params;
  ASSERT_TRUE(Build(*document, params));
  ASSERT_EQ(params.CurveList.size(), 1u);
  // Each channel is stretched on its own; blue 14 goes to 0 and blue 232 to 255.
  EXPECT_EQ(params.CurveList[0], Linear({14, 16, 18}, {0, 0, 0}, {232, 237, 242}, {255, 255, 255}));
  EXPECT_EQ(params.Curves, params.CurveList[0]);
  EXPECT_FALSE(params.GammaOn);
  EXPECT_FALSE(params.SuppressOn);
  EXPECT_TRUE(host.Events.empty());
}

TEST_F(BuildCorrectionTest, ACorrectedPictureIsNotSearchedAndGetsTheIdentity) {
  auto document = SearchDocument();
  // Build turns the automatic search off for a corrected picture, so the bright and dark pixels
  // that set the curve in the test above have no effect here.
  document->Image->Corrected = true;
  TCorrectionParams params;
  ASSERT_TRUE(Build(*document, params));
  EXPECT_EQ(params.CurveList.at(0), TChannelCurves::Identity());
}

TEST_F(BuildCorrectionTest, WithoutLevelsSheetAndPaintTheLimitsAreShiftedToTheEnds) {
  auto document = SearchDocument();
  document->Image->WhiteLimit = {200, 220, 240};
  document->Image->BlackLimit = {10, 20, 30};
  config.WhiteLevel = config.BlackLevel = 0;
  config.WhiteSheet = config.BlackPaint = 0;
  TCorrectionParams params;
  ASSERT_TRUE(Build(*document, params));
  // One shift serves all three channels, which keeps the cast. The largest white channel, 240,
  // goes up 15 to 255, so 200 becomes 215; the smallest black channel, 10, goes down to 0, so 30
  // becomes 20.
  EXPECT_EQ(params.CurveList.at(0), Linear({10, 20, 30}, {0, 10, 20}, {200, 220, 240}, {215, 235, 255}));
}

TEST_F(BuildCorrectionTest, ASaturatedWhiteRegionFallsBackToItsBrightestPixel) {
  auto document = SearchDocument();
  SetPixel(*document->Image, 5, 5, {255, 200, 200});
  SetPixel(*document->Image, 6, 5, {255, 220, 210});
  // Right and bottom lie outside the region, so it holds just the two pixels set above, both with
  // blue at 255.
  AddRegion(*document, rkWhite, {5, 5, 7, 6});
  TCorrectionParams params;
  ASSERT_TRUE(Build(*document, params));
  // Green 220 and red 210 belong to the brighter pixel and reach 255. Red 200 of the dimmer one
  // stays below, which shows that it was not chosen.
  EXPECT_EQ(params.CurveList.at(0)[1][220], 255);
  EXPECT_EQ(params.CurveList.at(0)[2][210], 255);
  EXPECT_LT(params.CurveList.at(0)[2][200], 255);
}

// One scripted answer with its outcome: Special succeeds with suppression, Usual succeeds without
// it, and Cancel makes Build fail.
struct TBackgroundCase {
  TBackgroundChoice Answer;
  bool Succeeds;
  bool SuppressOn;
};

// BuildCorrectionTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class BackgroundTest : public BuildCorrectionTest, public testing::WithParamInterface<TBackgroundCase> {};

TEST_P(BackgroundTest, AStrongCastAsksForSpecialCorrection) {
  auto picture = MakeFlatPicture(10, 10, {100, 100, 30});
  auto document = MakeDocument(std::move(picture));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x) {
      // The reference white has red 60 against 200 in blue and green, which is the strong cast.
      // The black rows at the bottom have red 10 against 20.
      SetPixel(*document->Image, x, y, {200, 200, 60});
      SetPixel(*document->Image, x, 9 - y, {20, 20, 10});
    }
  AddRegion(*document, rkWhite, {0, 0, 10, 2});
  AddRegion(*document, rkBlack, {0, 8, 10, 10});
  host.BackgroundAnswer = GetParam().Answer;
  host.BackgroundCoefficient = 2.0L;
  TCorrectionParams params;
  EXPECT_EQ(Build(*document, params), GetParam().Succeeds);
  EXPECT_TRUE(host.Saw("background"));
  EXPECT_EQ(config.Suppression(), 2.0L);  // the dialog stores the coefficient it shows
  EXPECT_EQ(params.SuppressChannel, scRed);
  EXPECT_EQ(params.SuppressOn, GetParam().SuppressOn);
  if (GetParam().SuppressOn) {
    TFactorTable ramp;
    // The ramp is built from 200, the largest channel of the reference white, with 0.5 while the
    // coefficient in the dialog is 2.
    PowerRamp(200, ramp, 0.5f);
    EXPECT_EQ(params.SuppressTable, ramp);
    // The reference black's red is suppressed too: Rnd(ramp[20] * 10).
    const uint8_t black = uint8_t(Rnd((long double)ramp[20] * 10));
    // The curve comes after suppression, so its black point has to sit at the suppressed red for
    // that value to reach 0.
    EXPECT_EQ(params.CurveList.at(0)[2][black], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, BackgroundTest,
                         testing::Values(TBackgroundCase{TBackgroundChoice::Special, true, true},
                                         TBackgroundCase{TBackgroundChoice::Usual, true, false},
                                         TBackgroundCase{TBackgroundChoice::Cancel, false, false}));

TEST_F(BuildCorrectionTest, SpecialCorrectionWithAnAllBlackReferenceWhiteIsTheUsualOne) {
  TCorrectionParams params;
  RGBTRIPLE black{0, 0, 0};
  host.BackgroundAnswer = TBackgroundChoice::Special;
  // The black is a variable because its value after the call matters: special correction would
  // change its red, but here it has to stay as it was.
  EXPECT_TRUE(CheckBackground(context, {0, 0, 0}, black, params));
  EXPECT_TRUE(host.Saw("background"));
  EXPECT_FALSE(params.SuppressOn);
  EXPECT_EQ(black, (RGBTRIPLE{0, 0, 0}));
}

TEST_F(BuildCorrectionTest, ABlackCloseToTheWhiteAsksAndNoRefuses) {
  auto document = MakeDocument(MakeFlatPicture(10, 10, {205, 205, 205}));
  for (int x = 0; x < 10; ++x) {
    SetPixel(*document->Image, x, 0, {210, 210, 210});
    SetPixel(*document->Image, x, 9, {200, 200, 200});
  }
  AddRegion(*document, rkWhite, {0, 0, 10, 1});
  AddRegion(*document, rkBlack, {0, 9, 10, 10});
  for (const bool yes : {false, true}) {
    // Assigned afresh for each round, so the second Build does not depend on what the first left
    // in the list.
    host.YesNoAnswers = {yes};
    TCorrectionParams params;
    EXPECT_EQ(Build(*document, params), yes);
  }
  // The events are not cleared between the rounds, so both questions are counted here.
  EXPECT_EQ(host.Count("ask 9"), 2);
}

TEST_F(BuildCorrectionTest, AReferenceGrayReplacesWhiteOrBlackByItsBrightness) {
  config.WhiteLevel = config.BlackLevel = 0;
  config.WhiteSheet = config.BlackPaint = 0;
  for (const bool bright : {true, false}) {
    // A new document for each round keeps the gray region of the first from being measured in the
    // second.
    auto document = MakeDocument(MakeFlatPicture(10, 10, {128, 128, 128}));
    document->Image->WhiteLimit = {250, 250, 250};
    document->Image->BlackLimit = {5, 5, 5};  // threshold 5 + Rnd(73.5) = 79
    // Both grays are clear of the threshold of 79: 140 to 160 lie above it and take the place of
    // white, 40 to 60 lie below it and take the place of black.
    const RGBTRIPLE gray = bright ? RGBTRIPLE{140, 150, 160} : RGBTRIPLE{40, 50, 60};
    for (int x = 0; x < 10; ++x) SetPixel(*document->Image, x, 0, gray);
    AddRegion(*document, rkGray, {0, 0, 10, 1});
    TCorrectionParams params;
    ASSERT_TRUE(Build(*document, params));
    const TChannelCurves& c = params.CurveList.at(0);
    if (bright) {
      // Sheet on, contrast off: the gray becomes neutral at its largest channel.
      EXPECT_EQ(c[0][140], 160);
      EXPECT_EQ(c[2][160], 160);
    } else {
      // Paint on, contrast off: the gray becomes neutral at its smallest channel.
      EXPECT_EQ(c[0][40], 40);
      EXPECT_EQ(c[2][60], 40);
    }
  }
}

TEST_F(BuildCorrectionTest, ColourGroupsMoveTowardTheCurrentColourOneAfterAnother) {
  auto document = MakeDocument(MakeFlatPicture(30, 10, {128, 128, 128}));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      SetPixel(*document->Image, x, y, {60, 90, 150});
      SetPixel(*document->Image, 10 + x, y, {160, 120, 80});
    }
  // Two colours when drawn: two groups, both corrected toward the colour of now.
  AddRegion(*document, rkColor, {0, 0, 10, 10}, RGB(255, 0, 0));
  AddRegion(*document, rkColor, {10, 0, 20, 10}, RGB(0, 0, 255));
  config.WhiteLevel = config.BlackLevel = 0;
  config.FromReferenceMode = 1;
  // The three values differ so that mixed-up channels would show. They are given here as red,
  // green, blue, while target below holds them as blue 100, green 150, red 200.
  config.CollectionRed = 200, config.CollectionGreen = 150, config.CollectionBlue = 100;
  TCorrectionParams params;
  ASSERT_TRUE(Build(*document, params));
  ASSERT_EQ(params.CurveList.size(), 2u);
  const TPointPair w = WhitePoints(true, true, document->Image->WhiteLimit, {255, 255, 255});
  const TPointPair k = BlackPoints(true, true, document->Image->BlackLimit, {0, 0, 0});
  const RGBTRIPLE target{100, 150, 200};
  TChannelCurves first, second;
  const RGBTRIPLE mean1{60, 90, 150};
  for (int c = 0; c < 3; ++c) {
    auto ch = [c](RGBTRIPLE t) { return int(c == 0 ? t.rgbtBlue : c == 1 ? t.rgbtGreen : t.rgbtRed); };
    // The curve runs through the black point, the group's mean and the white point. For blue the
    // middle point takes 60 to 100.
    ThreePointCurve({ch(k.Source), ch(k.Dest)}, {ch(mean1), ch(target)}, {ch(w.Source), ch(w.Dest)},
                    first[c]);
  }
  // The second group's mean is measured through the first group's curve, and
  // its end points are the destination points.
  const RGBTRIPLE mean2 = first.Map({160, 120, 80});
  for (int c = 0; c < 3; ++c) {
    auto ch = [c](RGBTRIPLE t) { return int(c == 0 ? t.rgbtBlue : c == 1 ? t.rgbtGreen : t.rgbtRed); };
    ThreePointCurve({ch(k.Dest), ch(k.Dest)}, {ch(mean2), ch(target)}, {ch(w.Dest), ch(w.Dest)}, second[c]);
  }
  EXPECT_EQ(params.CurveList[0], first);
  EXPECT_EQ(params.CurveList[1], second);
  // Curves holds the whole list folded into one, so a single lookup gives the same result as both
  // groups in turn.
  EXPECT_EQ(params.Curves, ComposeCurves(params.CurveList));
  // No target channel had to be clamped here, so the question of the next test must not appear.
  EXPECT_FALSE(host.Saw("ask 10"));
}

TEST_F(BuildCorrectionTest, ColourModeTowardBlackClampsTheTargetAndAsks) {
  auto document = MakeDocument(MakeFlatPicture(10, 10, {60, 90, 150}));
  AddRegion(*document, rkColor, {0, 0, 10, 10});
  config.WhiteLevel = config.BlackLevel = 0;
  config.CollectionRed = config.CollectionGreen = config.CollectionBlue = 0;
  for (const bool yes : {false, true}) {
    host.YesNoAnswers = {yes};
    TCorrectionParams params;
    // Answering no makes Build fail, so the curve is compared only in the round that answers yes.
    EXPECT_EQ(Build(*document, params), yes);
    if (yes) {
      // f = 255, so every target channel is 0 and is clamped to DB + 1.
      TCurve expected;
      // Blue 60 goes to 1, one above the black destination 0, so the middle point stays above the
      // black one.
      ThreePointCurve({0, 0}, {60, 1}, {255, 255}, expected);
      EXPECT_EQ(params.CurveList.at(0)[0], expected);
    }
  }
  EXPECT_EQ(host.Count("ask 10"), 2);
}

TEST_F(BuildCorrectionTest, GammaOneMakesNoTableAndOtherValuesDo) {
  auto document = SearchDocument();
  for (const float gamma : {1.0f, 2.0f, 0.5f}) {
    config.Gamma = gamma;
    TCorrectionParams params;
    ASSERT_TRUE(Build(*document, params));
    // A gamma of 1 would leave the values as they are, so the step is switched off instead of
    // being run with a neutral table.
    EXPECT_EQ(params.GammaOn, gamma != 1.0f);
    if (gamma != 1.0f) {
      TFactorTable expected;
      GammaFactors(expected, gamma);
      EXPECT_EQ(params.GammaTable, expected);
      // The table holds factors, so an entry above 1 raises the value it is applied to.
      EXPECT_EQ(params.GammaTable[128] > 1.0f, gamma > 1.0f);  // 2.00 brightens, 0.50 darkens
    }
  }
}

TEST_F(BuildCorrectionTest, BothReferencesAndAreasTellTheAreasPlayNoPart) {
  auto document = SearchDocument();
  AddRegion(*document, rkWhite, {0, 0, 5, 1});
  AddRegion(*document, rkBlack, {0, 19, 5, 20});
  AddArea(*document, rkInternal, {0, 0, 10, 10});
  TCorrectionParams params;
  ASSERT_TRUE(Build(*document, params));
  EXPECT_TRUE(host.Saw("information 8"));
  TCorrectionParams layer;
  layer.MaskOn = true;  // "Correct layer": the areas play no part in the search
  // Without clearing, the message of the first Build would still be found and the last check would
  // fail.
  host.Events.clear();
  ASSERT_TRUE(Build(*document, layer));
  EXPECT_FALSE(host.Saw("information 8"));
}

TEST(ReferencePointsTest, WhiteAndBlackPointsWithoutSheetAndPaint) {
  // The limit is scaled by the factors that make W neutral (100/100, 100/200,
  // 100/200) and shifted so that its brightest channel becomes 255.
  const TPointPair w = WhitePoints(true, false, {200, 210, 220}, {100, 200, 200});
  EXPECT_EQ(w.Source, (RGBTRIPLE{200, 210, 220}));
  EXPECT_EQ(w.Dest, (RGBTRIPLE{255, 160, 165}));
  // Without contrast the black goes to the smallest limit channel; the
  // destination is formed modulo 256.
  const TPointPair k = BlackPoints(false, false, {200, 200, 200}, {250, 10, 10});
  EXPECT_EQ(k.Source, (RGBTRIPLE{200, 200, 200}));
  EXPECT_EQ(k.Dest, (RGBTRIPLE{200, 144, 144}));
  // With paint on, the reference black itself is the source and all its channels go to its
  // smallest, 10, which makes it neutral without pushing it to 0.
  const TPointPair paint = BlackPoints(false, true, {0, 0, 0}, {30, 20, 10});
  EXPECT_EQ(paint.Source, (RGBTRIPLE{30, 20, 10}));
  EXPECT_EQ(paint.Dest, (RGBTRIPLE{10, 10, 10}));
}

}  // namespace
