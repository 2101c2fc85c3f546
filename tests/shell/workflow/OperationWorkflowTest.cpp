// Every other operation as a user starts it, each compared with tintora-cli
// on the same file: the layer operations and the filter (a colour region
// drawn with the collection colour selected in the palette, for some an area
// drawn with the tool bar's tools, the panel's values typed, Start, then
// Repeat on another picture), and the Image menu's rotation, grayscale
// and resizing and the fragment cut.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "collections/IntEdit.h"
#include "collections/PalettePanel.h"
#include "shell/BottomPanel.h"
#include "shell/DocumentWindows.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/ToolSelection.h"
#include "tests/shell/workflow/CommandLineTool.h"
#include "tests/shell/workflow/WorkflowFixture.h"

namespace {

// The saucer's red rim left of the cup, in picture pixels.
constexpr TRect kSaucer{90, 200, 120, 230};
// The left half of the photograph (at 1:1 a drag ends on the last row, which
// it does not take).
constexpr TRect kLeftHalf{0, 0, 300, 399};

// One row drives one run of the test below. The widgets are pointers to members because the table
// is built before a window exists; the test applies them to the panel and tool bar of its own
// window. SecondEdit and AreaTool may be null, which skips their step, but Edit is dereferenced
// unchecked and has to be set.
struct TLayerOperation {
  int Operation;
  const char* Command;
  // The edit of the panel that the row types a value into, and the value.
  TIntEdit* TBottomPanel::*Edit;
  const char* Value;
  TIntEdit* TBottomPanel::*SecondEdit;
  const char* SecondValue;
  // An area drawn with the tool bar's tool (null: none), which bounds the layer.
  QAction* TMainToolBar::*AreaTool;
};

// GoogleTest finds this through the namespace of the row's type and prints the command in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const TLayerOperation& row, std::ostream* out) { *out << row.Command; }

// The window and its helpers come from the workflow fixture, the row from GetParam(), so each row
// starts with its own fixture object.
class TLayerWorkflowTest : public TWorkflowTest, public ::testing::WithParamInterface<TLayerOperation> {};

TEST_P(TLayerWorkflowTest, StartAndRepeatGiveWhatTheCommandLineGives) {
  const TLayerOperation& row = GetParam();
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  TBottomPanel& panel = Window->Bottom();
  // This comes before any drag: choosing a layer operation also switches the mouse to drawing
  // colour regions, so the saucer can be dragged without clicking a tool first.
  ChooseOperation(row.Operation);
  EXPECT_TRUE(panel.btSelectRegions->isChecked());
  EXPECT_EQ(Window->Tools().Mode(), tmColorRegion);
  ASSERT_GE(panel.Palette->List().Count(), 3) << "the starter collection";
  SelectCollectionColour(2);
  // Index 2 is the third colour, hence the check for at least three entries. The colour is kept
  // here to be compared with the parameters and then with the target of the drawn region.
  const COLORREF selected = panel.Palette->List()[2]->Color;
  EXPECT_EQ(RGB(Config().CollectionRed, Config().CollectionGreen, Config().CollectionBlue), selected);
  Drag(photo, kSaucer);
  ASSERT_EQ(photo->Document().Regions.Count(), 1);
  const TRefRegion& region = *photo->Document().Regions[0];
  EXPECT_EQ(region.Kind, rkColor);
  EXPECT_EQ(region.Rect, kSaucer);
  EXPECT_EQ(region.TargetColor, selected);
  // The area follows the region because clicking its tool changes what the next drag draws.
  if (row.AreaTool) {
    Click(Window->ToolBar().*row.AreaTool);
    Drag(photo, kLeftHalf);
    ASSERT_EQ(photo->Document().Areas.Count(), 1);
    EXPECT_EQ(photo->Document().Areas[0]->Rect, kLeftHalf);
  }
  // The member row.Edit is looked up first, then applied to the panel; the outer star turns the
  // resulting pointer into the edit itself.
  Type(*(panel.*row.Edit), row.Value);
  if (row.SecondEdit) Type(*(panel.*row.SecondEdit), row.SecondValue);
  // Collected before Start, so the command line gets the marks and parameters that the run begins
  // with, whatever the run resets afterwards.
  const QStringList given =
      MarkArguments(photo->Document()) + ParameterArguments(Config()) + PictureArguments(photo->Image());

  const TScriptedUser user = Press(Window->ToolBar().tbStart);
  EXPECT_EQ(user.Unexpected, 0);
  // If the run was refused, the texts of the boxes that came up tell why in the failure message.
  ASSERT_EQ(Window->Windows().Count(), 2) << user.Boxes.join(" / ").toStdString();
  TfrmMDIChild* result = Newest();
  // Row 1, the layer correction, is the one operation here that marks its result as corrected; for
  // rows 2 to 5 the flag has to be false.
  EXPECT_EQ(result->Image().Corrected, row.Operation == 1);
  // Without this, a run that changed nothing could still agree with a command line that changed
  // nothing either.
  EXPECT_GT(MeanDifference(photo->Image(), result->Image()), 0.0);
  const std::string params = File(std::string(row.Command) + ".params");
  ExpectCliResult(row.Command, given, result->Image(), params);
  EXPECT_NE(RepeatOnTheSecondPicture(params), nullptr);
}

// The first number goes to ChooseOperation and has to belong to the command beside it. The values
// cover negative and positive ranges, the fill is bounded by an internal area and the transfer by
// an external one, and the filter alone types a second value.
const TLayerOperation kLayerOperations[] = {
    {1, "correct-layer", &TBottomPanel::edtLayerRange, "-10", nullptr, nullptr, nullptr},
    {2, "replace-color", &TBottomPanel::edtLayerRange, "5", nullptr, nullptr, nullptr},
    {3, "fill", &TBottomPanel::edtLayerRange, "-5", nullptr, nullptr, &TMainToolBar::tbInternalArea},
    {4, "transfer", &TBottomPanel::edtLayerRange, "20", nullptr, nullptr, &TMainToolBar::tbExternalArea},
    {5, "filter", &TBottomPanel::edtFilterRange, "30", &TBottomPanel::edtFilterPasses, "2", nullptr},
};

INSTANTIATE_TEST_SUITE_P(EachLayerOperation, TLayerWorkflowTest, ::testing::ValuesIn(kLayerOperations),
                         [](const ::testing::TestParamInfo<TLayerOperation>& info) {
                           // Test names may not contain a hyphen, so "correct-layer" becomes
                           // "correctlayer". The names must also stay distinct after that.
                           std::string name = info.param.Command;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

using TPictureWorkflowTest = TWorkflowTest;

TEST_F(TPictureWorkflowTest, RotationFromTheImageMenuTurnsAsTheCommandLineDoes) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  TMainMenu& menu = Window->Menu();
  const std::pair<QAction*, const char*> rotations[] = {
      {menu.mnRotate90, "90"}, {menu.mnRotate180, "180"}, {menu.mnRotate270, "270"}};
  for (const auto& [command, degrees] : rotations) {
    SCOPED_TRACE(degrees);
    // The result of the previous turn is the active window by now. Without going back to the
    // photograph, the 180 degree turn would start from the picture already turned by 90.
    Window->Windows().Activate(photo);
    Trigger(command);
    TfrmMDIChild* turned = Newest();
    ASSERT_NE(turned, photo);
    EXPECT_EQ(turned->Image().WhiteLimit, photo->Image().WhiteLimit) << "the limits go with the picture";
    const auto expected = CliPicture({"rotate", degrees, Arg(CastCoffee()), "OUT"},
                                     File(std::string("rotate") + degrees + ".bmp"));
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(SamePicture(*expected, turned->Image()));
  }
  // The photograph and one new window for each of the three turns.
  EXPECT_EQ(Window->Windows().Count(), 4);
}

TEST_F(TPictureWorkflowTest, GrayscaleFromTheImageMenuIsTheCommandLinesGray) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  Trigger(Window->Menu().mnConvertToGray);
  ASSERT_EQ(Window->Windows().Count(), 2);
  const auto expected = CliPicture({"gray", Arg(CastCoffee()), "OUT"}, File("gray.bmp"));
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(SamePicture(*expected, Newest()->Image()));
  // Turning a picture gray does not count as a correction, so the flag stays as it was in the
  // photograph.
  EXPECT_FALSE(Newest()->Image().Corrected);
}

TEST_F(TPictureWorkflowTest, ADraggedFragmentIsCutWithStart) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  Click(Window->ToolBar().tbCutFragment);
  ASSERT_EQ(Window->Tools().Mode(), tmCutFragment);
  // Left, top, right and bottom edges, not a size: the cut is 420 - 170 = 250 pixels wide and 215
  // - 15 = 200 high. The command line below gets the same four numbers as text, so both places
  // change together.
  const TRect fragment{170, 15, 420, 215};
  Drag(photo, fragment);
  ASSERT_EQ(photo->Document().Selection, fragment);
  Press(Window->ToolBar().tbStart);
  ASSERT_EQ(Window->Windows().Count(), 2);
  EXPECT_TRUE(photo->Document().Selection.IsEmpty()) << "the fragment selection is emptied";
  const auto expected = CliPicture({"cut", "170,15,420,215", Arg(CastCoffee()), "OUT"}, File("cut.bmp"));
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(SamePicture(*expected, Newest()->Image()));
}

