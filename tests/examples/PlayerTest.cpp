// The player on the live main window: scripted examples click the real
// controls, drag marks in real pictures, open pop-up menus and lists, move
// windows; the user's input is filtered while they play.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "collections/ColParam.h"
#include "collections/GammaPanel.h"
#include "collections/PalettePanel.h"
#include "document/MDIChild.h"
#include "examples/BreakExampleForm.h"
#include "examples/ExampleScreen.h"
#include "examples/InitialState.h"
#include "examples/NoteWindow.h"
#include "examples/PlayShow.h"
#include "examples/SelectLanguageForm.h"
#include "panorama/PanoramaCanvas.h"
#include "panorama/PanoramaForm.h"
#include "panorama/PanoramaLocation.h"
#include "shell/BottomPanel.h"
#include "shell/BuiltInExamples.h"
#include "shell/BusyController.h"
#include "shell/CollectionCommands.h"
#include "shell/DocumentWindows.h"
#include "shell/ExamplePanoramaTarget.h"
#include "shell/ExampleServices.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/PanoramaCommand.h"
#include "shell/ReportPanel.h"
#include "tests/examples/PlayerFixture.h"

namespace {

// The text form of a point in a mouse command: x, a space, y.
std::string Point(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

// A click on a control target at a client point.
std::string ClickOn(const char* target, QPoint client) {
  // Both commands carry the same point, so the cursor is in place before the click. ClickOn adds
  // no delay, so it causes no call of OnWait; tests that count waits rely on this.
  const std::string at = std::string(target) + " " + Point(client);
  return "mouse MOUSEMOVE " + at + " scale 1 1\nmouse LBUTTONCLICK " + at + " scale 1 1\n";
}

}  // namespace

TEST_F(TPlayerTest, AClickOnTheStartButtonStartsTheOperation) {
  QSignalSpy started(Window->ToolBar().tbStart, &QAction::triggered);
  Write("initial-state empty\nopen \"" + Picture("start.png", 60, 40) + "\"\n" + ClickOn("snStart", {8, 8}));
  ASSERT_TRUE(Play());
  EXPECT_FALSE(Interrupted);
  EXPECT_EQ(started.count(), 1);
  // The cursor stays where the click was.
  EXPECT_EQ(QCursor::pos(), At(Window->ToolBar().ButtonOf(Window->ToolBar().tbStart), {8, 8}));
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tintora 3.89"));
}

namespace {

// Presses at one picture point and releases at another, as the recorder
// writes a drag.
std::string DragIn(int document, QPoint from, QPoint to) {
  // The order matters: the button goes down at the first point and comes up only after the move to
  // the second. The closing delay gives each drag one blocking wait, so OnWait runs once right
  // after the mark is made.
  const std::string doc = " doc " + std::to_string(document) + "\n";
  return "mouse MOUSEMOVE snChildImage " + Point(from) + doc + "mouse LBUTTONDOWN snChildImage " +
         Point(from) + doc + "mouse MOUSEMOVE snChildImage " + Point(to) + doc +
         "mouse LBUTTONUP snChildImage " + Point(to) + doc + "delay 1000\n";
}

// What a user's drag from one picture point to another does in a window.
void UserDrag(TfrmMDIChild* window, QPoint from, QPoint to) {
  // The script names picture pixels, but Qt's mouse events need view coordinates. MapToView does
  // the conversion for this window's present zoom and scrolling.
  const auto view = [window](QPoint image) {
    const TPoint at = window->MapToView({image.x(), image.y()});
    return QPoint(at.X, at.Y);
  };
  QTest::mousePress(window->viewport(), Qt::LeftButton, {}, view(from));
  QTest::mouseMove(window->viewport(), view(to));
  QTest::mouseRelease(window->viewport(), Qt::LeftButton, {}, view(to));
}

}  // namespace

TEST_F(TPlayerTest, ADragInThePictureMarksAsTheUsersDragDoes) {
  const std::string picture = Picture("drag.png", 120, 90);
  // The same file is opened twice to get two like windows. The example drags only in document 1,
  // which leaves document 0 unmarked for the user's drag; the white tool chosen by the example is
  // still chosen then.
  Write("initial-state empty\nopen \"" + picture + "\"\nopen \"" + picture + "\"\n" +
        ClickOn("snWhite", {6, 6}) + DragIn(1, {10, 8}, {50, 40}));
  ASSERT_TRUE(Play());
  ASSERT_FALSE(Interrupted);
  const std::vector<TfrmMDIChild*> windows = Window->Windows().Windows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0]->Document().DocumentNumber, 0);
  EXPECT_EQ(windows[1]->Document().DocumentNumber, 1);
  // The same two points as in the script, now as plain Qt mouse events. Comparing the two
  // rectangles shows whether the player's way to the picture gives the same result as the user's.
  UserDrag(windows[0], {10, 8}, {50, 40});
  const TRefRegionList& played = windows[1]->Document().Regions;
  const TRefRegionList& dragged = windows[0]->Document().Regions;
  ASSERT_EQ(played.Count(), 1);
  ASSERT_EQ(dragged.Count(), 1);
  EXPECT_EQ(played[0]->Kind, rkWhite);
  EXPECT_EQ(played[0]->Rect, dragged[0]->Rect);
  EXPECT_EQ(played[0]->Rect, (TRect{10, 8, 50, 40}));
}

TEST_F(TPlayerTest, AClickIntoAnInactiveWindowMakesItTheActiveOne) {
  const std::string picture = Picture("inactive.png", 120, 90);
  // The document opened last is number 1, while the click names number 0. The check at the end
  // therefore asks for the window that was opened first.
  Write("initial-state empty\nopen \"" + picture + "\"\nopen \"" + picture +
        "\"\nmouse MOUSEMOVE snChildImage 20 20 doc 0\nmouse LBUTTONCLICK snChildImage 20 20 doc 0\n");
  ASSERT_TRUE(Play());
  ASSERT_FALSE(Interrupted);
  ASSERT_NE(Window->Windows().Active(), nullptr);
  EXPECT_EQ(Window->Windows().Active()->Document().DocumentNumber, 0);
}

