// "Correct image" as a user makes it: the cast photograph opened from its
// JPEG file, reference white and black dragged on it, the gamma raised with
// its arrows, Start; then Repeat on another picture. The windows' pixels
// are those that tintora-cli makes of the same files with the same marks,
// parameters and answers. The engine's questions and warnings come in their
// boxes, with the busy state cleared while the user answers.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "collections/ColParam.h"
#include "collections/RealEdit.h"
#include "shell/BottomPanel.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/MainToolBar.h"
#include "shell/UpdateControls.h"
#include "tests/shell/workflow/CommandLineTool.h"
#include "tests/shell/workflow/WorkflowFixture.h"

namespace {

// The cup's rim and the dark corner of the table, in picture pixels.
constexpr TRect kCupRim{240, 28, 280, 48};
constexpr TRect kDarkCorner{10, 10, 60, 40};
constexpr TRect kCupInside{330, 60, 360, 80};

using TCorrectionWorkflowTest = TWorkflowTest;

TEST_F(TCorrectionWorkflowTest, StartAndRepeatGiveWhatTheCommandLineGives) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  TBottomPanel& panel = Window->Bottom();
  Click(panel.btWhite);
  Drag(photo, kCupRim);
  Click(panel.btBlack);
  Drag(photo, kDarkCorner);
  const TRefRegionList& marks = photo->Document().Regions;
  ASSERT_EQ(marks.Count(), 2);
  EXPECT_EQ(marks.FindKind(rkWhite)->Rect, kCupRim);
  EXPECT_EQ(marks.FindKind(rkBlack)->Rect, kDarkCorner);
  // Typed text is rewritten keystroke by keystroke; the arrows step by 0.1.
  for (int step = 0; step < 2; ++step) Click(panel.edtGamma->UpButton());
  EXPECT_EQ(panel.edtGamma->Edit()->text(), "1.20");
  EXPECT_FLOAT_EQ(Config().Gamma, 1.2f);
  // Read before Start, which sets the gamma back to 1.
  const QStringList given =
      MarkArguments(photo->Document()) + ParameterArguments(Config()) + PictureArguments(photo->Image());

  const TScriptedUser user = Press(Window->ToolBar().tbStart);
  EXPECT_EQ(user.Unexpected, 0);
  ASSERT_EQ(Window->Windows().Count(), 2);
  TfrmMDIChild* result = Newest();
  EXPECT_EQ(Window->Windows().Active(), result);
  EXPECT_TRUE(result->Image().Corrected);
  EXPECT_EQ(result->Image().WhiteLimit, (RGBTRIPLE{255, 255, 255}));
  EXPECT_EQ(result->Image().BlackLimit, (RGBTRIPLE{0, 0, 0}));
  EXPECT_FALSE(result->Document().Saved);
  EXPECT_TRUE(photo->Document().Saved) << "a new window leaves the document as it was";
  EXPECT_FALSE(photo->Image().Corrected);
  EXPECT_EQ(panel.edtGamma->Edit()->text(), "1.00");
  EXPECT_GT(MeanDifference(photo->Image(), result->Image()), 10.0) << "the cast is taken away";

  const std::string params = File("correct.params");
  ExpectCliResult("correct", given, result->Image(), params);

  // Repeat applies the saved curves and the gamma of that run to a second
  // picture, without measuring it.
  TfrmMDIChild* repeated = RepeatOnTheSecondPicture(params);
  ASSERT_NE(repeated, nullptr);
  EXPECT_TRUE(repeated->Image().Corrected);
  EXPECT_GT(MeanDifference(*ReadPictureFile(SecondCastPicture()), repeated->Image()), 10.0);
}

TEST_F(TCorrectionWorkflowTest, TheEnginesQuestionsAreAnsweredInTheirBoxes) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  // Both references measured as their mean ("mean" in the parameter window).
  Click(Window->Bottom().btParameters);
  ASSERT_TRUE(Window->Parameters().isVisible());
  for (const char* name : {"cmbWhite", "cmbBlack"}) {
    auto* level = Window->Parameters().findChild<QComboBox*>(name);
    ASSERT_NE(level, nullptr) << name;
    QTest::keyClick(level, Qt::Key_Home);
    for (int i = 0; i < 3; ++i) QTest::keyClick(level, Qt::Key_Down);
  }
  EXPECT_EQ(Config().WhiteLevel, 3);
  EXPECT_EQ(Config().BlackLevel, 3);
  // The black is marked inside the cup: nearly as bright as the rim, and the
  // two differ so little in blue that the background dialog comes too.
  Click(Window->Bottom().btWhite);
  Drag(photo, kCupRim);
  Click(Window->Bottom().btBlack);
  Drag(photo, kCupInside);
  const QStringList given = MarkArguments(photo->Document()) + ParameterArguments(Config());

  std::vector<bool> busyWhileAsked;
  TScriptedUser refusing;
  refusing.SayNo = true;
  refusing.WhileAsked = [&] { busyWhileAsked.push_back(Window->Busy().Busy()); };
  refusing = Press(Window->ToolBar().tbStart, refusing);
  EXPECT_EQ(busyWhileAsked, std::vector<bool>{false}) << "the user's turn: not busy";
  EXPECT_EQ(refusing.Boxes, QStringList{"Common#9"});
  EXPECT_EQ(refusing.BackgroundDialogs, 0);
  EXPECT_EQ(Window->Windows().Count(), 1) << "No ends the operation";
  EXPECT_FALSE(Window->Busy().Busy());
  EXPECT_TRUE(Window->isEnabled());
  QCoreApplication::processEvents();  // the enabling that the last steps asked for
  EXPECT_FALSE(Window->ToolBar().tbRepeat->isEnabled()) << "a refused run leaves nothing to repeat";

  busyWhileAsked.clear();
  TScriptedUser user;
  user.WhileAsked = refusing.WhileAsked;
  user = Press(Window->ToolBar().tbStart, user);
  EXPECT_EQ(user.Boxes, QStringList{"Common#9"});
  EXPECT_EQ(user.BackgroundDialogs, 1);
  EXPECT_EQ(busyWhileAsked, (std::vector<bool>{false, false})) << "the warning and the background dialog";
  ASSERT_EQ(Window->Windows().Count(), 2);
  const auto expected =
      CliPicture(QStringList{"correct", Arg(CastCoffee()), "OUT"} + given + ScriptedAnswerArguments(),
                 File("coffee-questions.bmp"));
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(SamePicture(*expected, Newest()->Image()));
}

TEST_F(TCorrectionWorkflowTest, ARunRefusedWithAWarningChangesNothing) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  std::vector<bool> busyWhileAsked;
  TScriptedUser user;
  user.WhileAsked = [&] { busyWhileAsked.push_back(Window->Busy().Busy()); };
  // "Fill layer" without a colour region.
  ChooseOperation(3);
  user = Press(Window->ToolBar().tbStart, user);
  // "Cut fragment" with no fragment dragged.
  Click(Window->ToolBar().tbCutFragment);
  user = Press(Window->ToolBar().tbStart, user);
  EXPECT_EQ(user.Boxes, (QStringList{"Common#11", "Common#18"}));
  EXPECT_EQ(busyWhileAsked, (std::vector<bool>{false, false})) << "the user's turn: not busy";
  EXPECT_EQ(Window->Windows().Count(), 1);
  EXPECT_TRUE(photo->Document().Saved);
  EXPECT_FALSE(Window->Busy().Busy());
  EXPECT_FALSE(Window->SavedParameters().Has(3));
}

}  // namespace
