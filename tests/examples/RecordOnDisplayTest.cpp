// A recording made with the real mouse on the real program, played again
// after a restart. The program runs on an X display of the test's own; the
// test drives the mouse there with xdotool: "Make Example" (Ctrl+M), Record,
// Open a photograph, 1:1, white and black marks, "Correct image" from the
// operation list, Start, 1:1, the result window dragged by its title, Stop,
// "Save as...". Beside it the same session runs on this test's offscreen
// main window of the same size, which tells where every control and every
// picture pixel lies on the screen and what the windows must show. The saved
// example must hold the commands the offscreen recording holds, and played
// by "tintora --play" after a restart it must bring the result window's
// pixels back, at the same screen size and on a larger screen.
// Skipped where Xvfb, xdotool or ImageMagick's import is missing.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "examples/ExampleText.h"
#include "examples/MasterForm.h"
#include "localization/Language.h"
#include "platform/ProgramFolder.h"
#include "platform/SyntheticInput.h"
#include "shell/BottomPanel.h"
#include "shell/DocumentWindows.h"
#include "shell/ExampleMaker.h"
#include "shell/ExampleServices.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "tests/examples/DisplayProcess.h"
#include "tests/examples/PlayerFixture.h"
#include "tests/shell/SettingsTestHome.h"
#include "tests/shell/dialogs/FileDialogAnswer.h"

namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(60);

// Waits for a condition, polling; true when it came.
bool Await(const std::function<bool()>& condition, std::chrono::seconds patience = kPatience) {
  const auto until = TClock::now() + patience;
  while (TClock::now() < until) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return condition();
}

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// The real program and the display it runs on.
class TRealSession {
 public:
  TRealSession(const TDisplay& display, const fs::path& folder) : display_(display.Name), folder_(folder) {}

  void Start(const std::vector<std::string>& arguments) {
    fs::create_directories(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    std::vector<std::string> environment = {
        "DISPLAY=" + display_,
        "QT_QPA_PLATFORM=xcb",
        "HOME=" + folder_.string(),
        // The test's settings store: no techniques box at the start.
        "XDG_CONFIG_HOME=" + TestConfigHome(),
        "XDG_DATA_HOME=" + TestConfigHome() + "/data",
        "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(),
        // No session bus: the program then offers no endpoint.
        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder_ / "no-bus").string(),
        "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : ""),
    };
    if (const char* data = std::getenv("TINTORA_DATA"))
      environment.push_back("TINTORA_DATA=" + std::string(data));
    std::vector<std::string> command = {TINTORA_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program_ = std::make_unique<TProcess>(command, environment, Log());
  }
  void Stop() { program_.reset(); }
  bool Running() const { return program_ && program_->Running(); }
  std::string Log() const { return (folder_ / "program.log").string(); }

  std::string Xdo(const std::string& arguments) const {
    return Run("DISPLAY=" + display_ + " xdotool " + arguments + " 2>/dev/null");
  }
  // The geometry of the first visible window whose title matches.
  std::optional<QRect> Window(const std::string& title) const {
    std::istringstream lines(Xdo("search --onlyvisible --name '" + title + "' getwindowgeometry --shell"));
    std::optional<QRect> found;
    int x = 0, y = 0, w = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("X=", 0) == 0) x = std::stoi(line.substr(2));
      if (line.rfind("Y=", 0) == 0) y = std::stoi(line.substr(2));
      if (line.rfind("WIDTH=", 0) == 0) w = std::stoi(line.substr(6));
      if (line.rfind("HEIGHT=", 0) == 0 && !found && w > 1) found = QRect(x, y, w, std::stoi(line.substr(7)));
    }
    return found;
  }
  bool Shown(const std::string& title) const { return Window(title).has_value(); }
  std::optional<TScreenshot> Shot() const { return Screenshot(display_, folder_ / "screen.ppm"); }
  // Answers a message box of the program ("Tintora") with Return.
  void AnswerBox() const {
    if (Shown("^Tintora$")) Xdo("search --onlyvisible --name '^Tintora$' windowfocus --sync key Return");
  }
  // Gives the main window the focus when no window has it: the display has
  // no window manager to give it back when a pop-up list closes, and the
  // player waits while the program is in the background.
  void KeepActive() const {
    if (Xdo("getwindowfocus getwindowname").rfind("Tintora", 0) != 0)
      Xdo("search --onlyvisible --name '^Tintora [0-9]' windowfocus");
  }

  void Click(QPoint at) const { Xdo("mousemove " + Point(at) + " click 1"); }
  void Drag(QPoint from, QPoint to) const {
    const QPoint half = (from + to) / 2;
    Xdo("mousemove " + Point(from) + " mousedown 1 mousemove " + Point(from + QPoint(3, 2)) + " mousemove " +
        Point(half) + " mousemove " + Point(to) + " mouseup 1");
  }
  // Types a file name into the file dialog with that title and confirms it.
  bool ChooseFile(const std::string& title, const std::string& path) const {
    if (!Await([&] { return Shown("^" + title + "$"); })) return false;
    // "type" takes every word after it as text: the key is a command of its own.
    Xdo("type --delay 5 '" + path + "'");
    Xdo("key Return");
    return Await([&] { return !Shown("^" + title + "$"); });
  }

  static std::string Point(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

 private:
  std::string display_;
  fs::path folder_;
  std::unique_ptr<TProcess> program_;
};

