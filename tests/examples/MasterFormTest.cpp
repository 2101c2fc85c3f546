// "Example Master" on the live main window: how it is reached and placed,
// its buttons' enabling, saving and opening the script, the editor pausing
// the recording, and its close box.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "examples/ExampleRecorder.h"
#include "examples/MasterForm.h"
#include "shell/BottomPanel.h"
#include "shell/DocumentWindows.h"
#include "shell/ExampleMaker.h"
#include "shell/ExampleServices.h"
#include "shell/MainMenu.h"
#include "shell/UpdateControls.h"
#include "tests/examples/PlayerFixture.h"

namespace {

class TMasterFormTest : public TPlayerTest {
 protected:
  // Ends a recording while the window still exists, before the base class clears up. This also
  // covers tests that an ASSERT left in the middle of recording.
  void TearDown() override {
    Window->Examples().Maker().StopRecording();
    TPlayerTest::TearDown();
  }
  TMasterForm& Master() const { return Window->Examples().Maker().Master(); }
  std::string Path(const std::string& name) const { return TestFolder() + "/" + name; }
};

}  // namespace

TEST_F(TMasterFormTest, CtrlMShowsItAboveTheBottomPanelWhileNoPictureIsOpen) {
  TMainMenu& menu = Window->Menu();
  // The command is not listed in the Examples menu; its shortcut is the way to it that is tested
  // here.
  EXPECT_FALSE(menu.mnExamples->actions().contains(menu.mnShowMaker));
  EXPECT_EQ(menu.mnShowMaker->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
  OpenPicture();
  // The enabling is brought up to date by hand, both with the picture open and after it is closed,
  // so the checks do not depend on when the program would do it.
  Window->Controls().UpdateControls();
  EXPECT_FALSE(menu.mnShowMaker->isEnabled());
  Window->Windows().CloseAllWithoutQuestion();
  Window->Controls().UpdateControls();
  ASSERT_TRUE(menu.mnShowMaker->isEnabled());

  QTest::keyClick(Window.get(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(Master().isVisible());
  EXPECT_EQ(Master().windowTitle(), "Example Master");
  // The buttons in their order at their widths at least, each caption whole;
  // the window ends with the last of them.
  const QPushButton* order[] = {Master().btRecord, Master().btStop, Master().btContinue, Master().btPlay,
                                Master().btEdit,   Master().btOpen, Master().btSave,     Master().btSaveAs};
  // Runs parallel to the order above: both arrays must keep the same length and sequence.
  const int leastWidths[] = {48, 48, 53, 48, 48, 48, 48, 56};
  int right = 0;
  for (size_t i = 0; i < std::size(order); ++i) {
    const QPushButton& button = *order[i];
    SCOPED_TRACE(button.objectName().toStdString());
    EXPECT_EQ(button.height(), 20);
    EXPECT_GE(button.width(), leastWidths[i]);
    EXPECT_GE(button.width(), button.fontMetrics().horizontalAdvance(button.text()));
    // Right is the first column after the previous button, and neighbours may share one pixel.
    // After a button at 0 with width 48 it is 48, so the next may begin at 47.
    EXPECT_GE(button.x(), right - 1);
    right = button.geometry().right() + 1;
  }
  // The window is at least 408 wide and grows when wider captions push the last button beyond
  // that.
  EXPECT_EQ(Master().size(), QSize(std::max(408, right), 20));
  const QRect frame = Master().frameGeometry();
  const int panelTop = Window->Bottom().mapToGlobal(QPoint(0, 0)).y();
  // The right edge stands two pixels beyond the main window's width: with the main window at 100,
  // 800 wide, and a frame of 420, left is 482 and the edge 902.
  EXPECT_EQ(frame.left(), Window->frameGeometry().left() + Window->width() - frame.width() + 2);
  // Two pixels stay free between the frame and the bottom panel.
  EXPECT_EQ(frame.top(), panelTop - frame.height() - 2);
  // Only Record and Open... have something to do with an empty script.
  for (QPushButton* button : {Master().btStop, Master().btContinue, Master().btPlay, Master().btEdit,
                              Master().btSave, Master().btSaveAs})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  EXPECT_TRUE(Master().btRecord->isEnabled());
  EXPECT_TRUE(Master().btOpen->isEnabled());
}

TEST_F(TMasterFormTest, StopMakesSaveAvailableAndSaveWithoutANameAsksForOne) {
  Master().ShowMaster();
  Master().btRecord->click();
  ASSERT_TRUE(TExampleRecorder::Recording());
  // The latched button stays down when clicked again.
  Master().btRecord->click();
  EXPECT_TRUE(Master().btRecord->isChecked());
  EXPECT_TRUE(Master().btStop->isEnabled());
  EXPECT_FALSE(Master().btOpen->isEnabled());
  // One command is enough to give Save and Play something to work on.
  Script().AddDelay(500);
  Master().btStop->click();
  EXPECT_FALSE(TExampleRecorder::Recording());
  EXPECT_TRUE(Master().Modified());
  EXPECT_TRUE(Master().btSave->isEnabled());
  EXPECT_TRUE(Master().btPlay->isEnabled());
  EXPECT_EQ(Master().windowTitle(), "Example Master: Untitled");

  QStringList asked;
  // Takes the place of the file dialog and notes each call, so the test can tell that the name was
  // asked for exactly once.
  Master().ChooseSaveFile = [&](const QString& folder) {
    asked << folder;
    return QString::fromStdString(Path("mine.shw"));
  };
  Master().btSave->click();
  EXPECT_EQ(asked.size(), 1);
  EXPECT_TRUE(std::filesystem::exists(Path("mine.shw")));
  EXPECT_FALSE(Master().Modified());
  EXPECT_FALSE(Master().btSave->isEnabled());
  // The title shows the file's name without its folder.
  EXPECT_EQ(Master().windowTitle(), "Example Master: mine.shw");
}

TEST_F(TMasterFormTest, TheEditorPausesTheRecordingAndOkCountsAsAChange) {
  Master().ShowMaster();
  Master().btRecord->click();
  Script().AddDelay(500);
  // Clears the mark left by recording, so that the final check can only be met by the editor's OK.
  Master().SetModified(false);
  bool pausedMeanwhile = false;
  // Runs where the editor would be open, the only moment at which the pause can be seen; returning
  // true stands for OK.
  Master().RunEditor = [&](TShowList&) {
    // Not recording, yet recording or paused, tells a pause from a recording that was stopped.
    pausedMeanwhile = !TExampleRecorder::Recording() && Window->Examples().Maker().RecordingOrPaused();
    return true;
  };
  Master().btEdit->click();
  EXPECT_TRUE(pausedMeanwhile);
  EXPECT_TRUE(TExampleRecorder::Recording());
  EXPECT_FALSE(Window->Examples().Maker().Recorder().Paused());
  EXPECT_TRUE(Master().Modified());
}

TEST_F(TMasterFormTest, TheCloseBoxAsksAboutChangesAndEmptiesTheScript) {
  Master().ShowMaster();
  Master().btRecord->click();
  Script().AddDelay(500);
  Master().btStop->click();
  ASSERT_TRUE(Master().Modified());
  // The question about changes is answered with No, so the close goes on and the script is dropped
  // without being saved.
  EXPECT_EQ(BoxesShownBy([&] { Master().close(); }, QMessageBox::No), QStringList{"Common#45"});
  EXPECT_FALSE(Master().isVisible());
  EXPECT_TRUE(Script().IsEmpty());
  EXPECT_TRUE(Script().FileName.empty());
  EXPECT_FALSE(Master().Modified());
}

TEST_F(TMasterFormTest, OpenAsksAboutChangesAndLoadsTheChosenExample) {
  // Two delays go to the file and only one is recorded later, so the count tells which script is
  // loaded.
  Write("delay 700\ndelay 800\n");
  ASSERT_TRUE(Script().SaveToFile(Path("other.shw")));
  Script().Clear();
  Master().ShowMaster();
  Master().btRecord->click();
  Script().AddDelay(500);
  Master().btStop->click();
  Master().ChooseOpenFile = [this](const QString&) { return QString::fromStdString(Path("other.shw")); };
  EXPECT_EQ(BoxesShownBy([&] { Master().btOpen->click(); }, QMessageBox::No), QStringList{"Common#45"});
  // Two means that the file replaced the recorded script; appending to it would give three.
  EXPECT_EQ(Script().Count(), 2);
  EXPECT_FALSE(Master().Modified());
  EXPECT_EQ(Master().windowTitle(), "Example Master: other.shw");
}