TEST_F(TPlayerTest, AClickIntoTheParametersWindowOverAPictureGoesToTheParametersWindow) {
  TColCorParam& parameters = Window->Parameters();
  auto* whiteHues = parameters.findChild<QCheckBox*>(QStringLiteral("chbWhiteHues"));
  ASSERT_NE(whiteHues, nullptr);
  // Shown for a moment only to measure it: the distance between the frame and the client area is
  // read from the live window.
  parameters.show();
  // The checkbox centre counted from the corner of the window's frame, not of its client area:
  // mapTo gives the client point, and the difference of the two corners adds the border and
  // caption. The snDialog commands below use this point.
  const QPoint box = whiteHues->mapTo(&parameters, whiteHues->rect().center()) +
                     (parameters.geometry().topLeft() - parameters.frameGeometry().topLeft());
  parameters.hide();
  const bool before = whiteHues->isChecked();
  // A picture under the window, the white tool chosen: a click that went
  // through would mark the picture. The parameters window does not take the
  // focus when it shows, and is meant all the same.
  Write("initial-state empty\nopen \"" + Picture("under.png", 600, 400) + "\"\n" +
        ClickOn("snWhite", {6, 6}) + ClickOn("snParameters", {8, 8}) +
        "delay 300\nmouse MOUSEMOVE snDialog " + Point(box) +
        " doc 0 scale 0 0\nmouse LBUTTONCLICK snDialog " + Point(box) + " doc 0 scale 0 0\n");
  // Once it shows, the window goes over the picture, its checkbox too.
  OnWait = [&](int) {
    TfrmMDIChild* picture = Window->Windows().Windows().front();
    // move() places the corner of the frame, so taking off box puts the checkbox itself at the
    // wanted spot. That spot is view point (10, 10) plus (0, 20), which is (10, 30) in the
    // picture's viewport.
    parameters.move(picture->viewport()->mapToGlobal(QPoint(10, 10)) - box + QPoint(0, 20));
  };
  ASSERT_TRUE(Play());
  ASSERT_FALSE(Interrupted);
  TfrmMDIChild* picture = Window->Windows().Windows().front();
  const QRect view(picture->viewport()->mapToGlobal(QPoint(0, 0)), picture->viewport()->size());
  // Checks the premise first: if the checkbox did not lie over the picture, finding no mark in the
  // picture would prove nothing.
  ASSERT_TRUE(view.contains(parameters.frameGeometry().topLeft() + box));
  EXPECT_NE(whiteHues->isChecked(), before);
  EXPECT_EQ(picture->Document().Regions.Count(), 0) << "the click went through to the picture";
  parameters.hide();
}

TEST_F(TPlayerTest, ACorrectionInAnExampleFillsTheReportPanelWithoutOpeningIt) {
  Write("initial-state empty\nopen \"" + Picture("report.png", 120, 90) + "\"\n" +
        ClickOn("snWhite", {6, 6}) + DragIn(0, {10, 8}, {50, 40}) + ClickOn("snStart", {8, 8}) +
        "delay 1000\n");
  // The picture may ask the background question: the usual correction. The
  // player goes on while the question is up (no operation is busy then); the
  // delay after Start is the user's time to answer it, so that the
  // correction runs while the example still plays, as it does in real time.
  OnWait = [](int) {
    // This runs in the wait after the drag as well; no dialog is open then, so it returns at once.
    // In the wait after Start it pumps events until the question has been answered.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 30000))
        << "the question was never answered";
  };
  // Only the dialog with the usual-correction button is accepted. Another modal dialog is
  // rejected, so that it cannot block the playback.
  ASSERT_TRUE(Play(TPlayCaller::PlayerDialog, [](QWidget* modal) {
    if (auto* usual = modal->findChild<QPushButton*>(QStringLiteral("btUsual")))
      usual->click();
    else
      static_cast<QDialog*>(modal)->reject();
  }));
  ASSERT_FALSE(Interrupted);
  // The example opens one picture after closing what was there, so the second window is the result
  // of the operation.
  ASSERT_EQ(Window->Windows().Windows().size(), 2u);
  auto* report = Window->findChild<TReportPanel*>();
  ASSERT_NE(report, nullptr);
  EXPECT_FALSE(report->isVisible());
  EXPECT_GT(report->Table->rowCount(), 0);
}