class TRecordOnDisplayTest : public TPlayerTest {
 protected:
  void SetUp() override {
    for (const char* command : {"Xvfb", "xdotool", "import"})
      if (!HasCommand(command)) GTEST_SKIP() << command << " is not installed";
    // The program's own English texts, so that every control is as wide as there.
    TLanguage english;
    ASSERT_TRUE(english.LoadFromFile(ProgramDataFolder() + "Language/English.ini"));
    for (const TLanguage::TSection& section : english.Sections)
      for (size_t i = 0; i < section.Texts.size(); ++i) Texts.Set(section.Name, int(i), section.Texts[i]);
    TPlayerTest::SetUp();
  }

  // The screen point of the real program for a point of the offscreen window.
  QPoint Real(QWidget* widget, QPoint local) const {
    return Origin + (widget->mapToGlobal(local) - Window->mapToGlobal(QPoint(0, 0)));
  }
  QRect Real(QWidget* widget, const QRect& local) const {
    return QRect(Real(widget, local.topLeft()), local.size());
  }
  // One click on both.
  // The real points are taken first: the offscreen window may move what it clicks.
  void Click(QWidget* widget, QPoint local) {
    const QPoint real = Real(widget, local);
    QWindow* window = widget->window()->windowHandle();
    Mirror.MoveTo(window, widget->mapToGlobal(local));
    Mirror.Press(window, Qt::LeftButton);
    Mirror.Release(window, Qt::LeftButton);
    QApplication::processEvents();
    Session->Click(real);
  }
  void Click(QWidget* widget) { Click(widget, widget->rect().center()); }
  // The real point where the drag ended.
  QPoint Drag(QWidget* widget, QPoint from, QPoint to) {
    const QPoint realFrom = Real(widget, from);
    const QPoint realTo = Real(widget, to);
    QWindow* window = widget->window()->windowHandle();
    Mirror.MoveTo(window, widget->mapToGlobal(from));
    Mirror.Press(window, Qt::LeftButton);
    Mirror.MoveTo(window, widget->mapToGlobal(from + QPoint(3, 2)));
    Mirror.MoveTo(window, widget->mapToGlobal((from + to) / 2));
    Mirror.MoveTo(window, widget->mapToGlobal(to));
    Mirror.Release(window, Qt::LeftButton);
    QApplication::processEvents();
    Session->Drag(realFrom, realTo);
    return realTo;
  }
  // Waits until the real screen shows at its place what the offscreen
  // window shows in the widget (a document window's picture).
  bool ShowsLikeTheMirror(QWidget* widget) {
    QApplication::processEvents();
    const TScreenshot expected = PixelsOf(widget->grab().toImage());
    const QRect at = Real(widget, widget->rect());
    return Await([&] {
      const std::optional<TScreenshot> shot = Session->Shot();
      return shot && QRect(0, 0, shot->Width, shot->Height).contains(at) && Crop(*shot, at) == expected;
    });
  }
  QToolButton* Button(QAction* action) const { return Window->ToolBar().ButtonOf(action); }
  TMasterForm& Master() const { return Window->Examples().Maker().Master(); }
  QPoint MasterButton(const QRect& master, QPushButton* button) const {
    return master.topLeft() + button->geometry().center();
  }

