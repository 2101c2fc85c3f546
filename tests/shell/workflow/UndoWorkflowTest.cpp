// Undo, Redo, before and after and the correction report in the real main
// window, as a user reaches them: the Edit menu's shortcuts, the tool-bar
// buttons named after the operation, the held backslash key, the report
// panel with its copy button.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <vector>

#include "core/ColourDifference.h"
#include "core/PictureCopy.h"
#include "core/UndoHistory.h"
#include "engine/CorrectionReport.h"
#include "shell/BottomPanel.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/EditCommands.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/ReportPanel.h"
#include "shell/UpdateControls.h"
#include "tests/shell/workflow/CommandLineTool.h"
#include "tests/shell/workflow/WorkflowFixture.h"

namespace {

// Drives the main window through corrections of one marked photograph and compares pictures byte
// by byte or by painted pixel. The tests open the photograph, tick or untick the new-window box,
// and run operations through the tool bar or menu. With the box unticked an operation replaces the
// document's own picture, so a state needed later is copied beforehand. Menu texts and enabled
// states are read after a call of UpdateControls, which Key makes itself. SetUp supplies the texts
// that the expected captions are built from.
const char* const kSection = "Undo and Report";

// The sizes are compared first, so memcmp never reads past the end of the smaller picture.
bool SameBytes(const TDIBImage& a, const TDIBImage& b) {
  return a.HeaderSize() == b.HeaderSize() && a.ImageSize() == b.ImageSize() &&
         std::memcmp(a.Info, b.Info, a.HeaderSize()) == 0 && std::memcmp(a.Bits, b.Bits, a.ImageSize()) == 0;
}

// The colour the window paints at a picture pixel (1:1, no scrolling).
QRgb Painted(TfrmMDIChild* window, int32_t x, int32_t y) {
  // grab() has the widget paint itself, so the colour comes from the paint code and not from the
  // document's stored picture.
  return window->viewport()->grab().toImage().pixel(x, y);
}

QRgb PixelOf(const TDIBImage& picture, int32_t x, int32_t y) {
  // A pixel takes three bytes in the order blue, green, red: x = 300 starts at byte 900 of its
  // row, and its red is byte 902.
  const uint8_t* p = picture.PictureRow(y) + 3 * x;
  return qRgb(p[2], p[1], p[0]);
}

class TUndoWorkflowTest : public TWorkflowTest {
 protected:
  // The %s takes the operation's name, so "&Undo %s" gives "&Undo Correct image" in the menu. The
  // report test relies on labels that are not set here coming out as section, # and number, as in
  // "Undo and Report#15".
  void SetUp() override {
    TWorkflowTest::SetUp();
    Texts.Set(kSection, utUndoNamed, "&Undo %s");
    Texts.Set(kSection, utRedoNamed, "&Redo %s");
    Texts.Set(kSection, utCaptionBefore, "before: %s");
    Texts.Set(kSection, utCaptionSource, "before: the source picture %s");
    Texts.Set("Bottom Toolbar", bpCorrectImage, "Correct image");
  }