TEST_F(TPlayerTest, ARightClickOpensTheContextMenuAndARelativeClickChoosesInIt) {
  const std::string picture = Picture("menu.png", 120, 90);
  // Where "Delete all regions" lies in the menu opened at a point.
  TfrmMDIChild* probe = OpenPicture("/pictures/probe.bmp", 40, 30);
  // The probe's menu stands in for the menu of the picture in the example, which does not exist
  // yet. The probe itself is closed by the example's empty initial state.
  TChildContextMenu& menu = probe->ContextMenu();
  menu.popup(QPoint(100, 100));
  // actionGeometry counts from the menu's own corner, and the menu opens with that corner at the
  // clicked point. The same offset therefore works as a relative point after the right click,
  // wherever the menu opens.
  const QPoint item = menu.actionGeometry(menu.mnDeleteAllRegions).center();
  menu.hide();
  Write("initial-state empty\nopen \"" + picture + "\"\n" + ClickOn("snWhite", {6, 6}) +
        DragIn(0, {10, 8}, {50, 40}) +
        "mouse MOUSEMOVE snChildImage 70 60 doc 0\n"
        "mouse RBUTTONCLICK snChildImage 70 60 doc 0\n"
        "mouse MOUSEMOVE snRelative " +
        Point(item) + " doc 0 scale 1 1\ndelay 1000\nmouse LBUTTONCLICK snRelative " + Point(item) +
        " doc 0 scale 1 1\ndelay 1000\n");
  std::vector<int> regionsAtWaits;
  OnWait = [&](int) {
    // Called once for each of the three delays: after the drag, after the move onto the menu entry
    // and after the click on it. With one picture open, back() is that picture.
    regionsAtWaits.push_back(Window->Windows().Windows().back()->Document().Regions.Count());
  };
  ASSERT_TRUE(Play());
  ASSERT_FALSE(Interrupted);
  // The mark was there until the menu's command deleted it.
  EXPECT_EQ(regionsAtWaits, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(TPlayerTest, AChoiceInTheImageOperationListWorksAsTheUsersChoice) {
  QComboBox* list = Window->Bottom().cmbImageOperation;
  // Where the third entry lies while the list is dropped down from the first.
  list->setCurrentIndex(0);
  // The list has to be open to be measured, as the place of its rows depends on the entry it is
  // dropped down from. That is why the current entry is set before this.
  list->showPopup();
  const QRect row = list->view()->visualRect(list->model()->index(2, 0));
  // The entry's centre in the coordinates of the closed list box. It may lie outside the box; the
  // player turns it back into a screen point, and there the open list takes the click.
  const QPoint entry = list->mapFromGlobal(list->view()->viewport()->mapToGlobal(row.center()));
  list->hidePopup();
  // The first click opens the list and the second one chooses in it. The delay between them leaves
  // the list open, as a user would.
  Write("initial-state empty\n" + ClickOn("snImageOperation", {10, 6}) + "delay 1000\n" +
        ClickOn("snImageOperation", entry) + "delay 1000\n");
  ASSERT_TRUE(Play());
  // The choice has to arrive in the control and in the settings, and the list has to be closed
  // again.
  EXPECT_EQ(list->currentIndex(), 2);
  EXPECT_EQ(Config().ImageOperation, 2);
  EXPECT_FALSE(list->view()->isVisible());
}

TEST_F(TPlayerTest, AWindowDraggedByItsCaptionFollowsTheCursor) {
  // A first playback only opens the picture, to learn where its window is placed. The second one
  // opens it again from the same empty state, so the positions measured in between still hold.
  Write("initial-state empty\nopen \"" + Picture("move.png", 120, 90) + "\"\n");
  ASSERT_TRUE(Play());
  TfrmMDIChild* window = Window->Windows().Active();
  ASSERT_NE(window, nullptr);
  const QPoint before = window->SubWindow()->pos();
  const QRect frame = TExampleScreen::FrameOnScreen(*window);
  // The same point as snChildTopLeft 40 8 in the script: 40 pixels in and 8 down from the frame's
  // corner, which is on the caption.
  const QPoint grab = frame.topLeft() + QPoint(40, 8);
  const QPoint drop = grab + QPoint(130, 70);
  // snTopLeft counts from the corner of the main window's frame, so the drop point is written as
  // its distance from there.
  const QPoint mainCorner = Window->frameGeometry().topLeft();
  Write(
      "initial-state empty\nopen \"move.png\"\nmouse MOUSEMOVE snChildTopLeft 40 8 doc 0 scale 1 1\n"
      "mouse MOVEWINDOW snTopLeft " +
      Point(drop - mainCorner) + " doc 0 scale 1 1\n");
  ASSERT_TRUE(Play());
  // Fetched again, because the second playback closed the window that the old pointer names.
  window = Window->Windows().Active();
  // The window moves by as much as the cursor does: from grab to drop is (130, 70), so its
  // position grows by the same amount.
  EXPECT_EQ(window->SubWindow()->pos(), before + QPoint(130, 70));
  EXPECT_EQ(QCursor::pos(), drop);
}

TEST_F(TPlayerTest, TheUsersClicksAreSwallowedWhileThePlayersOwnAct) {
  QSignalSpy started(Window->ToolBar().tbStart, &QAction::triggered);
  QToolButton* start = Window->ToolBar().ButtonOf(Window->ToolBar().tbStart);
  Write("initial-state empty\nopen \"" + Picture("click.png", 60, 40) + "\"\ndelay 777\n" +
        ClickOn("snStart", {8, 8}));
  // With -1 as the start value, a wait that never came cannot be taken for a wait in which no
  // click got through.
  int clicksDuringWait = -1;
  // OnWait runs inside the player's blocking wait, so the click below reaches the window in the
  // middle of the example. The odd length 777 tells this wait from others.
  OnWait = [&](int milliseconds) {
    if (milliseconds != 777) return;
    QTest::mouseClick(start, Qt::LeftButton);
    clicksDuringWait = int(started.count());
  };
  ASSERT_TRUE(Play());
  EXPECT_EQ(clicksDuringWait, 0);
  EXPECT_EQ(Beeps, 2);  // the press and the release
  // The one trigger comes from the example's own click, which passes the filter that held back the
  // user's.
  EXPECT_EQ(started.count(), 1);
  // After the example the user's clicks act again.
  QTest::mouseClick(start, Qt::LeftButton);
  EXPECT_EQ(started.count(), 2);
}

TEST_F(TPlayerTest, PageUpAndPageDownChangeTheSpeedWithinOneToTwenty) {
  // The three delay lengths serve as step numbers for OnWait below.
  Write("initial-state empty\ndelay 1\ndelay 2\ndelay 3\n");
  std::vector<std::pair<int, int>> speedAndBeeps;
  // Step 1 presses PageUp at speed 20: it stays 20, with beep 1. Step 2 sets the speed to 1 and
  // presses PageDown: it stays 1, with beep 2. Step 3 presses PageDown again for beep 3, and the
  // letter key after it gives beep 4.
  OnWait = [&](int milliseconds) {
    const Qt::Key key = milliseconds == 1 ? Qt::Key_PageUp : Qt::Key_PageDown;
    if (milliseconds == 2) Player().SetSpeed(1);
    QTest::keyClick(Window.get(), key);
    speedAndBeeps.emplace_back(Player().Speed(), Beeps);
    // Any other key is refused too.
    if (milliseconds == 3) QTest::keyClick(Window.get(), Qt::Key_A);
  };
  Local().PlaySpeed = 20;
  ASSERT_TRUE(Play());
  EXPECT_EQ(speedAndBeeps, (std::vector<std::pair<int, int>>{{20, 1}, {1, 2}, {1, 3}}));
  EXPECT_EQ(Beeps, 4);
  // The speed set while playing is the one left in the settings; it does not fall back to the 20
  // the example started with.
  EXPECT_EQ(Local().PlaySpeed, 1);
}

TEST_F(TPlayerTest, PointsBeyondTheWindowOrTheScreenArePlayedInside) {
  // An x of 100000 is far beyond the window, while a y of 5 is inside it. Only the coordinate that
  // is out of range is replaced, by the middle of the frame's width.
  Write("initial-state empty\nopen \"" + Picture("edge.png", 120, 90) + "\"\n" +
        "mouse MOUSEMOVE snChildTopLeft 100000 5 doc 0 scale 0 0\n");
  ASSERT_TRUE(Play());
  TfrmMDIChild* window = Window->Windows().Active();
  const QRect frame = TExampleScreen::FrameOnScreen(*window);
  EXPECT_EQ(QCursor::pos(), QPoint(frame.left() + frame.width() / 2, frame.top() + 5));
  const QRect screen = Window->screen()->geometry();
  Write("initial-state empty\nmouse MOUSEMOVE snTopLeft -5000 99999 scale 0 0\n");
  ASSERT_TRUE(Play());
  // Beyond the screen the nearest edge is used instead of the middle. QRect::bottom() is the last
  // row that belongs to the screen, 799 for 800 rows from 0, so the cursor stays on a real pixel.
  EXPECT_EQ(QCursor::pos(), QPoint(screen.left(), screen.bottom()));
}

TEST_F(TPlayerTest, EscAsksAndContinueGoesOnWhileBreakStops) {
  QSignalSpy started(Window->ToolBar().tbStart, &QAction::triggered);
  // Both answers run through the same script. With Continue the click on Start after the wait is
  // still played; with Break it is never reached.
  for (const bool carryOn : {true, false}) {
    SCOPED_TRACE(carryOn);
    started.clear();
    Write("initial-state empty\nopen \"" + Picture("esc.png", 60, 40) + "\"\ndelay 555\n" +
          ClickOn("snStart", {8, 8}));
    OnWait = [&](int milliseconds) {
      if (milliseconds == 555) QTest::keyClick(Window.get(), Qt::Key_Escape);
    };
    QStringList questions;
    // Play holds in both rounds, as a playback that was broken off has started and ended too.
    // Interrupted tells the two apart.
    ASSERT_TRUE(Play(TPlayCaller::MainWindow, [&](QWidget* modal) {
      auto* form = qobject_cast<TBreakExampleForm*>(modal);
      ASSERT_NE(form, nullptr);
      questions << form->findChild<QLabel*>("lbQuestion")->text();
      (carryOn ? form->btContinue : form->btBreak)->click();
    }));
    // The list holds one entry, so the question came exactly once. A text that the test has not
    // set reads as its section and number, here number 80 of Common.
    EXPECT_EQ(questions, QStringList{QStringLiteral("Common#80")});
    EXPECT_EQ(Interrupted, !carryOn);
    EXPECT_EQ(started.count(), carryOn ? 1 : 0);
    // The end message only for an example that played to its end.
    EXPECT_EQ(Boxes, carryOn ? QStringList{QStringLiteral("Common#54")} : QStringList{});
    Boxes.clear();
  }
}

TEST_F(TPlayerTest, TheEndMessageIsForTheExamplesMenuOnly) {
  // The script is the same for the three callers, so a difference in the boxes can only come from
  // the caller.
  for (const TPlayCaller caller : {TPlayCaller::MainWindow, TPlayCaller::PlayerDialog, TPlayCaller::Master}) {
    Write("initial-state empty\ndelay 10\n");
    Boxes.clear();
    ASSERT_TRUE(Play(caller));
    EXPECT_EQ(Boxes,
              caller == TPlayCaller::MainWindow ? QStringList{QStringLiteral("Common#54")} : QStringList{});
  }
}

TEST_F(TPlayerTest, ACommandForAnImageWindowThatIsNotOpenStopsThePlayback) {
  QSignalSpy started(Window->ToolBar().tbStart, &QAction::triggered);
  // Setting this text makes the number filled in visible: %d becomes 3, the document the command
  // asked for.
  Texts.Set("Play Example Dialog", 12, "No window %d");
  // Only document 0 is open, and the move asks for document 3. The click on Start comes after it,
  // to show that the rest of the script is dropped.
  Write("initial-state empty\nopen \"" + Picture("one.png", 60, 40) + "\"\n" +
        "mouse MOUSEMOVE snChildImage 5 5 doc 3\n" + ClickOn("snStart", {8, 8}));
  ASSERT_TRUE(Play(TPlayCaller::MainWindow));
  EXPECT_TRUE(Interrupted);
  // Exactly one box: the failure is reported, and the end message that this caller gets after a
  // full playback does not follow.
  EXPECT_EQ(Boxes, QStringList{QStringLiteral("No window 3")});
  EXPECT_EQ(started.count(), 0);
}

TEST_F(TPlayerTest, APanoramaCommandWithoutThePanoramaWindowStopsThePlayback) {
  Write("initial-state empty\nmouse MOUSEMOVE snPanorama 5 5\n");
  ASSERT_TRUE(Play());
  EXPECT_TRUE(Interrupted);
  EXPECT_EQ(Boxes, QStringList{QStringLiteral("Play Example Dialog#13")});
}

TEST_F(TPlayerTest, SeveralLanguagesAreChosenFromBeforeItPlays) {
  // The program's language (English) is not among them: the one chosen last is preselected.
  Write(
      "language \"Nederlands\"\nlanguage \"Deutsch\"\nlanguage \"Italiano\"\ninitial-state empty\n"
      "note 1500 \"Hello\" 2500 \"Hallo\" 3500 \"Ciao\"\n");
  // Marks the third language, Italiano, as the one chosen last, which the dialog should then offer
  // as row 2.
  Script().SetLanguageIndex(2);
  int preselected = -1;
  QString shown;
  OnWait = [&](int) {
    // The note opens 10 pixels to the right of the cursor, level with it. A point at (15, 5) from
    // the cursor is thus 5 pixels inside the note in both directions.
    const auto* note = qobject_cast<TNoteWindow*>(QApplication::topLevelAt(QCursor::pos() + QPoint(15, 5)));
    if (note) shown = note->text();
  };
  // Makes an answer for the language dialog: it notes the preselected row, then cancels for a
  // negative row or accepts the given one. The row is captured by value because the returned
  // function is used after choose has returned.
  const auto choose = [&](int row) {
    return [&preselected, row](QWidget* modal) {
      auto* form = qobject_cast<TSelectLanguageForm*>(modal);
      ASSERT_NE(form, nullptr);
      preselected = form->lstLanguages->currentRow();
      if (row < 0) return form->reject();
      form->lstLanguages->setCurrentRow(row);
      form->accept();
    };
  };
  // Cancel plays nothing.
  EXPECT_FALSE(Play(TPlayCaller::PlayerDialog, choose(-1)));
  EXPECT_EQ(preselected, 2);
  // The dialog comes before the first command, so cancelling it leaves no wait behind.
  EXPECT_TRUE(Waits.empty());
  ASSERT_TRUE(Play(TPlayCaller::PlayerDialog, choose(1)));
  // Row 1 is Deutsch, so the second pair of the note is used: 2500 milliseconds and "Hallo". The
  // language picks the duration along with the text.
  EXPECT_EQ(Waits, std::vector<int>{2500});
  EXPECT_EQ(shown, QStringLiteral("Hallo"));
  // The program's language is preselected when the example has notes in it.
  Write(
      "language \"Deutsch\"\nlanguage \"english\"\ninitial-state empty\nnote 100 \"Hallo\" 200 \"Hello\"\n");
  // Row 0 was chosen last, yet row 1 is expected: the program's language goes before the last
  // choice. It is written "english" here, so the comparison must not depend on capitals.
  Script().SetLanguageIndex(0);
  EXPECT_FALSE(Play(TPlayCaller::PlayerDialog, choose(-1)));
  EXPECT_EQ(preselected, 1);
  // One language: no question.
  Write("language \"English\"\ninitial-state empty\nnote 100 \"Hi\"\n");
  ASSERT_TRUE(Play(TPlayCaller::PlayerDialog, [](QWidget*) { FAIL() << "no dialog expected"; }));
}

TEST_F(TPlayerTest, ADoubleClickIsOneDoubleClickOfTheControl) {
  TPalettePanel& palette = *Window->Bottom().Palette;
  QSignalSpy doubleClicks(&palette, &TPalettePanel::OnDblClick);
  QSignalSpy clicks(&palette, &TPalettePanel::OnColorClick);
  QWidget* strip = reinterpret_cast<QWidget*>(palette.Strip());
  const QPoint at = At(strip, {10, strip->height() / 2});
  const QRect frame = Window->frameGeometry();
  // snBottomLeft counts y from the lower edge of the frame, so points in the window get a negative
  // y. With a frame that starts at 30 and is 740 high, a point at 700 becomes 700 - 30 - 740 =
  // -70.
  const QPoint relative(at.x() - frame.left(), at.y() - frame.top() - frame.height());
  Write("initial-state empty\nmouse MOUSEMOVE snBottomLeft " + Point(relative) +
        "\nmouse LBUTTONDBLCLK snBottomLeft " + Point(relative) + "\n");
  // A dialog that the double click opens is rejected, so that the playback can end.
  ASSERT_TRUE(
      Play(TPlayCaller::PlayerDialog, [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); }));
  EXPECT_EQ(doubleClicks.count(), 1);
  // The first press of the pair still counts as a colour click, the second only as the double
  // click. Two clicks here would mean that the player had sent two separate ones.
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(TPlayerTest, ANoteShowsBesideTheCursorInTheTooltipColours) {
  Write(
      "language \"English\"\ninitial-state empty\nmouse MOUSEMOVE snTopLeft 300 200 scale 0 0\n"
      "note 4000 \"A note long enough to need more than one line in its window\"\n");
  QRect shown;
  QPalette colours;
  // The note is visible only while its wait lasts, so its place and colours are copied here and
  // compared after the playback.
  OnWait = [&](int) {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* note = qobject_cast<TNoteWindow*>(window); note && note->isVisible()) {
        shown = note->geometry();
        colours = note->palette();
      }
  };
  ASSERT_TRUE(Play());
  const QPoint cursor = Window->frameGeometry().topLeft() + QPoint(300, 200);
  EXPECT_EQ(shown.topLeft(), cursor + QPoint(10, 0));
  EXPECT_LE(shown.width(), TNoteWindow::kMaxWidth);
  // More than two line heights: the text was wrapped within the greatest width instead of being
  // cut off or widening the window.
  EXPECT_GT(shown.height(), QFontMetrics(QApplication::font()).height() * 2);
  EXPECT_EQ(colours.color(QPalette::Window), QToolTip::palette().color(QPalette::ToolTipBase));
  EXPECT_EQ(colours.color(QPalette::WindowText), QToolTip::palette().color(QPalette::ToolTipText));
  // A note's time goes through the same blocking wait as a delay.
  EXPECT_EQ(Waits, std::vector<int>{4000});
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<TNoteWindow*>(window)) {
      EXPECT_FALSE(window->isVisible());
    }
}