  std::vector<std::string> Commands(const TShowList& show) const {
    std::istringstream text(DumpExample(show));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
      if (line.rfind("mouse ", 0) == 0 || line.rfind("delay ", 0) == 0 || line.rfind("open ", 0) == 0)
        lines.push_back(line);
    return lines;
  }

  TSyntheticMouse Mirror;
  std::unique_ptr<TRealSession> Session;
  QPoint Origin;  // the real main window's client area on the screen
};

// The cup's rim and the dark corner of the table, in picture pixels.
const QRect kCupRim(QPoint(240, 28), QPoint(280, 48));
const QRect kDarkCorner(QPoint(10, 10), QPoint(60, 40));

}  // namespace

TEST_F(TRecordOnDisplayTest, ARecordingWithTheRealMousePlaysBackTheSameResultWindow) {
  const fs::path folder = fs::path(TestFolder()) / "record-on-display";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string cli = TINTORA_CLI;
  const std::string cup = (folder / "cup.png").string();
  const std::string example = (folder / "recorded.shw").string();
  ASSERT_EQ(Shell("'" + cli + "' cut 0,0,300,120 '" TINTORA_COFFEE "' '" + cup + "'"), 0);

  // --- The recording, on a screen of 1280 x 800 --------------------------
  TDisplay display(1280, 800, (folder / "display.log").string());
  ASSERT_FALSE(display.Name.empty()) << "Xvfb did not start";
  Session = std::make_unique<TRealSession>(display, folder);
  Session->Start({});
  std::optional<QRect> main;
  ASSERT_TRUE(Await([&] { return (main = Session->Window("^Tintora [0-9]")).has_value(); }))
      << ReadAll(Session->Log());
  Origin = main->topLeft();
  // The offscreen window of the same size: the same layout.
  Window->setGeometry(QRect(Window->geometry().topLeft(), main->size()));
  QApplication::processEvents();

  // Before the recording: "Correct layer", so that the example must choose.
  QComboBox* operations = Window->Bottom().cmbImageOperation;
  const auto chooseOperation = [&](int row) {
    Click(operations);
    QAbstractItemView* list = operations->view();
    Click(list->viewport(), list->visualRect(operations->model()->index(row, 0)).center());
  };
  chooseOperation(1);
  ASSERT_EQ(operations->currentIndex(), 1);

  // Ctrl+M and Record.
  // (A key sent to the offscreen window would leave Ctrl held for its mouse.)
  Window->Menu().mnShowMaker->trigger();
  Session->Xdo("key ctrl+m");
  std::optional<QRect> master;
  ASSERT_TRUE(Await([&] { return (master = Session->Window("^Example Master")).has_value(); }));
  Master().btRecord->click();
  Session->Click(MasterButton(*master, Master().btRecord));

  // Open the photograph, then 1:1.
  AnswerFileDialog(QString(), QString::fromStdString(cup));
  Click(Button(Window->ToolBar().tbOpen));
  ASSERT_TRUE(Session->ChooseFile("Open", cup)) << "no open dialog";
  TfrmMDIChild* photo = Window->Windows().Active();
  ASSERT_NE(photo, nullptr);
  ASSERT_TRUE(ShowsLikeTheMirror(photo->viewport()));
  Click(Button(Window->ToolBar().tbZoom1to1));
  ASSERT_TRUE(ShowsLikeTheMirror(photo->viewport()));
  const auto pixel = [&](QPoint image) {
    const TPoint view = photo->MapToView({image.x(), image.y()});
    return QPoint(view.X, view.Y);
  };

  // The white and the black marks.
  Click(Window->Bottom().btWhite);
  Drag(photo->viewport(), pixel(kCupRim.topLeft()), pixel(kCupRim.bottomRight()));
  Click(Window->Bottom().btBlack);
  Drag(photo->viewport(), pixel(kDarkCorner.topLeft()), pixel(kDarkCorner.bottomRight()));
  ASSERT_EQ(photo->Document().Regions.Count(), 2);
  ASSERT_TRUE(ShowsLikeTheMirror(photo->viewport()));

  // "Correct image", Start, 1:1.
  chooseOperation(0);
  ASSERT_EQ(operations->currentIndex(), 0);
  Click(Button(Window->ToolBar().tbStart));
  TfrmMDIChild* result = Window->Windows().Active();
  ASSERT_NE(result, photo);
  ASSERT_TRUE(ShowsLikeTheMirror(result->viewport())) << "no result window";
  Click(Button(Window->ToolBar().tbZoom1to1));
  ASSERT_TRUE(ShowsLikeTheMirror(result->viewport()));

  // The result window dragged by its title to the top-left corner of the area.
  QMdiSubWindow* frame = result->SubWindow();
  const QPoint grab(frame->width() / 2 - 20, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2);
  const QPoint dropped(4, 4);
  const QPoint dropAt = Drag(frame, grab, grab + dropped - frame->pos());
  // Offscreen, the first step of a title drag counts twice; the real window
  // lands where the drag put it, and so must the offscreen one.
  frame->move(dropped);
  ASSERT_TRUE(ShowsLikeTheMirror(result->viewport()));

  // Stop and "Save as...".
  Master().btStop->click();
  Session->Click(MasterButton(*master, Master().btStop));
  Session->Click(MasterButton(*master, Master().btSaveAs));
  ASSERT_TRUE(Session->ChooseFile("Save As", example)) << "no save dialog";
  ASSERT_TRUE(Await([&] { return fs::exists(example); }));

  // What the result window shows of the picture, as the recording left it.
  const TRect image = result->MapRectToView({0, 0, result->ImageWidth(), result->ImageHeight()});
  const QRect shown =
      QRect(image.Left, image.Top, image.Width(), image.Height()).intersected(result->viewport()->rect());
  const std::optional<TScreenshot> last = Session->Shot();
  ASSERT_TRUE(last);
  const QRect resultOnScreen = Real(result->viewport(), shown);
  const TScreenshot recorded = Crop(*last, resultOnScreen);
  Session->Stop();
  // The marks were exactly the drags: the result is what tintora-cli makes of them.
  const std::string corrected = (folder / "corrected.png").string();
  ASSERT_EQ(Shell("'" + cli + "' correct '" + cup + "' '" + corrected +
                  "' --white 240,28,280,48 --black 10,10,60,40"),
            0);
  TDIBImage expectedPicture;
  ASSERT_EQ(expectedPicture.LoadFromFile(corrected), 0);
  ASSERT_EQ(shown.size(), QSize(300, 120)) << "the result window shows only part of the picture";
  EXPECT_TRUE(recorded == PixelsOf(expectedPicture));

  // The saved example holds what the offscreen recording holds.
  TShowList saved;
  ASSERT_TRUE(saved.LoadFromFile(example));
  // Offscreen the main window has a frame, on a display without a window
  // manager none: the drop of the window is measured from the real one.
  std::vector<std::string> expected = Commands(Script());
  for (std::string& line : expected)
    if (line.rfind("mouse MOVEWINDOW ", 0) == 0)
      line = "mouse MOVEWINDOW snTopLeft " + TRealSession::Point(dropAt - Origin) + " doc 1 scale 1 1";
  EXPECT_EQ(Commands(saved), expected);
  EXPECT_EQ(saved.Header.ScreenWidth, 1280);
  EXPECT_EQ(saved.Header.ScreenHeight, 800);

  // --- Played after a restart, at the same size and on a larger screen ----
  // Plays the example after a restart until the result's pixels show where
  // the recording left them relative to the main window; where they showed
  // last, relative to it, or nothing.
  const auto play = [&](const TDisplay& screen, const std::string& name, QPoint expected) {
    TRealSession playing(screen, folder / name);
    playing.Start({"--play", example});
    std::optional<QPoint> at;
    Await([&] {
      // The window-size question and the end of the example are answered.
      playing.AnswerBox();
      playing.KeepActive();
      const std::optional<TScreenshot> shot = playing.Shot();
      const std::optional<QRect> window = playing.Window("^Tintora [0-9]");
      const std::optional<QPoint> found = shot ? Find(*shot, recorded) : std::nullopt;
      if (found && window) at = *found - window->topLeft();
      return at == expected;
    });
    EXPECT_TRUE(at) << name << ": the result never showed; the program said: " << ReadAll(playing.Log());
    return at;
  };
  const QPoint recordedAt = resultOnScreen.topLeft() - Origin;
  EXPECT_EQ(play(display, "same-screen", recordedAt), recordedAt);
  TDisplay larger(1920, 1080, (folder / "larger-display.log").string());
  ASSERT_FALSE(larger.Name.empty());
  EXPECT_EQ(play(larger, "larger-screen", recordedAt), recordedAt);
}
