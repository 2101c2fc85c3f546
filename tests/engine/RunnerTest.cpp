// Start, Repeat and the document actions: where the result goes, the limits,
// Corrected and Saved, busy and progress, cancel and out of memory.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/PixelRoutines.h"
#include "engine/ColourExtraction.h"
#include "engine/OperationRunner.h"
#include "engine/RowPool.h"
#include "platform/GlobalMemory.h"
#include "tests/engine/EngineFixtures.h"
#include "tests/engine/FakeHost.h"
#include "tests/engine/ReferenceRoutines.h"
#include "tests/support/Pictures.h"

namespace {

// The runner, the recording host, the settings and the saved parameters come from TEngineFixture.
// The tests set config and host first, run one action, and then read the host's events and the
// document.
class RunnerTest : public testing::Test, protected TEngineFixture {
 protected:
  // A cast picture with a white and a black mark.
  std::unique_ptr<TDocument> MarkedDocument(uint32_t seed = 3) {
    auto document = MakeDocument(MakePhotoLikePicture(60, 40, seed));
    document->Image->ComputeLimits();
    // The marks lie in opposite corners and touch the edges of the 60 by 40 picture. They are
    // added after the limits are computed, so the limits come from the picture alone.
    AddRegion(*document, rkWhite, {50, 0, 60, 4});
    AddRegion(*document, rkBlack, {0, 38, 3, 40});
    return document;
  }
};

// A missing document is turned away before the host hears of it. An unknown operation number gets
// further: the window turns busy and must be released again, with the picture untouched.
TEST_F(RunnerTest, NoDocumentOrAnUnknownOperationDoesNothing) {
  EXPECT_FALSE(runner.Start(nullptr, false));
  EXPECT_TRUE(host.Events.empty());
  auto document = MarkedDocument();
  const auto before = CopyPicture(*document->Image);
  EXPECT_FALSE(runner.RunOperation(document.get(), 7));
  EXPECT_EQ(host.Events, (std::vector<std::string>{"busy on", "busy off"}));
  EXPECT_TRUE(SamePixels(*document->Image, *before));
  EXPECT_TRUE(document->Saved);
}

TEST_F(RunnerTest, ANewWindowGetsTheResultWithCreationLimitsAndCorrectedSet) {
  auto document = MarkedDocument();
  const auto before = CopyPicture(*document->Image);
  // Gamma differs from 1 so that the run has something to reset and GammaOn something to show.
  config.Gamma = 1.5f;
  ASSERT_TRUE(runner.Start(document.get(), false));
  ASSERT_TRUE(host.LastNew());
  const TDIBImage& result = *host.LastNew()->Image;
  EXPECT_TRUE(result.Corrected);
  // A new window starts with the full range from 0 to 255, unlike a result in place, whose limits
  // go through the curves.
  EXPECT_EQ(result.WhiteLimit, (RGBTRIPLE{255, 255, 255}));
  EXPECT_EQ(result.BlackLimit, (RGBTRIPLE{0, 0, 0}));
  // The expected picture is computed from the parameters the run saved, so this also proves that
  // they describe what was really done. It needs the copy taken before the run as its source.
  TDIBImage expected;
  expected.CreateLike(*before);
  ReferenceApplyCorrection(*before, expected, *saved.Image());
  EXPECT_TRUE(SamePixels(result, expected));
  // The document itself is untouched; gamma goes back to 1.00 but the saved
  // parameters keep the gamma they used.
  EXPECT_TRUE(SamePixels(*document->Image, *before));
  EXPECT_TRUE(document->Saved);
  EXPECT_FALSE(document->Image->Corrected);
  EXPECT_EQ(config.Gamma, 1.0f);
  EXPECT_TRUE(host.Saw("gamma reset"));
  EXPECT_TRUE(saved.Image()->GammaOn);
  EXPECT_TRUE(host.Saw("begin 12 cancellable"));
  EXPECT_FALSE(host.Busy);
}

TEST_F(RunnerTest, InPlaceTheLimitsGoThroughTheCurvesAndSavedIsCleared) {
  config.CreateNewWindow = 0;
  auto document = MarkedDocument();
  // The limits are taken before the run because it replaces them in the document.
  const RGBTRIPLE white = document->Image->WhiteLimit, black = document->Image->BlackLimit;
  ASSERT_TRUE(runner.Start(document.get(), false));
  EXPECT_FALSE(host.LastNew());
  const TChannelCurves curves = ComposeCurves(saved.Image()->CurveList);
  EXPECT_EQ(saved.Image()->Curves, curves);
  EXPECT_EQ(document->Image->WhiteLimit, curves.Map(white));
  EXPECT_EQ(document->Image->BlackLimit, curves.Map(black));
  EXPECT_TRUE(document->Image->Corrected);
  EXPECT_FALSE(document->Saved);
  EXPECT_TRUE(host.Saw("changed"));
  EXPECT_TRUE(host.Saw("begin 12"));  // in place nothing can be cancelled
}

// These operations must not claim that the picture was corrected, so its flag, its limits and the
// gamma setting stay as they were. Each pass takes a new document, since the one before was
// changed in place.
TEST_F(RunnerTest, LayerColourOperationsAndGrayPassCorrectedOn) {
  config.CreateNewWindow = 0;
  for (const int operation : {2, 3, 4, 6}) {
    auto document = MarkedDocument();
    AddRegion(*document, rkColor, {10, 10, 14, 14});
    const RGBTRIPLE white = document->Image->WhiteLimit;
    ASSERT_TRUE(runner.RunOperation(document.get(), operation)) << operation;
    EXPECT_FALSE(document->Image->Corrected);
    EXPECT_EQ(document->Image->WhiteLimit, white);
    EXPECT_FALSE(host.Saw("gamma reset"));
  }
}

// The saved copy exists although the run was cancelled: it is recorded before the pixels are done,
// so the operation can still be repeated. The step count stays at 5, which shows that no row work
// was reported after the cancel.
TEST_F(RunnerTest, CancelIntoANewWindowDropsThePictureAndKeepsTheSavedParameters) {
  auto document = MarkedDocument();
  host.CancelAtStep = 5;
  EXPECT_FALSE(runner.Start(document.get(), false));
  EXPECT_FALSE(host.LastNew());
  EXPECT_TRUE(saved.Has(0));
  EXPECT_FALSE(host.Saw("gamma reset"));
  EXPECT_FALSE(host.Busy);
  EXPECT_EQ(host.ProgressSteps, 5);
}

TEST_F(RunnerTest, NoMemoryForTheNewPictureShowsTheErrorAndChangesNothing) {
  auto document = MarkedDocument();
  // The document exists before the limit is set, so only the run meets it. A second picture needs
  // 60 * 40 * 3 = 7200 bytes for its pixels alone, well over 1000.
  platform::SetGlobalAllocLimitForTesting(1000);
  const bool done = runner.Start(document.get(), false);
  // Taken back before the checks, so that a failed one cannot leave later tests short of memory.
  platform::SetGlobalAllocLimitForTesting(0);
  EXPECT_FALSE(done);
  EXPECT_TRUE(host.Saw("error 57"));
  EXPECT_FALSE(host.LastNew());
  EXPECT_TRUE(document->Saved);
}

TEST_F(RunnerTest, ThreadsThatCannotStartEndTheOperationWithAnErrorAndChangeNothing) {
  // Large enough to be split among the engine's threads.
  // A ramp from dark to bright, its ends marked as black and white.
  auto document = MakeDocument(MakePicture(1200, 1000, [](int32_t x, int32_t) {
    // The ramp goes from 40 at the left to 219 at the right (1199 * 180 / 1200 is 179 in whole
    // numbers). The offsets of 5 and -10 keep the channels apart and still within a byte, between
    // 30 and 224.
    const uint8_t v = uint8_t(40 + x * 180 / 1200);
    return RGBTRIPLE{v, uint8_t(v + 5), uint8_t(v - 10)};
  }));
  document->Image->ComputeLimits();
  AddRegion(*document, rkWhite, {1190, 10, 1198, 14});
  AddRegion(*document, rkBlack, {1, 10, 5, 14});
  const auto before = CopyPicture(*document->Image);
  // Both ways must fail alike. The second round can use the same document and the same copy
  // because the first must not have changed it.
  for (const uint8_t newWindow : {uint8_t(1), uint8_t(0)}) {
    SCOPED_TRACE(newWindow ? "into a new window" : "in place");
    config.CreateNewWindow = newWindow;
    host.Events.clear();
    SetEngineThreads(4);  // the workers start with the next job
    FailWorkerStartsForTesting(true);
    const bool done = runner.Start(document.get(), false);
    // Switched off before the checks: an ASSERT that fails leaves the test at once and would skip
    // a later reset.
    FailWorkerStartsForTesting(false);
    EXPECT_FALSE(done);
    EXPECT_TRUE(host.Saw("error " + std::to_string(ctOperationFailed)));
    ASSERT_FALSE(host.Events.empty());
    EXPECT_EQ(host.Events.back(), "busy off");
    // Each progress dialog that was begun needs its end, on the failing path too. Counting both
    // also holds if the run failed before any dialog.
    const auto begun = std::count_if(host.Events.begin(), host.Events.end(),
                                     [](const std::string& event) { return event.starts_with("begin "); });
    EXPECT_EQ(begun, host.Count("end")) << "the progress dialog is gone";
    EXPECT_FALSE(host.LastNew());
    EXPECT_TRUE(SamePixels(*document->Image, *before));
    EXPECT_TRUE(document->Saved);
  }
  // The program goes on: with threads to be had, the same run changes the
  // picture in place.
  EXPECT_TRUE(runner.Start(document.get(), false));
  SetEngineThreads(0);
  EXPECT_FALSE(SamePixels(*document->Image, *before));
  EXPECT_FALSE(document->Saved);
}

// The second document has another size and no marks, so its correction can only come from the
// saved run. That run answered the background question, and Repeat must use the answer and not ask
// again.
TEST_F(RunnerTest, RepeatAppliesTheSavedRunToAnotherDocumentWithoutAsking) {
  auto first = MarkedDocument(3);
  host.BackgroundAnswer = TBackgroundChoice::Special;
  ASSERT_TRUE(runner.Start(first.get(), false));
  auto second = MakeDocument(MakePhotoLikePicture(30, 20, 9));
  const auto before = CopyPicture(*second->Image);
  // The first run's questions are removed, so that the checks below see only those of Repeat.
  host.Events.clear();
  ASSERT_TRUE(runner.Repeat(second.get()));
  EXPECT_TRUE(runner.RepeatMode());
  EXPECT_FALSE(host.Saw("background"));
  EXPECT_FALSE(host.Saw("ask 9"));
  TDIBImage expected;
  expected.CreateLike(*before);
  ReferenceApplyCorrection(*before, expected, *saved.Image());
  EXPECT_TRUE(SamePixels(*host.LastNew()->Image, expected));
}

// With nothing saved, Repeat has to measure the document itself, and it leaves a saved copy that
// the next Repeat can use.
TEST_F(RunnerTest, RepeatWithoutASavedCopyRunsAsStart) {
  auto document = MarkedDocument();
  ASSERT_FALSE(runner.CanRepeat(0));
  ASSERT_TRUE(runner.Repeat(document.get()));
  EXPECT_TRUE(runner.CanRepeat(0));
}

// A turned picture no longer matches the file or the marks it came from: the name becomes
// "Untitled0", the regions go and Saved is cleared. Corrected survives, since a turn changes no
// colours. The width becomes 40, the old height.
TEST_F(RunnerTest, RotationInPlaceReplacesThePictureUnderANewName) {
  config.CreateNewWindow = 0;
  auto document = MarkedDocument();
  document->Image->Corrected = true;
  const auto before = CopyPicture(*document->Image);
  ASSERT_TRUE(runner.RotateDocument(document.get(), 0));
  EXPECT_EQ(document->ImageWidth(), 40);
  EXPECT_EQ(document->FileName, "Untitled0");
  EXPECT_TRUE(document->Regions.IsEmpty());
  EXPECT_FALSE(document->Saved);
  EXPECT_TRUE(document->Image->Corrected);
  EXPECT_EQ(document->Image->WhiteLimit, (RGBTRIPLE{255, 255, 255}));
  // The same turn made directly on the copy, without the runner, gives the pixels to compare with.
  std::unique_ptr<TDIBImage> expected;
  ASSERT_EQ(Rotate(*before, expected, 0, nullptr), prOk);
  EXPECT_TRUE(SamePixels(*document->Image, *expected));
  EXPECT_TRUE(host.Saw("replaced"));
  EXPECT_TRUE(host.Saw("begin 21 cancellable"));
}

// Goes through both ways a result is delivered. The first three actions run with the setting the
// fixture starts with, so they open new windows and leave the document for the next one.
TEST_F(RunnerTest, ResultsKeepTheMetadataOfTheDocumentTheyCameFrom) {
  const TPictureMetadata metadata(std::vector<uint8_t>{'T', 'M', 'D', '1', 7});
  auto document = MarkedDocument();
  document->Metadata = metadata;
  // In new windows: a correction, a turn and a resized copy.
  ASSERT_TRUE(runner.Start(document.get(), false));
  ASSERT_TRUE(runner.RotateDocument(document.get(), 0));
  ASSERT_TRUE(runner.ResizeDocument(document.get(), 30, 20));
  ASSERT_EQ(host.NewDocuments.size(), 3u);
  for (const auto& result : host.NewDocuments) EXPECT_EQ(result->Metadata.Packed(), metadata.Packed());
  // In place the document keeps its own.
  config.CreateNewWindow = 0;
  ASSERT_TRUE(runner.RotateDocument(document.get(), 1));
  EXPECT_EQ(document->Metadata.Packed(), metadata.Packed());
}

// The selection is half open: from 5 to 25 and from 6 to 16 gives 20 by 10 pixels, and pixel 0, 0
// of the cut is 5, 6 of the document. The selection is used up by the cut while the document's
// regions stay.
TEST_F(RunnerTest, CutFragmentNeedsASelectionAndMakesAnUncorrectedPicture) {
  auto document = MarkedDocument();
  document->Image->Corrected = true;
  EXPECT_FALSE(runner.CutFragment(document.get()));
  EXPECT_TRUE(host.Saw("warning 18"));
  EXPECT_FALSE(host.Busy);  // the warning does not leave the window busy
  document->Selection = {5, 6, 25, 16};
  const RGBTRIPLE white = document->Image->WhiteLimit;
  ASSERT_TRUE(runner.CutFragment(document.get()));
  const TDIBImage& cut = *host.LastNew()->Image;
  EXPECT_EQ(cut.Width(), 20);
  EXPECT_EQ(cut.Height(), 10);
  EXPECT_FALSE(cut.Corrected);
  EXPECT_EQ(cut.WhiteLimit, white);  // a new window takes over the limits
  EXPECT_EQ(PixelAt(cut, 0, 0), PixelAt(*document->Image, 5, 6));
  EXPECT_TRUE(document->Selection.IsEmpty());
  EXPECT_FALSE(document->Regions.IsEmpty());
}

// The same document is used twice: after the cancelled attempt it must still be 60 wide and fit
// for the second, which succeeds. Setting CancelAtStep to 0 lets that one run through.
TEST_F(RunnerTest, ResizeKeepsCorrectedAndCancelKeepsTheDocument) {
  config.CreateNewWindow = 0;
  auto document = MarkedDocument();
  document->Image->Corrected = true;
  host.CancelAtStep = 2;
  EXPECT_FALSE(runner.ResizeDocument(document.get(), 30, 20));
  EXPECT_EQ(document->ImageWidth(), 60);
  host.CancelAtStep = 0;
  ASSERT_TRUE(runner.ResizeDocument(document.get(), 30, 20));
  EXPECT_EQ(document->ImageWidth(), 30);
  EXPECT_TRUE(document->Image->Corrected);
  EXPECT_TRUE(host.Saw("begin 22 cancellable"));
}

// With two passes the stages are mask, filter, mask, filter. Once the first filter stage has
// written into the picture a cancel would leave it half done, so the second mask stage is begun
// without the cancel option.
TEST_F(RunnerTest, FilterInPlaceMayStopOnlyWhileItsFirstMaskIsBuilt) {
  config.CreateNewWindow = 0;
  config.FilterPasses = 2;
  auto document = MarkedDocument();
  AddRegion(*document, rkColor, {10, 10, 12, 12});
  ASSERT_TRUE(runner.RunOperation(document.get(), 5));
  // The first event is left out and the next five are compared, which covers both passes and the
  // one end they share.
  const std::vector<std::string> stages(host.Events.begin() + 1, host.Events.begin() + 6);
  EXPECT_EQ(stages,
            (std::vector<std::string>{"begin 17 cancellable", "begin 12", "begin 17", "begin 12", "end"}));
}

// Neither a missing document nor a region that is merely present gives a colour; the region has to
// be made active. It covers exactly the four repainted pixels, so the result is their colour with
// nothing of the background mixed in.
TEST_F(RunnerTest, ExtractingAColourNeedsAnActiveRegion) {
  EXPECT_FALSE(ExtractNewColour(nullptr));
  auto document = MakeDocument(MakeFlatPicture(10, 10, {10, 20, 30}));
  for (int x = 0; x < 4; ++x) SetPixel(*document->Image, x, 0, {200, 100, 50});
  TRefRegion& region = AddRegion(*document, rkColor, {0, 0, 4, 1});
  EXPECT_FALSE(ExtractNewColour(document.get()));
  document->Regions.SetActive(&region);
  EXPECT_EQ(ExtractNewColour(document.get()), (RGBTRIPLE{200, 100, 50}));
}

}  // namespace