TEST(NoteWindowTest, ANoteAtTheScreensEdgeStaysOnTheScreen) {
  const QRect screen(0, 0, 1280, 800);
  const QSize note(150, 120);
  // The note goes 10 pixels beside the cursor. At x 1200 it would end at 1200 + 10 + 150 = 1360,
  // beyond 1280, so it starts at 1200 - 10 - 150 = 1040. At y 760 it would end at 880, beyond 800,
  // so it is raised to 800 - 120 = 680.
  const struct {
    QPoint Cursor;
    QPoint TopLeft;
  } cases[] = {
      {{300, 200}, {310, 200}},    // room enough: right of the cursor
      {{1200, 200}, {1040, 200}},  // the right edge: left of the cursor
      {{300, 760}, {310, 680}},    // the bottom: raised to end on the screen
      {{1270, 795}, {1110, 680}},  // the corner: both
  };
  for (const auto& c : cases) {
    const QRect place = TNoteWindow::NotePlace(note, c.Cursor, screen);
    EXPECT_EQ(place.topLeft(), c.TopLeft) << c.Cursor.x() << "," << c.Cursor.y();
    EXPECT_EQ(place.size(), note);
    EXPECT_TRUE(screen.contains(place));
  }
}

TEST_F(TPlayerTest, TheInitialStateOfTheExampleIsRestoredFirst) {
  // The user's collection, kept in its file before the example's comes.
  const std::string userFile = TestFolder() + "/user.col";
  TCollectionCommands& collection = Window->Collection();
  TPalettePanel& palette = *Window->Bottom().Palette;
  palette.List().Clear();
  palette.AddColor(NewCollectionEntry(1, 2, 3, "mine"));
  ASSERT_TRUE(collection.SaveCollectionFile(userFile));
  collection.SetCollectionFileName(userFile);
  // Added after saving, so this colour exists only in memory. It can be found in the file at the
  // end only if the playback saved the collection before replacing it.
  palette.AddColor(NewCollectionEntry(4, 5, 6, "added later"));
  OpenPicture();
  // The example's state: another operation, one colour, two gammas.
  TConfigRecord config;
  config.ImageOperation = 3;
  config.LayerRange = 42;
  TPaletteList colours;
  colours.Add(std::make_unique<TPaletteColor>(NewCollectionEntry(200, 100, 50, "example colour")));
  Write("initial-state empty\ndelay 5\n");
  // Replaces the empty state from the text above with one that carries settings, colours and
  // gammas. It has to come after Write, which builds the script anew.
  Script().InitialState = BuildInitialState(config, colours, {"1.20", "3.30"});
  ASSERT_TRUE(Play());
  EXPECT_EQ(Window->Windows().Count(), 0);
  EXPECT_EQ(Config().ImageOperation, 3);
  // The settings alone would not do: the control has to show the restored operation as well.
  EXPECT_EQ(Window->Bottom().cmbImageOperation->currentIndex(), 3);
  EXPECT_EQ(Config().LayerRange, 42);
  ASSERT_EQ(palette.List().Count(), 1);
  EXPECT_EQ(palette.List()[0]->Comment, "example colour");
  // The example's colours are not tied to the user's file: the collection has no file name after
  // the restore.
  EXPECT_EQ(collection.CollectionFileName(), "");
  EXPECT_EQ(Window->Gammas().Items(), (std::vector<std::string>{"1.20", "3.30"}));
  TPaletteList saved;
  ASSERT_TRUE(saved.LoadFromFile(userFile));
  // Two entries instead of the one saved at the start: the later colour was written to the user's
  // file before the example's collection came in.
  ASSERT_EQ(saved.Count(), 2);
  EXPECT_EQ(saved[1]->Comment, "added later");
}

