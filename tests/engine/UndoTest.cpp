// Undo and Redo of the operations that change a document in place: the
// earlier picture comes back byte for byte and Saved with it, the budget
// drops the oldest steps, an Undo while an operation runs is refused, and a
// result in a new window keeps its source to compare with.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/OperationRunner.h"
#include "tests/engine/EngineFixtures.h"
#include "tests/engine/FakeHost.h"
#include "tests/support/Pictures.h"

namespace {

// Everything of a picture that a step must give back.
struct TPictureBytes {
  // The header bytes come first and the pixels after them, all as copies. A change of size or
  // resolution therefore counts as a difference even where the pixels agree, and the snapshot
  // stays valid when the document's picture is replaced.
  std::vector<uint8_t> Bytes;
  RGBTRIPLE White{}, Black{};
  bool Corrected = false;

  explicit TPictureBytes(const TDIBImage& picture)
      : Bytes(reinterpret_cast<const uint8_t*>(picture.Info),
              reinterpret_cast<const uint8_t*>(picture.Info) + picture.HeaderSize()),
        White(picture.WhiteLimit),
        Black(picture.BlackLimit),
        Corrected(picture.Corrected) {
    Bytes.insert(Bytes.end(), picture.Bits, picture.Bits + picture.ImageSize());
  }
  // Being defaulted, this compares a newly added field too, provided that the field's type has an
  // == of its own; otherwise the operator is deleted and the tests stop compiling.
  bool operator==(const TPictureBytes&) const = default;
};

// One row of the table below: Run carries out the operation and returns whether it succeeded, Kind
// is what the history must then report for Undo and, after an Undo, for Redo.
struct TUndoCase {
  const char* Name;
  TUndoKind Kind;
  std::function<bool(TOperationRunner&, TConfigRecord&, TDocument&)> Run;
  // True where the operation gives the document another file name, which Redo has to bring back;
  // for the other rows the name must still be "photo.png" after Redo.
  bool Renames = false;
};

// Start is not told the operation as an argument, so the configuration has to hold it before the
// call.
bool Operation(TOperationRunner& runner, TConfigRecord& config, TDocument& document, int operation) {
  config.ImageOperation = uint8_t(operation);
  return runner.Start(&document, false);
}

const TUndoCase kCases[] = {
    {"CorrectImage", TUndoKind::CorrectImage,
     [](auto& r, auto& c, auto& d) { return Operation(r, c, d, opCorrectImage); }},
    {"CorrectLayer", TUndoKind::CorrectLayer,
     [](auto& r, auto& c, auto& d) { return Operation(r, c, d, opCorrectLayer); }},
    {"ReplaceLayerColor", TUndoKind::ReplaceLayerColor,
     [](auto& r, auto& c, auto& d) { return Operation(r, c, d, opReplaceLayerColor); }},
    {"FillLayer", TUndoKind::FillLayer,
     [](auto& r, auto& c, auto& d) { return Operation(r, c, d, opFillLayer); }},
    {"TransferLayer", TUndoKind::TransferLayer,
     [](auto& r, auto& c, auto& d) { return Operation(r, c, d, opTransferLayer); }},
    {"Filter", TUndoKind::Filter, [](auto& r, auto& c, auto& d) { return Operation(r, c, d, opFilter); }},
    {"Gray", TUndoKind::ConvertToGray,
     [](auto& r, auto&, auto& d) { return r.RunOperation(&d, opConvertToGray); }},
    {"Rotate90", TUndoKind::Rotate90, [](auto& r, auto&, auto& d) { return r.RotateDocument(&d, 0); }, true},
    {"Rotate180", TUndoKind::Rotate180, [](auto& r, auto&, auto& d) { return r.RotateDocument(&d, 1); },
     true},
    {"Rotate270", TUndoKind::Rotate270, [](auto& r, auto&, auto& d) { return r.RotateDocument(&d, 2); },
     true},
    {"Resize", TUndoKind::Resize, [](auto& r, auto&, auto& d) { return r.ResizeDocument(&d, 37, 51); }, true},
    {"CutFragment", TUndoKind::CutFragment,
     [](auto& r, auto&, auto& d) {
       // Start gets no rectangle, so the selection has to be set on the document first. It lies
       // inside the 60 x 40 test picture.
       d.Selection = {5, 4, 30, 20};
       return r.Start(&d, true);
     },
     true},
};

// 2^30 bytes, against 60 x 40 x 3 = 7200 bytes of pixels in a test picture: no step is dropped
// unless a test lowers the limit itself.
constexpr uint64_t kLargeBudget = uint64_t(1) << 30;

class UndoTest : public testing::Test, protected TEngineFixture {
 protected:
  // With 0 the result replaces the picture of the document, which is what leaves a step to undo.
  // The last test switches to 1 and back.
  void SetUp() override { config.CreateNewWindow = 0; }