TEST_F(TPictureWorkflowTest, TheImageSizeDialogResamplesAsTheCommandLineDoes) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  TScriptedUser user;
  // This step runs while the dialog is open inside Trigger. A failed ASSERT in it leaves only the
  // step, not the test.
  user.Then([](QWidget* dialog) {
    auto* width = dialog->findChild<QLineEdit*>("edtWidth");
    ASSERT_NE(width, nullptr);
    // With the old width selected, the typed digits replace it instead of being added to it.
    width->selectAll();
    // The photograph is 600 by 400, so a width of 450 gives a height of 450 * 400 / 600 = 300.
    QTest::keyClicks(width, "450");
    // "Proportions" is on: the height follows.
    EXPECT_EQ(dialog->findChild<QLineEdit*>("edtHeight")->text(), "300");
    dialog->findChild<QAbstractButton*>("btOK")->click();
  });
  user = Trigger(Window->Menu().mnImageResize, user);
  // Shows that the dialog did come; otherwise the checks inside the step would have been passed
  // over silently.
  EXPECT_EQ(user.Unused(), 0u);
  ASSERT_EQ(Window->Windows().Count(), 2);
  EXPECT_EQ(Newest()->ImageWidth(), 450);
  const auto expected = CliPicture({"resize", "450", "300", Arg(CastCoffee()), "OUT"}, File("resize.bmp"));
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(SamePicture(*expected, Newest()->Image()));
}

}  // namespace