TEST_F(TPlayerTest, TheExamplesMenuAsksFindsAndLoadsTheFile) {
  const std::string folder = TestFolder() + "/Images/";
  std::filesystem::create_directories(folder);
  Window->BuiltInExamples().SetImagesFolder(folder);
  // The menu starts the playback here, not Play, so Finished has to be reset by hand. Menu entries
  // count from 1 and the array from 0: example 15 is entry 14.
  const auto choose = [this](int number) {
    Finished = false;
    Window->Menu().mnExample[size_t(number - 1)]->trigger();
  };
  // A missing file.
  ASSERT_TRUE(RunUntil([&] { choose(15); }, [] { return true; }));
  // The condition given to RunUntil holds at once, because in this case nothing plays: the message
  // comes up and is answered while the menu command runs.
  EXPECT_EQ(Boxes, QStringList{QStringLiteral("Common#48")});
  // A damaged file: its own message, then Common #31.
  std::ofstream(folder + "Example15.shw") << "TNSHOW and then nothing sensible";
  Boxes.clear();
  ASSERT_TRUE(RunUntil([&] { choose(15); }, [] { return true; }));
  ASSERT_EQ(Boxes.size(), 2);
  EXPECT_EQ(Boxes[0], QStringLiteral("Common#43"));
  EXPECT_EQ(Boxes[1], QStringLiteral("Common#31"));
  // Images open and the question answered No: nothing more.
  Write("initial-state empty\ndelay 5\n");
  // The name is taken from the test's folder, so this lands in the images folder set above and
  // replaces the damaged file.
  SaveScript("Images/Example15.shw");
  OpenPicture();
  Boxes.clear();
  ASSERT_TRUE(RunUntil([&] { choose(15); }, [] { return true; }, {}, QMessageBox::No));
  EXPECT_EQ(Boxes, QStringList{QStringLiteral("Common#49")});
  EXPECT_EQ(Window->Windows().Count(), 1);
  EXPECT_FALSE(Player().Playing());
  // Yes: the images close without questions and the example plays to its end.
  Boxes.clear();
  // An unsaved picture would normally be a reason to ask. The two boxes expected below leave no
  // room for such a question.
  Window->Windows().Active()->Document().Saved = false;
  ASSERT_TRUE(RunUntil([&] { choose(15); }, [this] { return Finished && !Player().Playing(); }));
  EXPECT_EQ(Boxes, (QStringList{QStringLiteral("Common#49"), QStringLiteral("Common#54")}));
  EXPECT_EQ(Window->Windows().Count(), 0);
  // Waits is not cleared anywhere in this test, so the single entry also shows that none of the
  // earlier attempts played anything.
  EXPECT_EQ(Waits, std::vector<int>{5});
}