  // The shortcut as the keyboard gives it to the active main window.
  void Key(QKeySequence keys) {
    Window->activateWindow();
    // Shortcuts belong to the active window, so the keys wait for the activation. A failed ASSERT
    // leaves just this helper; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    // Sent to the native window, the keys pass through Qt's shortcut matching; sent to a widget's
    // event handler they would test less.
    QTest::keySequence(Window->windowHandle(), keys);
    Window->Controls().UpdateControls();
  }
};

TEST_F(TUndoWorkflowTest, ShortcutsUndoAndRedoACorrectionInPlaceWithItsSavedState) {
  TfrmMDIChild* photo = OpenMarkedPhoto();
  ASSERT_NE(photo, nullptr);
  SetCreateNewWindow(false);
  // A copy, because the correction below replaces the picture that photo->Image() gives.
  const auto opened = CopyPicture(photo->Image());
  Window->Controls().UpdateControls();
  EXPECT_FALSE(Window->Menu().mnUndo->isEnabled());
  EXPECT_FALSE(Window->ToolBar().tbUndo->isEnabled());

  Press(Window->ToolBar().tbStart);
  // If the correction changed nothing, the comparisons after Undo and Redo would hold without
  // proving anything.
  ASSERT_FALSE(SameBytes(*opened, photo->Image()));
  const auto corrected = CopyPicture(photo->Image());
  Window->Controls().UpdateControls();
  EXPECT_TRUE(Window->ToolBar().tbUndo->isEnabled());
  EXPECT_EQ(Window->Menu().mnUndo->text(), "&Undo Correct image");
  EXPECT_EQ(Window->ToolBar().tbUndo->toolTip(), "Undo Correct image");
  EXPECT_FALSE(Window->ToolBar().tbRedo->isEnabled());

  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(SameBytes(*opened, photo->Image()));
  EXPECT_TRUE(photo->Document().Saved) << "the picture equals its file again";
  EXPECT_EQ(photo->Document().Regions.Count(), 2) << "the marks stay";
  EXPECT_EQ(Window->Menu().mnRedo->text(), "&Redo Correct image");
  // Redo has two shortcuts. The second, Ctrl+Y, needs its own Undo before it, or there would be no
  // step to redo.
  Key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  EXPECT_TRUE(SameBytes(*corrected, photo->Image()));
  EXPECT_FALSE(photo->Document().Saved);
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Key(QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_TRUE(SameBytes(*corrected, photo->Image()));
  // The tool-bar buttons do the same.
  Click(Window->ToolBar().tbUndo);
  EXPECT_TRUE(SameBytes(*opened, photo->Image()));
  Click(Window->ToolBar().tbRedo);
  EXPECT_TRUE(SameBytes(*corrected, photo->Image()));
}

TEST_F(TUndoWorkflowTest, UndoWaitsWhileAnOperationRuns) {
  TfrmMDIChild* photo = OpenMarkedPhoto();
  ASSERT_NE(photo, nullptr);
  SetCreateNewWindow(false);
  Press(Window->ToolBar().tbStart);
  const auto corrected = CopyPicture(photo->Image());
  // A second run in place: while its progress box shows, Undo is off and
  // its command does nothing.
  int looks = 0;
  QTimer watcher;
  // An interval of 0 fires each time the event loop runs, so the look happens while the operation
  // itself processes events.
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    // Ticks from before or after the run are skipped; the checks below hold just while an
    // operation is busy.
    if (!Window->Busy().Busy()) return;
    ++looks;
    Window->Controls().UpdateControls();
    EXPECT_FALSE(Window->Menu().mnUndo->isEnabled());
    EXPECT_FALSE(Window->ToolBar().tbBeforeAfter->isEnabled());
    // Called directly, because the disabled menu entry would swallow the request before the
    // command could refuse it.
    Window->Edit().Undo();
  });
  watcher.start();
  Window->Menu().mnConvertToGray->trigger();
  watcher.stop();
  // Without this the test would pass even if the watcher had never seen the operation running.
  EXPECT_GT(looks, 0);
  // The correction and the gray conversion are both in the history; an Undo let through during the
  // run would have taken a step away.
  ASSERT_EQ(photo->Document().History.UndoCount(), 2u);
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(SameBytes(*corrected, photo->Image())) << "the gray step leads back to the correction";
}

TEST_F(TUndoWorkflowTest, TheHeldBackslashShowsThePictureFromBeforeAndNothingElseChanges) {
  TfrmMDIChild* photo = OpenMarkedPhoto();
  ASSERT_NE(photo, nullptr);
  SetCreateNewWindow(false);
  const auto opened = CopyPicture(photo->Image());
  Press(Window->ToolBar().tbStart);
  const auto corrected = CopyPicture(photo->Image());
  const QString caption = photo->windowTitle();
  const int32_t zoom = photo->Zoom();
  const TPoint probe{300, 200};
  // The probe must be a pixel that the correction changed, otherwise its painted colour could not
  // tell before from after.
  ASSERT_NE(PixelOf(*opened, probe.X, probe.Y), PixelOf(*corrected, probe.X, probe.Y));

  // Press and release are sent separately, so the key counts as held for all the checks between
  // them.
  QTest::keyPress(photo->viewport(), Qt::Key_Backslash);
  EXPECT_TRUE(photo->ShowsBefore());
  EXPECT_EQ(Painted(photo, probe.X, probe.Y), PixelOf(*opened, probe.X, probe.Y));
  EXPECT_EQ(photo->windowTitle(), caption + QString::fromUtf8(" \u2013 before: Correct image"));
  EXPECT_TRUE(SameBytes(*corrected, photo->Image())) << "the document keeps its picture";
  EXPECT_EQ(photo->Zoom(), zoom);
  EXPECT_EQ(photo->Document().Regions.Count(), 2);

  QTest::keyRelease(photo->viewport(), Qt::Key_Backslash);
  EXPECT_FALSE(photo->ShowsBefore());
  EXPECT_EQ(Painted(photo, probe.X, probe.Y), PixelOf(*corrected, probe.X, probe.Y));
  EXPECT_EQ(photo->windowTitle(), caption);

  // The tool-bar toggle shows it until it is released.
  Click(Window->ToolBar().tbBeforeAfter);
  // Unlike the key, the button needs a second click to return to the present picture, and the menu
  // entry's tick follows it.
  EXPECT_TRUE(photo->ShowsBefore());
  EXPECT_TRUE(Window->Menu().mnBeforeAfter->isChecked());
  Click(Window->ToolBar().tbBeforeAfter);
  EXPECT_FALSE(photo->ShowsBefore());
}

