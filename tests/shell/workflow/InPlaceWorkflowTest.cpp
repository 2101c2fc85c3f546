// With "Create a new window" unticked the result takes the document's own
// picture: the marks stay, the document counts as changed, and the progress
// box offers no Cancel while pixels change in place (rotation always makes a
// new picture, so it can still be stopped, and then changes nothing).
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "collections/ColParam.h"
#include "shell/BottomPanel.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/ProgressBox.h"
#include "tests/shell/workflow/CommandLineTool.h"
#include "tests/shell/workflow/WorkflowFixture.h"

namespace {


// What the progress box showed while a command ran, looked at between the
// operation's progress steps; optionally its Cancel button is clicked.
struct TProgressLooks {
  std::vector<bool> CancelEnabled;  // one entry per look while the box was shown
  QString Caption;
  bool InputTaken = false;  // the main window or the parameter window took input at a look
};

TProgressLooks WatchProgress(TfrmMDIParent& mainWindow, bool clickCancel,
                             const std::function<void()>& command) {
  TProgressLooks looks;
  auto* box = mainWindow.findChild<TProgressBox*>("ProgressBox");
  EXPECT_NE(box, nullptr);
  if (!box) return looks;
  auto* cancel = box->findChild<QAbstractButton*>("btCancel");
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (!box->isVisible()) return;
    looks.CancelEnabled.push_back(cancel->isEnabled());
    looks.Caption = box->windowTitle();
    looks.InputTaken = looks.InputTaken || mainWindow.isEnabled() || mainWindow.Parameters().isEnabled();
    if (clickCancel) QTest::mouseClick(cancel, Qt::LeftButton);
  });
  watcher.start();
  command();
  watcher.stop();
  return looks;
}

class TInPlaceWorkflowTest : public TWorkflowTest {};

TEST_F(TInPlaceWorkflowTest, ACorrectionReplacesThePicturesPixelsAndKeepsTheMarks) {
  TfrmMDIChild* photo = OpenMarkedPhoto();
  ASSERT_NE(photo, nullptr);
  SetCreateNewWindow(false);
  const QStringList given = MarkArguments(photo->Document()) + ParameterArguments(Config());
  const std::string name = photo->Document().FileName;

  // Cancel is clicked all the time: in place it cannot stop the run.
  const TProgressLooks looks = WatchProgress(*Window, true, [&] { Press(Window->ToolBar().tbStart); });
  ASSERT_FALSE(looks.CancelEnabled.empty()) << "the progress box is shown at once with a delay of 0";
  EXPECT_EQ(looks.Caption, "Common#12");
  for (const bool enabled : looks.CancelEnabled) EXPECT_FALSE(enabled);
  EXPECT_FALSE(looks.InputTaken) << "only the progress box takes input";

  EXPECT_EQ(Window->Windows().Count(), 1);
  EXPECT_EQ(photo->Document().FileName, name);
  EXPECT_FALSE(photo->Document().Saved);
  EXPECT_TRUE(photo->Image().Corrected);
  EXPECT_EQ(photo->Document().Regions.Count(), 2) << "the marks stay";
  const auto expected =
      CliPicture(QStringList{"correct", Arg(CastCoffee()), "OUT"} + given + ScriptedAnswerArguments(),
                 File("coffee-in-place.bmp"));
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(SamePicture(*expected, photo->Image())) << "every row was corrected";
}

struct TCancelCase {
  const char* What;
  bool NewWindow;
  bool CancelEnabled;
  std::function<void(TfrmMDIParent&)> Command;
};

TEST_F(TInPlaceWorkflowTest, CancelIsOfferedOnlyWhereTheDocumentStaysAsItWas) {
  const auto start = [](TfrmMDIParent& window) { window.ToolBar().tbStart->trigger(); };
  const auto gray = [](TfrmMDIParent& window) { window.Menu().mnConvertToGray->trigger(); };
  const auto rotate = [](TfrmMDIParent& window) { window.Menu().mnRotate90->trigger(); };
  // Cancel is clicked as soon as the box shows: where it is offered the run
  // stops and leaves the document and the windows as they were.
  const TCancelCase table[] = {
      {"correct into a new window", true, true, start},
      {"correct in place", false, false, start},
      {"grayscale in place", false, false, gray},
      {"rotation in place", false, true, rotate},
  };
  TfrmMDIChild* photo = OpenMarkedPhoto();
  ASSERT_NE(photo, nullptr);
  for (const TCancelCase& row : table) {
    SCOPED_TRACE(row.What);
    SetCreateNewWindow(row.NewWindow);
    Window->Windows().Activate(photo);
    photo->Document().Saved = true;
    const TProgressLooks looks = WatchProgress(*Window, true, [&] { row.Command(*Window); });
    ASSERT_FALSE(looks.CancelEnabled.empty());
    for (const bool enabled : looks.CancelEnabled) EXPECT_EQ(enabled, row.CancelEnabled);
    EXPECT_FALSE(Window->Busy().Busy());
    EXPECT_TRUE(Window->isEnabled());
    EXPECT_EQ(Window->Windows().Count(), 1);
    EXPECT_EQ(photo->Document().Saved, row.CancelEnabled) << "a cancelled run changes nothing";
  }
  EXPECT_EQ(photo->ImageWidth(), 600);
  EXPECT_EQ(photo->Document().Regions.Count(), 2);

  // A rotation in place that runs to its end gives the document a new
  // picture under a new name, without the marks.
  WatchProgress(*Window, false, [&] { rotate(*Window); });
  EXPECT_EQ(photo->ImageWidth(), 400);
  EXPECT_EQ(photo->Document().Regions.Count(), 0);
  EXPECT_FALSE(photo->Document().Saved);
  EXPECT_EQ(photo->Document().FileName, "Common#0");
}

}  // namespace