TEST_F(TPlayerTest, ThePlayerDialogPlaysAllItsExamplesAgainAndAgainUntilBreak) {
  QStringList files;
  for (int n = 1; n <= 3; ++n) {
    // Each example waits for as many milliseconds as its number, so the recorded waits show which
    // examples ran and in what order.
    Write("initial-state empty\ndelay " + std::to_string(n) + "\n");
    if (n == 2) SetShowTitle(Script().Header, "Second");
    files << QString::fromStdString(SaveScript("cycle" + std::to_string(n) + ".shw"));
  }
  std::ofstream(TestFolder() + "/broken.shw") << "not an example";
  // The unusable file goes between good ones, to show that loading reports it and carries on: four
  // names are given and three entries appear.
  files.insert(1, QString::fromStdString(TestFolder() + "/broken.shw"));
  TPlayShowDlg& dialog = Window->Examples().PlayerDialog();
  QString folderAsked;
  // Takes the place of the file dialog: it returns the prepared names and keeps the folder that
  // the dialog would have opened in.
  dialog.ChooseFiles = [&](const QString& folder) {
    folderAsked = folder;
    return files;
  };
  Window->Examples().ShowPlayerDialog();
  ASSERT_TRUE(RunUntil([&] { dialog.btLoadShow->click(); }, [] { return true; }));
  EXPECT_EQ(Boxes, QStringList{QStringLiteral("Common#41")});
  EXPECT_TRUE(folderAsked.endsWith(QStringLiteral("/Images")));
  ASSERT_EQ(dialog.lstFileNames->count(), 3);
  EXPECT_EQ(dialog.lstFileNames->item(1)->text(), QStringLiteral("cycle2.shw - Second"));
  EXPECT_EQ(dialog.lstFileNames->currentRow(), 0);
  EXPECT_TRUE(dialog.btPlayAll->isEnabled());
  dialog.chbPlayCyclically->setChecked(true);
  Boxes.clear();
  int secondTimes = 0;
  OnWait = [&](int milliseconds) {
    EXPECT_FALSE(dialog.isVisible());
    // Esc is pressed when example 2 plays for the second time, so the list must have started again
    // from the top before the break.
    if (milliseconds == 2 && ++secondTimes == 2) QTest::keyClick(Window.get(), Qt::Key_Escape);
  };
  const auto pressBreak = [](QWidget* modal) {
    if (auto* form = qobject_cast<TBreakExampleForm*>(modal)) form->btBreak->click();
  };
  // The dialog is hidden for as long as the list plays, pauses included, so its return marks the
  // end of the whole cycle and not of one example.
  ASSERT_TRUE(RunUntil([&] { dialog.btPlayAll->click(); }, [&] { return dialog.isVisible(); }, pressBreak));
  // Between two examples lies a pause of 5000 milliseconds, also between the last and the first.
  // The order is 1, 2, 3, then 1 and 2 again, where the break comes.
  EXPECT_EQ(Waits, (std::vector<int>{1, 5000, 2, 5000, 3, 5000, 1, 5000, 2}));
  EXPECT_TRUE(Interrupted);
  EXPECT_TRUE(Boxes.isEmpty());
  EXPECT_EQ(Script().Count(), 0);
  // Play One plays the chosen entry once and shows the list again.
  Waits.clear();
  dialog.lstFileNames->setCurrentRow(2);
  ASSERT_TRUE(RunUntil([&] { dialog.btPlay->click(); }, [&] { return dialog.isVisible() && Finished; }));
  EXPECT_EQ(Waits, std::vector<int>{3});
  // The break above left Interrupted true, so false can only come from the end signal of this
  // second playback.
  EXPECT_FALSE(Interrupted);
  // The speed is the player's.
  dialog.seSpeed->setValue(4);
  EXPECT_EQ(Local().PlaySpeed, 4);
}

