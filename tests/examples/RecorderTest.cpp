// The recorder on the live main window: a mouse of the test's own clicks,
// drags and right-clicks the real controls, pictures, lists and windows
// while "Example Master" records, and the script must hold what the
// recording rules make of it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolButton>
#include <sstream>

#include "collections/GammaPanel.h"
#include "examples/ExamplePlayer.h"
#include "examples/ExampleRecorder.h"
#include "examples/ExampleText.h"
#include "examples/InitialState.h"
#include "examples/MasterForm.h"
#include "platform/SyntheticInput.h"
#include "shell/BottomPanel.h"
#include "shell/DocumentWindows.h"
#include "shell/ExampleMaker.h"
#include "shell/ExampleServices.h"
#include "shell/ImageFiles.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/ToolSelection.h"
#include "shell/UpdateControls.h"
#include "tests/examples/PlayerFixture.h"
#include "tests/shell/dialogs/FileDialogAnswer.h"

namespace {

std::string Point(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

// One mouse command as the example's text writes it.
std::string Mouse(const char* event, const char* target, QPoint at, int document = 0, int scale = 1) {
  // The defaults suit a control such as a button, whose commands name document 0 and scale 1 1.
  // The cases in a picture pass scale 0: Mouse("MOUSEMOVE", "snChildImage", {5, 6}, 0, 0) gives
  // "mouse MOUSEMOVE snChildImage 5 6 doc 0 scale 0 0". The comparison is by text, so a space too
  // many fails a test.
  return std::string("mouse ") + event + " " + target + " " + Point(at) + " doc " + std::to_string(document) +
         " scale " + std::to_string(scale) + " " + std::to_string(scale);
}

// The pause expected after a finished click. The title-bar drag and the opened picture expect
// none, so a case has to list it where it belongs.
const std::string kDelay = "delay 1000";

// Brings up the main window with a recording under way and one picture open, then lends the tests
// a mouse and a view of the script as text lines. Tests that need another starting point stop this
// recording first.
class TRecorderTest : public TPlayerTest {
 public:
  // For the cases of the table.
  using TMainWindowTest::Window;
  using TPlayerTest::Picture;

  void SetUp() override {
    // The base comes first, because Master() and Maker() are reached through Window. Recording is
    // switched on with the real button, so the master window's own state follows as it would for a
    // user.
    TPlayerTest::SetUp();
    Master().ShowMaster();
    Master().btRecord->click();
    ASSERT_TRUE(TExampleRecorder::Recording());
    // A picture of its own, at 1:1 in the top-left corner of the area.
    ASSERT_TRUE(Window->Files().OpenImageFile(TestFolder() + "/" + Picture("recorded.png", 200, 60)));
    Child = Window->Windows().Active();
    ASSERT_NE(Child, nullptr);
    // A fixed place and zoom 1 keep the picture's pixels and the title bar within reach of the
    // mouse, and keep Pixel() simple.
    Child->SubWindow()->move(10, 10);
    Child->SetZoom(1);
    // The picture was opened by a direct call and not through the tool bar, so it must leave no
    // "open" command. The tests rely on this empty script when they compare the whole of
    // Commands().
    ASSERT_EQ(Script().Count(), 0);
  }
  void TearDown() override {
    // Stopped before the base tears down, as Maker() still needs the window.
    Maker().StopRecording();
    TPlayerTest::TearDown();
  }

  TExampleMaker& Maker() const { return Window->Examples().Maker(); }
  TMasterForm& Master() const { return Maker().Master(); }

  // The commands of the script as the example's text writes them.
  std::vector<std::string> Commands() const {
    // Goes through the text dump, so the tests compare readable lines and not structures. Just the
    // mouse, delay and open lines are kept. Header, language, state and note lines fall away, so
    // an index in the result matches the script's own index as long as the script holds no notes.
    std::istringstream text(DumpExample(Script()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
      if (line.rfind("mouse ", 0) == 0 || line.rfind("delay ", 0) == 0 || line.rfind("open ", 0) == 0)
        lines.push_back(line);
    return lines;
  }

  // The user's mouse, at a widget's point; the window the widget is in takes the input.
  static QWindow* WindowOf(QWidget* widget) { return widget->window()->windowHandle(); }
  // The point is local to the widget and is sent as a screen position. Press and Release take no
  // point of their own: they act where the last MoveTo left the mouse, so a move has to come
  // before them.
  void MoveTo(QWidget* widget, QPoint local) { User.MoveTo(WindowOf(widget), widget->mapToGlobal(local)); }
  void Press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    User.Press(WindowOf(widget), button);
  }
  void Release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    User.Release(WindowOf(widget), button);
  }
  void Click(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    MoveTo(widget, local);
    Press(widget, button);
    Release(widget, button);
  }
  // A picture pixel of the document window.
  QPoint Pixel(QPoint image) const {
    // Takes a pixel of the image through the window's present zoom and scroll to a point of the
    // viewport. Recorded picture commands hold image pixels, so the cases click at Pixel({5, 6})
    // and expect plain 5 6.
    const TPoint view = Child->MapToView({image.x(), image.y()});
    return QPoint(view.X, view.Y);
  }
  // The tool bar hands out actions. The mouse needs the widget that shows the action, for its
  // rectangle and its window.
  QToolButton* Button(QAction* action) const { return Window->ToolBar().ButtonOf(action); }

  TSyntheticMouse User;
  TfrmMDIChild* Child = nullptr;
};

// One row of the table. Act does the clicking and returns the expected lines, since many of them
// depend on positions known just while the real widgets are on screen.
struct TRecordingCase {
  const char* Name;
  // Acts as the user and gives the commands the recording must hold.
  std::function<std::vector<std::string>(TRecorderTest&)> Act;
};

class TRecordingRules : public TRecorderTest, public ::testing::WithParamInterface<TRecordingCase> {};

TEST_P(TRecordingRules, RecordAsTheRulesSay) {
  // Act has to run before Commands() is read, because it is what fills the script. Its own EXPECT
  // checks confirm that the click also had its effect in the program.
  const std::vector<std::string> expected = GetParam().Act(*this);
  EXPECT_EQ(Commands(), expected);
}

const TRecordingCase kCases[] = {
    {"ToolBarButtonClicked",
     [](TRecorderTest& r) {
       QToolButton* button = r.Button(r.Window->ToolBar().tbZoom1to1);
       const QPoint at = button->rect().center();
       r.Click(button, at);
       return std::vector<std::string>{Mouse("MOUSEMOVE", "snZoom1to1", at),
                                       Mouse("LBUTTONCLICK", "snZoom1to1", at), kDelay};
     }},
    {"PressHereReleaseThere",
     [](TRecorderTest& r) {
       // With this tool a drag in the picture makes a region, which the count below confirms.
       // Since press and release lie on different pixels, the script must hold LBUTTONDOWN, a move
       // and LBUTTONUP in place of one LBUTTONCLICK.
       r.Window->Tools().SetTool(tmWhite);
       QWidget* picture = r.Child->viewport();
       r.MoveTo(picture, r.Pixel({5, 6}));
       r.Press(picture);
       r.MoveTo(picture, r.Pixel({30, 20}));
       r.Release(picture);
       EXPECT_EQ(r.Child->Document().Regions.Count(), 1);
       return std::vector<std::string>{Mouse("MOUSEMOVE", "snChildImage", {5, 6}, 0, 0),
                                       Mouse("LBUTTONDOWN", "snChildImage", {5, 6}, 0, 0),
                                       Mouse("MOUSEMOVE", "snChildImage", {30, 20}, 0, 0),
                                       Mouse("LBUTTONUP", "snChildImage", {30, 20}, 0, 0), kDelay};
     }},
    {"RightClickThenRelativeClickIntoThePopUp",
     [](TRecorderTest& r) {
       QWidget* picture = r.Child->viewport();
       r.Click(picture, r.Pixel({8, 7}), Qt::RightButton);
       auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
       EXPECT_NE(menu, nullptr);
       // An empty list ends the case here with a failed comparison, where going on would use a
       // null menu.
       if (!menu) return std::vector<std::string>{};
       QAction* copy = r.Child->ContextMenu().mnCopyImage;
       const QPoint item = menu->actionGeometry(copy).center();
       // Worked out while the menu is still open, since the click closes it. The offset runs from
       // the right-clicked pixel to the entry, both in screen coordinates, because a snRelative
       // command counts from the place of the mouse command before it. The second command repeats
       // the same offset.
       const QPoint offset = menu->mapToGlobal(item) - picture->mapToGlobal(r.Pixel({8, 7}));
       r.Click(menu, item);
       EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
       return std::vector<std::string>{Mouse("MOUSEMOVE", "snChildImage", {8, 7}, 0, 0),
                                       Mouse("RBUTTONCLICK", "snChildImage", {8, 7}, 0, 0),
                                       Mouse("MOUSEMOVE", "snRelative", offset),
                                       kDelay,
                                       Mouse("LBUTTONCLICK", "snRelative", offset),
                                       kDelay};
     }},
    {"ClickInThePicture",
     [](TRecorderTest& r) {
       r.Click(r.Child->viewport(), r.Pixel({12, 9}));
       return std::vector<std::string>{Mouse("MOUSEMOVE", "snChildImage", {12, 9}, 0, 0),
                                       Mouse("LBUTTONCLICK", "snChildImage", {12, 9}, 0, 0), kDelay};
     }},
    {"RowOfTheDroppedDownOperationList",
     [](TRecorderTest& r) {
       QComboBox* list = r.Window->Bottom().cmbImageOperation;
       const QPoint centre = list->rect().center();
       r.Click(list, centre);
       EXPECT_TRUE(list->view()->isVisible());
       QWidget* rows = list->view()->viewport();
       const QPoint row = list->view()->visualRect(list->model()->index(1, 0)).center();
       // The dropped-down rows lie in a window of their own, yet the script names them by the
       // combo box. The row's centre therefore goes to the screen and back into the box's
       // coordinates, where a row above the box has a negative y.
       const QPoint relative = list->mapFromGlobal(rows->mapToGlobal(row));
       EXPECT_LT(relative.y(), 0);  // the list drops down above itself
       r.Click(rows, row);
       EXPECT_FALSE(list->view()->isVisible());
       EXPECT_EQ(list->currentIndex(), 1);
       return std::vector<std::string>{Mouse("MOUSEMOVE", "snImageOperation", centre),
                                       Mouse("LBUTTONCLICK", "snImageOperation", centre),
                                       kDelay,
                                       Mouse("MOUSEMOVE", "snImageOperation", relative),
                                       Mouse("LBUTTONCLICK", "snImageOperation", relative),
                                       kDelay};
     }},
    {"DocumentWindowDraggedByItsTitle",
     [](TRecorderTest& r) {
       QMdiSubWindow* frame = r.Child->SubWindow();
       // A point halfway down the title bar and a little left of the middle, so that the press
       // takes hold of the title and not of the picture.
       const QPoint grab(frame->width() / 2 - 20, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2);
       const QPoint before = frame->pos();
       r.MoveTo(frame, grab);
       r.Press(frame);
       // Two moves with the button held make a real drag. Neither may appear in the script: the
       // whole drag becomes one MOVEWINDOW.
       r.MoveTo(frame, grab + QPoint(20, 10));
       r.MoveTo(frame, grab + QPoint(50, 30));
       // Read after the moves and before the release. The frame has followed the cursor, so its
       // grab point now lies where the mouse is, and that screen point minus the main window's
       // corner is what MOVEWINDOW must hold. Read before the drag, it would give the starting
       // place.
       const QPoint end = frame->mapToGlobal(grab);
       r.Release(frame);
       EXPECT_NE(frame->pos(), before);  // the window followed the cursor
       return std::vector<std::string>{
           Mouse("MOUSEMOVE", "snChildTopLeft", grab),
           Mouse("MOVEWINDOW", "snTopLeft", end - r.Window->frameGeometry().topLeft())};
     }},
    {"OpeningAPictureTrimsTheClickThatChoseOpen",
     [](TRecorderTest& r) {
       QToolButton* open = r.Button(r.Window->ToolBar().tbOpen);
       const QPoint at = open->rect().center();
       const std::string name = TRecorderTest::Picture("second.png", 30, 20);
       // The answer has to be ready before the click, as the click itself brings up the file
       // dialog.
       AnswerFileDialog(QString(), QString::fromStdString(TestFolder() + "/" + name));
       r.Click(open, at);
       EXPECT_EQ(r.Window->Windows().Count(), 2);
       // The move to the button stays, but its LBUTTONCLICK and the delay are gone: the "open"
       // command does the work in their place, with the bare file name and no folder.
       return std::vector<std::string>{Mouse("MOUSEMOVE", "snOpen", at), "open \"second.png\""};
     }},
    {"TheMasterWindowIsNeverRecorded",
     [](TRecorderTest& r) {
       r.Click(r.Master().btPlay, {5, 5});
       r.Click(r.Master().btSaveAs, {5, 5});
       return std::vector<std::string>{};
     }},
};

// The case's Name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TRecordingRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

// The first click is already in the script when the second arrives, and it stays there. Just the
// second becomes LBUTTONDBLCLK, with a move and a delay of its own.
TEST_F(TRecorderTest, ASecondClickOfADoubleClickRecordsOneDoubleClick) {
  QToolButton* button = Button(Window->ToolBar().tbZoom1to1);
  const QPoint at = button->rect().center();
  Click(button, at);
  Click(button, at);
  EXPECT_EQ(Commands(),
            (std::vector<std::string>{
                Mouse("MOUSEMOVE", "snZoom1to1", at), Mouse("LBUTTONCLICK", "snZoom1to1", at), kDelay,
                Mouse("MOUSEMOVE", "snZoom1to1", at), Mouse("LBUTTONDBLCLK", "snZoom1to1", at), kDelay}));
}

TEST_F(TRecorderTest, AReleaseWithoutItsPressRecordsNothing) {
  // The press was on the master window, which is never recorded.
  QPushButton* play = Master().btPlay;
  // The mouse goes down on the master window, crosses the document and is let go with the release
  // still sent to the master window. Neither the move over the picture nor the release may start a
  // command.
  MoveTo(play, {5, 5});
  Press(play);
  MoveTo(Child->viewport(), Pixel({4, 4}));
  Release(play);
  EXPECT_TRUE(Commands().empty());
  // Nor is there anything for a relative click to be relative to.
  Maker().RecordRelativeClick();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(TRecorderTest, PicturesAreNotSavedWhileRecordingNorWhilePaused) {
  Window->Controls().UpdateControls();
  EXPECT_FALSE(Window->ToolBar().tbSaveAs->isEnabled());
  // A pause makes Recording() false, so the Save As action can't depend on that alone: it has to
  // stay disabled until the recording is stopped. UpdateControls() is called after each change to
  // bring the action up to date.
  Maker().PauseRecording(true);
  Window->Controls().UpdateControls();
  EXPECT_FALSE(TExampleRecorder::Recording());
  EXPECT_FALSE(Window->ToolBar().tbSaveAs->isEnabled());
  Maker().StopRecording();
  Window->Controls().UpdateControls();
  EXPECT_TRUE(Window->ToolBar().tbSaveAs->isEnabled());
}

TEST_F(TRecorderTest, RecordingIsRefusedWhileAModifiedPictureStaysOpen) {
  // SetUp left a recording running, so it is stopped first. The next click on Record is then a
  // fresh start, which asks about the unsaved picture.
  Master().btStop->click();
  Child->Document().Saved = false;
  Child->AskQuestion = [](const QString&, const QString&) { return QMessageBox::Cancel; };
  const QStringList boxes = BoxesShownBy([&] { Master().btRecord->click(); });
  EXPECT_EQ(boxes, QStringList{"Common#47"});
  EXPECT_FALSE(TExampleRecorder::Recording());
  // Cancel has to undo the click completely: the button is up again, neither recorder nor master
  // window counts as recording, and the picture is still open.
  EXPECT_FALSE(Master().btRecord->isChecked());
  EXPECT_FALSE(Master().MasterRecording());
  EXPECT_EQ(Window->Windows().Count(), 1);
}

TEST_F(TRecorderTest, ANewRecordingStartsFromTheScreenTheWindowAndTheSettings) {
  Master().btStop->click();
  // Marked as saved, the picture can be closed without a question. The new recording then begins
  // with no document window open.
  Child->Document().Saved = true;
  Master().btRecord->click();
  EXPECT_EQ(Window->Windows().Count(), 0);
  const TShowHeader& header = Script().Header;
  const TExampleScreen& screen = Window->Examples().Screen();
  EXPECT_EQ(header.ScreenWidth, screen.ScreenRect().width());
  EXPECT_EQ(header.ScreenHeight, screen.ScreenRect().height());
  EXPECT_EQ(header.HorizontalReference, screen.HorizontalReference());
  EXPECT_EQ(header.VerticalReference, screen.VerticalReference());
  EXPECT_EQ(header.WindowState, 0);
  TInitialState state;
  // Unpacks the state bytes stored in the script, to show that the settings, the colour collection
  // and the gammas of the running program went into it.
  ReadInitialState(Script().InitialState, state);
  EXPECT_TRUE(state.ConfigRead);
  EXPECT_TRUE(state.CollectionRead);
  EXPECT_EQ(state.Gammas.size(), Window->Gammas().Items().size());
}

TEST_F(TRecorderTest, CtrlBreakInATestPlaybackAnsweredYesCutsTheScriptAndRecordsOn) {
  Master().btStop->click();
  Write("delay 100\ndelay 200\ndelay 300\ndelay 400\n");
  Master().SetModified(true);
  // Ctrl+Break while the third command waits; the key comes after the wait,
  // as the wait takes no input.
  OnWait = [this](int milliseconds) {
    // The wait of 300 picks out the third command. The key is posted, not sent, so it stays in the
    // queue until events are next handled, and the queue then owns and deletes the event.
    if (milliseconds == 300)
      QCoreApplication::postEvent(Window.get(),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Cancel, Qt::NoModifier));
  };
  ASSERT_TRUE(RunUntil([&] { Master().btPlay->click(); }, [&] { return Master().isVisible(); }));
  EXPECT_EQ(Boxes, QStringList{"Remove all commands after this point and continue recording?"});
  // The cut falls at the command that was waiting: 100 and 200 had finished and stay, while 300
  // and 400 go.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"delay 100", "delay 200"}));
  EXPECT_TRUE(TExampleRecorder::Recording());
  EXPECT_TRUE(Master().btRecord->isChecked());
  EXPECT_TRUE(Master().MasterRecording());
  EXPECT_FALSE(Master().PlayedFromMaster());
}

TEST_F(TRecorderTest, AMainMenuCommandRecordsThePressOnTheMenuBarTheEntryAndItsRelativeClick) {
  // A picture to paste.
  ASSERT_EQ(Child->CopyToClipboard(), 0);
  Window->Controls().UpdateControls();
  QMenuBar* bar = Window->menuBar();
  TMainMenu& menu = Window->Menu();
  const QPoint title = bar->actionGeometry(menu.mmnFile->menuAction()).center();
  Click(bar, title);
  ASSERT_TRUE(menu.mmnFile->isVisible());
  Click(menu.mmnFile, menu.mmnFile->actionGeometry(menu.mnClipboard->menuAction()).center());
  ASSERT_TRUE(menu.mnClipboard->isVisible());
  const QPoint item = menu.mnClipboard->actionGeometry(menu.mnPasteImage).center();
  // Both points of the entry are taken before the click, which closes the menu.
  const QPoint itemOnScreen = menu.mnClipboard->mapToGlobal(item);
  Click(menu.mnClipboard, item);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  const std::vector<std::string> commands = Commands();
  // Three commands for the menu title and seven for the entry are the least there can be. The
  // iterator ranges below would run outside the vector with fewer, hence the ASSERT.
  ASSERT_GE(commands.size(), 10u);
  const QPoint titleAt = bar->mapToGlobal(title) - Window->frameGeometry().topLeft();
  EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 3),
            (std::vector<std::string>{Mouse("MOUSEMOVE", "snTopLeft", titleAt),
                                      Mouse("LBUTTONDOWN", "snTopLeft", titleAt), kDelay}));
  // Between them only the highlighted entries.
  for (size_t i = 3; i + 7 < commands.size(); ++i)
    EXPECT_EQ(commands[i].rfind("mouse MOUSEMOVE ", 0), 0u) << commands[i];
  // The last seven are the move to the entry, its click and the five relative lines checked at the
  // end. With 12 commands the entry's move is number 5, and numbers 3 and 4 are the highlighted
  // entries on the way.
  const size_t entry = commands.size() - 7;
  EXPECT_EQ(commands[entry].rfind("mouse MOUSEMOVE ", 0), 0u);
  EXPECT_EQ(commands[entry + 1].rfind("mouse LBUTTONCLICK ", 0), 0u);
  // The click on the entry is resolved back to a screen point, as its target and coordinates
  // depend on how the entry was recorded. Commands() and the script share their numbering here, so
  // entry + 1 is the click.
  EXPECT_EQ(Window->Examples().Screen().ScreenPoint(Script(), int(entry) + 1).Screen, itemOnScreen);
  EXPECT_EQ(Window->Windows().Count(), 2);
  // Paste as new image records a click at the same place, relative to the entry's.
  EXPECT_EQ(std::vector<std::string>(commands.end() - 5, commands.end()),
            (std::vector<std::string>{kDelay, Mouse("MOUSEMOVE", "snRelative", {0, 0}), kDelay,
                                      Mouse("LBUTTONCLICK", "snRelative", {0, 0}), kDelay}));
}