TEST_F(TUndoWorkflowTest, AResultInANewWindowComparesWithItsSource) {
  TfrmMDIChild* photo = OpenMarkedPhoto();
  ASSERT_NE(photo, nullptr);
  SetCreateNewWindow(true);
  Press(Window->ToolBar().tbStart);
  TfrmMDIChild* result = Newest();
  // Newest gives the last window in the list, which would be the photograph itself if no result
  // window had opened.
  ASSERT_NE(result, photo);
  // Painted takes view coordinates for picture coordinates, which holds only at 1:1.
  result->SetZoom(1);
  Window->Controls().UpdateControls();
  EXPECT_FALSE(Window->Menu().mnUndo->isEnabled()) << "the new window has no step of its own";
  const TPoint probe{300, 200};
  Click(Window->ToolBar().tbBeforeAfter);
  // No copy of the source is needed: the result went to a window of its own, so photo->Image() is
  // still the uncorrected picture.
  EXPECT_EQ(Painted(result, probe.X, probe.Y), PixelOf(photo->Image(), probe.X, probe.Y));
  EXPECT_TRUE(result->windowTitle().endsWith("before: the source picture coffee-tungsten.jpg"))
      << result->windowTitle().toStdString();
  Click(Window->ToolBar().tbBeforeAfter);
  EXPECT_EQ(Painted(result, probe.X, probe.Y), PixelOf(result->Image(), probe.X, probe.Y));
}

TEST_F(TUndoWorkflowTest, TheReportPanelListsTheRegionsAndCopiesThemAsText) {
  TfrmMDIChild* photo = OpenMarkedPhoto();
  ASSERT_NE(photo, nullptr);
  SetCreateNewWindow(true);
  TReportPanel& panel = Window->Report();
  EXPECT_FALSE(panel.isVisible());
  Press(Window->ToolBar().tbStart);
  TfrmMDIChild* result = Newest();
  EXPECT_TRUE(panel.isVisible()) << "a report opens the panel";
  // One row for each marked region, in the order OpenMarkedPhoto drags them: white, then black.
  ASSERT_EQ(panel.Table->rowCount(), 2);
  EXPECT_EQ(panel.Table->item(0, 0)->text(), "Undo and Report#15");  // white
  EXPECT_EQ(panel.Table->item(1, 0)->text(), "Undo and Report#16");  // black
  // The white rim after the correction, against pure white.
  const TRgbColour after = MeanColour(result->Image(), kCupRim);
  // The expected text is worked out from the result's own pixels: the mean of each channel over
  // the rim, with one decimal.
  EXPECT_EQ(
      panel.Table->item(0, 2)->text(),
      QString("%1, %2, %3").arg(after.Red, 0, 'f', 1).arg(after.Green, 0, 'f', 1).arg(after.Blue, 0, 'f', 1));
  EXPECT_EQ(panel.Table->item(0, 3)->text(), "255, 255, 255");
  // The last column is the CIEDE2000 distance between that mean and the white target, with two
  // decimals.
  EXPECT_EQ(panel.Table->item(0, 4)->text(),
            QString::number(DeltaE2000(after, TRgbColour{255, 255, 255}), 'f', 2));

  QTest::mouseClick(panel.btCopy, Qt::LeftButton);
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  // Two lines come before the two regions, so the white region is lines[2]; its five columns are
  // parted by four tabs.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[2].startsWith("Undo and Report#15\t"));
  EXPECT_EQ(lines[2].count('\t'), 4);

  // Each window shows its own report; the source has none.
  Window->Windows().Activate(photo);
  EXPECT_EQ(panel.Table->rowCount(), 0);
  Window->Windows().Activate(result);
  EXPECT_EQ(panel.Table->rowCount(), 2);
  // Hidden by the user, it stays hidden at the next report.
  panel.toggleViewAction()->trigger();
  EXPECT_FALSE(panel.isVisible());
  Window->Windows().Activate(photo);
  // This run starts from the source window and makes another report, which must not reopen the
  // panel the user closed.
  Press(Window->ToolBar().tbStart);
  EXPECT_FALSE(panel.isVisible());
  Window->Menu().mnReport->trigger();
  EXPECT_TRUE(panel.isVisible());
}

}  // namespace