TEST_F(TPlayerTest, APanoramaCommandPlaysAtThePanoramaWindowsLocation) {
  for (int i = 0; i < 2; ++i) OpenPicture("/pictures/part" + std::to_string(i) + ".bmp", 60, 40);
  QPoint wanted, played;
  // Takes the place of the modal run of the panorama window. The form is at hand only inside this
  // call, so the example is built and played in here.
  Window->Panorama().RunDialog = [&](TPanoramaForm& form) {
    form.show();
    QApplication::processEvents();
    // A point in the view, as the recorder would have located it.
    wanted = form.CanvasWindow->mapToGlobal(QPoint(30, 20));
    TShowMouse command;
    command.Event = meMouseMove;
    command.Target = snPanorama;
    // The command is put together directly, not through Write: the point is first located in the
    // panorama window, and that location is stored in the command as its target.
    StorePanoramaTarget(TPanoramaLocation(form).GetLocation(wanted), command);
    Script().Clear();
    Script().AddMouse(command);
    // Write sets these two references for the other tests; a script filled by hand needs them as
    // well.
    Script().Header.HorizontalReference = Window->Examples().Screen().HorizontalReference();
    Script().Header.VerticalReference = Window->Examples().Screen().VerticalReference();
    // The example must not close the pictures of the panorama.
    Script().InitialState.clear();
    Finished = false;
    Player().StartPlay(TPlayCaller::PlayerDialog);
    while (!Finished) QApplication::processEvents(QEventLoop::AllEvents, 5);
    played = QCursor::pos();
    return int(QDialog::Rejected);
  };
  Window->Menu().mnPanorama->trigger();
  EXPECT_FALSE(Interrupted);
  EXPECT_EQ(played, wanted);
}