  // An opened picture with marks for every operation, saved as "photo.png".
  std::unique_ptr<TDocument> OpenedDocument(uint32_t seed = 3) {
    auto document = MakeDocument(MakePhotoLikePicture(60, 40, seed));
    document->Image->ComputeLimits();
    document->FileName = "photo.png";
    // Gives the tests a known start: Saved is true here, so an Undo back to this picture has to
    // make it true again.
    document->MarkSaved();
    document->History.SetBudget(budget);
    AddRegion(*document, rkWhite, {50, 0, 60, 4});
    AddRegion(*document, rkBlack, {0, 38, 3, 40});
    AddRegion(*document, rkColor, {20, 10, 26, 16}, RGB(200, 120, 90));
    return document;
  }

  // One budget for all documents of a test, which lets steps of several windows compete for it.
  // Tests change its limit through this pointer while the histories are using it.
  std::shared_ptr<TUndoBudget> budget = std::make_shared<TUndoBudget>(kLargeBudget);
};

// The bool says whether the result is saved before the Undo, so each operation runs twice.
class UndoEveryOperation : public UndoTest,
                           public testing::WithParamInterface<std::tuple<TUndoCase, bool>> {};

TEST_P(UndoEveryOperation, UndoGivesTheEarlierPictureAndRedoTheResult) {
  const auto& [operation, saveAfter] = GetParam();
  auto document = OpenedDocument();
  const TPictureBytes before(*document->Image);
  ASSERT_TRUE(operation.Run(runner, config, *document));
  const TPictureBytes after(*document->Image);
  // Without this check an operation that changed nothing would let the comparisons after Undo and
  // Redo pass for no reason.
  ASSERT_NE(before, after);
  const std::string resultName = document->FileName;
  EXPECT_EQ(document->History.UndoKind(), operation.Kind);
  EXPECT_FALSE(document->Saved);
  if (saveAfter) document->MarkSaved();  // Save image as, under the same name

  ASSERT_TRUE(runner.Undo(document.get()));
  EXPECT_EQ(TPictureBytes(*document->Image), before);
  EXPECT_EQ(document->Saved, !saveAfter);  // the file holds the result once saved
  EXPECT_EQ(document->FileName, "photo.png");
  EXPECT_FALSE(document->History.CanUndo());
  EXPECT_EQ(document->History.RedoKind(), operation.Kind);
  EXPECT_TRUE(host.Saw("history"));

  ASSERT_TRUE(runner.Redo(document.get()));
  EXPECT_EQ(TPictureBytes(*document->Image), after);
  // Saved follows the picture that was last saved. Without a save in between that is the earlier
  // one, so Redo clears the flag; with one it is the result, so Undo clears it and Redo sets it.
  EXPECT_EQ(document->Saved, saveAfter);
  EXPECT_EQ(document->FileName, operation.Renames ? resultName : std::string("photo.png"));
  EXPECT_FALSE(document->History.CanRedo());

  // And back again: the steps swap their pictures, however often.
  ASSERT_TRUE(runner.Undo(document.get()));
  EXPECT_EQ(TPictureBytes(*document->Image), before);
}

INSTANTIATE_TEST_SUITE_P(Operations, UndoEveryOperation,
                         testing::Combine(testing::ValuesIn(kCases), testing::Bool()), [](const auto& info) {
                           // The test framework wants unique names of letters, digits and
                           // underscores, so Name in the table must have no spaces. The rows give
                           // for example "Rotate90" and "Rotate90ThenSaved".
                           return std::string(std::get<0>(info.param).Name) +
                                  (std::get<1>(info.param) ? "ThenSaved" : "");
                         });

TEST_F(UndoTest, ANewResolutionIsUndoneWithTheSavedFlag) {
  auto document = OpenedDocument();
  const TPictureBytes before(*document->Image);
  BITMAPINFOHEADER& header = document->Image->Info->bmiHeader;
  // Has to come before the assignments below, because it is handed the old resolution and the old
  // Saved flag.
  document->History.RecordResolution(header.biXPelsPerMeter, header.biYPelsPerMeter, document->Saved);
  // 11811 pixels per metre are about 300 dpi and 5905 about 150; two different values also show up
  // a mix-up of the axes.
  header.biXPelsPerMeter = 11811;
  header.biYPelsPerMeter = 5905;
  document->Saved = false;
  const TPictureBytes after(*document->Image);
  ASSERT_TRUE(runner.Undo(document.get()));
  EXPECT_EQ(TPictureBytes(*document->Image), before);
  EXPECT_TRUE(document->Saved);
  EXPECT_EQ(document->History.Before().Picture, nullptr);
  ASSERT_TRUE(runner.Redo(document.get()));
  EXPECT_EQ(TPictureBytes(*document->Image), after);
  EXPECT_FALSE(document->Saved);
}

TEST_F(UndoTest, ANewStepDropsTheRedoStepsAndAFailedOperationRecordsNothing) {
  auto document = OpenedDocument();
  ASSERT_TRUE(runner.RunOperation(document.get(), opConvertToGray));
  ASSERT_TRUE(runner.RotateDocument(document.get(), 0));
  // Leaves one step on each side, the gray conversion to undo and the rotation to redo. The failed
  // operation below must leave both alone.
  ASSERT_TRUE(runner.Undo(document.get()));
  ASSERT_TRUE(document->History.CanRedo());
  // The warning about the reference colours is answered No: nothing changes.
  document->Regions.Clear();
  AddRegion(*document, rkWhite, {0, 0, 2, 2});
  AddRegion(*document, rkBlack, {2, 2, 4, 4});
  // The two reference colours end up one level apart, 200 against 199. These direct pixel changes
  // bypass the runner and so record no step.
  SetPixel(*document->Image, 0, 0, {200, 200, 200});
  SetPixel(*document->Image, 3, 3, {199, 199, 199});
  host.YesNoAnswers = {false, false};
  config.WhiteLevel = config.BlackLevel = 3;
  config.ImageOperation = opCorrectImage;
  EXPECT_FALSE(runner.Start(document.get(), false));
  EXPECT_EQ(document->History.UndoCount(), 1u);
  EXPECT_TRUE(document->History.CanRedo());
  ASSERT_TRUE(runner.ResizeDocument(document.get(), 20, 20));
  EXPECT_EQ(document->History.UndoCount(), 2u);
  EXPECT_FALSE(document->History.CanRedo());
}

TEST_F(UndoTest, WithoutABudgetNothingIsKept) {
  auto document = OpenedDocument();
  document->History.SetBudget(nullptr);
  ASSERT_TRUE(runner.RunOperation(document.get(), opConvertToGray));
  EXPECT_FALSE(document->History.CanUndo());
  // Undo with an empty history reports false; the conversion itself succeeded without a budget.
  EXPECT_FALSE(runner.Undo(document.get()));
}

TEST_F(UndoTest, TheBudgetDropsTheOldestStepsNeverTheNewest) {
  auto document = OpenedDocument();
  std::vector<TPictureBytes> states{TPictureBytes(*document->Image)};
  ASSERT_TRUE(runner.RunOperation(document.get(), opConvertToGray));
  states.emplace_back(*document->Image);
  // Room for three steps of this picture, not four.
  const uint64_t oneStep = document->History.Bytes();
  // The extra half step is slack, so that small differences in size between steps do not change
  // how many fit.
  budget->SetLimit(oneStep * 3 + oneStep / 2);
  // A half turn keeps the picture at 60 x 40, so the steps stay about equally large. With the gray
  // conversion five steps are recorded, and the two oldest must go.
  for (int turn = 0; turn < 4; ++turn) {
    ASSERT_TRUE(runner.RotateDocument(document.get(), 1));
    states.emplace_back(*document->Image);
    EXPECT_LE(budget->Used(), budget->Limit());
  }
  EXPECT_EQ(document->History.UndoCount(), 3u);
  // The three newest steps lead back through the three states before.
  for (size_t back = 1; back <= 3; ++back) {
    ASSERT_TRUE(runner.Undo(document.get()));
    // states holds six pictures: the original, the gray one and four turns. One step back is index
    // 6 - 1 - 1 = 4, three steps back index 2, the picture after the first turn.
    EXPECT_EQ(TPictureBytes(*document->Image), states[states.size() - 1 - back]) << back;
  }
  EXPECT_FALSE(runner.Undo(document.get()));
  // A smaller budget drops more, but two steps always stay.
  budget->SetLimit(1);
  // All three remaining steps are redo steps by now. One byte has room for none of them, yet the
  // minimum outweighs the limit and only one is dropped.
  EXPECT_EQ(document->History.UndoCount() + document->History.RedoCount(), TUndoHistory::kMinimumSteps);
  EXPECT_EQ(document->History.RedoCount(), 2u);  // the farthest redo step went first
}

TEST_F(UndoTest, TheOldestStepOfAllWindowsGoesFirst) {
  auto first = OpenedDocument(1);
  auto second = OpenedDocument(2);
  // The windows take turns, so the age of a step has to be compared across histories and not just
  // within one.
  for (TDocument* document : {first.get(), second.get(), first.get(), second.get(), first.get()})
    ASSERT_TRUE(runner.RotateDocument(document, 1));
  const uint64_t oneStep = second->History.Bytes() / 2;
  // Half a step less than the five in use: dropping one step is enough to fit, so exactly one may
  // disappear.
  budget->SetLimit(budget->Used() - oneStep / 2);
  // first had steps 1, 3, 5 and second 2, 4: step 1 was the oldest.
  EXPECT_EQ(first->History.UndoCount(), 2u);
  EXPECT_EQ(second->History.UndoCount(), 2u);
  // Closing a window gives its memory back.
  second.reset();
  EXPECT_EQ(budget->Used(), first->History.Bytes());
}

TEST_F(UndoTest, UndoIsRefusedWhileAnOperationRuns) {
  auto document = OpenedDocument();
  ASSERT_TRUE(runner.RunOperation(document.get(), opConvertToGray));
  const TPictureBytes gray(*document->Image);
  // The conversion above may have counted progress already, so only the steps from here on are
  // compared.
  const int stepsBefore = host.ProgressSteps;
  int refused = 0;
  host.DuringProgress = [&] {
    // Called from inside Start. It counts a progress step only if both Undo and Redo were refused
    // in it.
    refused += !runner.Undo(document.get()) && !runner.Redo(document.get());
    // The gray step exists all the while, but the history does not offer it until the operation
    // has ended.
    EXPECT_FALSE(document->History.CanUndo());
  };
  config.ImageOperation = opCorrectImage;
  ASSERT_TRUE(runner.Start(document.get(), false));
  // Rules out a run without any progress step, where the next comparison would pass as 0 == 0.
  EXPECT_GT(refused, 0);
  EXPECT_EQ(refused, host.ProgressSteps - stepsBefore);
  // Afterwards both steps are there, and the first leads to the gray picture.
  host.DuringProgress = nullptr;
  EXPECT_EQ(document->History.UndoCount(), 2u);
  ASSERT_TRUE(runner.Undo(document.get()));
  EXPECT_EQ(TPictureBytes(*document->Image), gray);
}

TEST_F(UndoTest, AResultInANewWindowKeepsItsSourceAndNoStep) {
  config.CreateNewWindow = 1;
  host.Budget = budget;
  auto document = OpenedDocument();
  const TPictureBytes source(*document->Image);
  ASSERT_TRUE(runner.RotateDocument(document.get(), 0));
  ASSERT_TRUE(host.LastNew());
  const TUndoHistory& history = host.LastNew()->History;
  // The new window starts without a step of its own; the source is there to compare with, not to
  // go back to.
  EXPECT_FALSE(history.CanUndo());
  const TBeforeView before = history.Before();
  ASSERT_TRUE(before.Picture);
  EXPECT_TRUE(before.IsSource);
  EXPECT_EQ(TPictureBytes(*before.Picture), source);
  EXPECT_FALSE(document->History.CanUndo());
  // In place afterwards, the window's own step is what "before" shows.
  config.CreateNewWindow = 0;
  // Taken before the conversion, since this rotated picture, and no longer the source, is what
  // Before has to return afterwards.
  const TPictureBytes turned(*host.LastNew()->Image);
  ASSERT_TRUE(runner.RunOperation(host.LastNew(), opConvertToGray));
  EXPECT_FALSE(host.LastNew()->History.Before().IsSource);
  EXPECT_EQ(TPictureBytes(*host.LastNew()->History.Before().Picture), turned);
}

}  // namespace