TEST_F(TPlayerTest, EveryTargetHasItsScreenPoint) {
  TfrmMDIChild* window = OpenPicture("/pictures/points.bmp", 200, 150);
  window->SetZoom(1);
  // The only open window gets number 4, so the commands with doc 4 can succeed only if the window
  // is found by its number and not by its place in the list.
  window->Document().DocumentNumber = 4;
  const TExampleScreen& screen = Window->Examples().Screen();
  const QRect main = Window->frameGeometry();
  const QRect frame = TExampleScreen::FrameOnScreen(*window);
  QWidget* start = Window->ToolBar().ButtonOf(Window->ToolBar().tbStart);
  const TPoint pixel = window->MapToView({30, 20});
  struct TCase {
    const char* Command;
    QPoint Expected;
  };
  // QRect's bottom() and right() name the last pixel inside, hence the + 1 where a target counts
  // from the lower or right edge. Scale 1 0 adapts only x: with doubled references 10 12 becomes 5
  // 12, and with scale 1 1 it becomes 5 6.
  const TCase cases[] = {
      {"mouse MOUSEMOVE snTopLeft 10 20 scale 0 0", main.topLeft() + QPoint(10, 20)},
      {"mouse MOUSEMOVE snBottomLeft 10 -20 scale 0 0", QPoint(main.left() + 10, main.bottom() + 1 - 20)},
      {"mouse MOUSEMOVE snChildImage 30 20 doc 4", window->viewport()->mapToGlobal(QPoint(pixel.X, pixel.Y))},
      {"mouse MOUSEMOVE snChildTopLeft 7 8 doc 4 scale 0 0", frame.topLeft() + QPoint(7, 8)},
      {"mouse MOUSEMOVE snChildTopRight -9 8 doc 4 scale 0 0",
       QPoint(frame.right() + 1 - 9, frame.top() + 8)},
      {"mouse MOUSEMOVE snStart 5 6 scale 0 0", At(start, {5, 6})},
      // Recorded with the references at twice the current ones: half as far.
      {"mouse MOUSEMOVE snStart 10 12 scale 1 0 double", At(start, {5, 12})},
      {"mouse MOUSEMOVE snStart 10 12 scale 1 1 double", At(start, {5, 6})},
      // No active dialog: the point as it stands.
      {"mouse MOUSEMOVE snDialog 50 60 scale 0 0", QPoint(50, 60)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Command);
    std::string command = c.Command;
    // The word at the end is a mark for this loop and not part of the command. It is cut off with
    // its space, 7 characters, before the text is built.
    const bool twice = command.ends_with(" double");
    if (twice) command.resize(command.size() - 7);
    // Commands count from 0: the case itself is 0 and the two relative moves are 1 and 2. Building
    // the text anew also sets the references back after a case that doubled them.
    Write("initial-state empty\n" + command +
          "\nmouse MOUSEMOVE snRelative 3 -4\nmouse MOUSEMOVE snRelative 1 1\n");
    if (twice) {
      Script().Header.HorizontalReference = screen.HorizontalReference() * 2;
      Script().Header.VerticalReference = screen.VerticalReference() * 2;
    }
    EXPECT_EQ(screen.ScreenPoint(Script(), 0).Screen, c.Expected);
    // Relative points add up from the last command that is not relative.
    EXPECT_EQ(screen.ScreenPoint(Script(), 2).Screen, c.Expected + QPoint(1, 1));
    // Each relative point is measured from the case's own point: the second move gives (1, 1) from
    // there and not (4, -3), the sum of both.
    EXPECT_EQ(screen.ScreenPoint(Script(), 1).Screen, c.Expected + QPoint(3, -4));
  }
  // A document window that is not open.
  Write("initial-state empty\nmouse MOUSEMOVE snChildImage 1 1 doc 5\n");
  // The failure is returned as a value, so asking for a point can be tested without playing.
  EXPECT_EQ(screen.ScreenPoint(Script(), 0).Failure, TExampleScreen::TFailure::NoDocument);
}

TEST_F(TPlayerTest, CtrlBreakStopsAtOnceAndHandsThePositionOn) {
  Texts.Set("Common", 40, " - playing %s");
  Write("initial-state empty\ndelay 10\ndelay 20\ndelay 30\n");
  const std::string path = SaveScript("break.shw");
  // The script is loaded back from the file so that it knows its name, which the caption then
  // shows.
  ASSERT_TRUE(Script().LoadFromFile(path));
  QSignalSpy truncate(&Player(), &TExamplePlayer::TruncateAndRecord);
  QSignalSpy ended(&Player(), &TExamplePlayer::PlayEnded);
  QString caption;
  // The caption is read during the wait, as it goes back to normal when the playback ends. The key
  // is posted and not sent, so it stays in the queue until the player handles events again.
  OnWait = [&](int milliseconds) {
    caption = Window->windowTitle();
    // Pressed during the wait, acted on after it.
    if (milliseconds == 20)
      QCoreApplication::postEvent(Window.get(),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Cancel, Qt::NoModifier));
  };
  ASSERT_TRUE(Play(TPlayCaller::MainWindow));
  EXPECT_EQ(caption, QStringLiteral("Tintora 3.89 - playing break.shw"));
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tintora 3.89"));
  EXPECT_TRUE(Interrupted);
  // The delay of 20 during which the key was pressed runs to its end; the one of 30 is never
  // begun.
  EXPECT_EQ(Waits, (std::vector<int>{10, 20}));
  ASSERT_EQ(truncate.count(), 1);
  // Position 1 is the delay of 20, counted from 0: the command that was playing when the key came.
  EXPECT_EQ(truncate[0][0].toInt(), 1);
  // This way of stopping reports through the other signal alone, and it shows neither the break
  // question nor the end message.
  EXPECT_EQ(ended.count(), 0);
  EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(TPlayerTest, PlaybackWaitsWhileAnOperationRuns) {
  Write("initial-state empty\ndelay 10\n");
  Window->Busy().SetBusy(true);
  // The start itself succeeds although the program is busy; only the commands are held back.
  ASSERT_TRUE(Player().StartPlay(TPlayCaller::PlayerDialog));
  // Twenty short turns of the event loop give the player the chance to go on if it did not wait
  // for the operation.
  for (int i = 0; i < 20; ++i) QTest::qWait(2);
  EXPECT_TRUE(Waits.empty());
  EXPECT_TRUE(Player().Playing());
  Window->Busy().SetBusy(false);
  QTRY_VERIFY(!Player().Playing());
  EXPECT_EQ(Waits, std::vector<int>{10});
}

TEST_F(TPlayerTest, AScreenSmallerThanTheRecordingsAsksFirst) {
  // The recording's screen of 4000 x 3000 is larger than the test's, which brings up the question
  // before anything plays.
  Write("initial-state empty\nscreen 4000 3000\nwindow-state 2\ndelay 10\n");
  // With No the start is refused, so Play is false and no wait is recorded. The second round uses
  // the default answer, which stands for Yes.
  EXPECT_FALSE(Play(TPlayCaller::PlayerDialog, {}, QMessageBox::No));
  EXPECT_EQ(Boxes, QStringList{QStringLiteral("Common#50")});
  EXPECT_TRUE(Waits.empty());
  Boxes.clear();
  ASSERT_TRUE(Play());
  EXPECT_EQ(Boxes, QStringList{QStringLiteral("Common#50")});
  // Window state 2 in the script comes out as a maximized main window.
  EXPECT_TRUE(Window->isMaximized());
  EXPECT_EQ(Waits, std::vector<int>{10});
}
