// "tintora --play" as a user starts it, on an X display of its own at two
// screen sizes: the example, recorded on this test's offscreen main window,
// opens a photograph, marks white and black, chooses "Correct image" in the
// operation list and presses Start. The result window on the screen shows
// exactly the pixels that tintora-cli correct makes with the same marks.
// Skipped where Xvfb or ImageMagick's import is missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QToolButton>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/DIBImage.h"
#include "shell/BottomPanel.h"
#include "shell/ExampleServices.h"
#include "shell/MainToolBar.h"
#include "tests/examples/PlayerFixture.h"
#include "tests/support/Pictures.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

bool HasCommand(const std::string& command) {
  return std::system(("command -v " + command + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process with its own environment; killed when it goes.
class TProcess {
 public:
  TProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
           const std::string& log, int displayFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (displayFd >= 0) posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~TProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

// Xvfb on the first free display, which it names itself (-displayfd).
class TDisplay {
 public:
  TDisplay(int width, int height, const std::string& log) {
    int fds[2];
    if (pipe(fds) != 0) return;
    server_.emplace(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-dpi", "96",
                                 "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{"PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "")}, log,
        fds[1]);
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) Name = ":" + number;
  }
  std::string Name;  // ":N", or empty when the server did not start

 private:
  std::optional<TProcess> server_;
};

struct TScreenshot {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
};

// The whole screen as ImageMagick's import sees it (without the cursor).
std::optional<TScreenshot> Screenshot(const std::string& display, const fs::path& file) {
  const std::string command =
      "import -display " + display + " -window root -depth 8 'ppm:" + file.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int max = 0;
  TScreenshot shot;
  in >> magic >> shot.Width >> shot.Height >> max;
  in.get();
  if (magic != "P6" || max != 255 || shot.Width <= 0 || shot.Height <= 0) return std::nullopt;
  shot.Rgb.resize(size_t(shot.Width) * shot.Height * 3);
  in.read(reinterpret_cast<char*>(shot.Rgb.data()), std::streamsize(shot.Rgb.size()));
  if (!in) return std::nullopt;
  return shot;
}

bool SamePixel(const TScreenshot& shot, int x, int y, RGBTRIPLE p) {
  const uint8_t* s = &shot.Rgb[(size_t(y) * shot.Width + x) * 3];
  return s[0] == p.rgbtRed && s[1] == p.rgbtGreen && s[2] == p.rgbtBlue;
}

// True when the picture lies somewhere on the screen, pixel for pixel.
bool Shows(const TScreenshot& shot, const TDIBImage& picture) {
  const int w = picture.Width(), h = picture.Height();
  for (int top = 0; top + h <= shot.Height; ++top)
    for (int left = 0; left + w <= shot.Width; ++left) {
      bool same = true;
      for (int y = 0; y < h && same; ++y)
        for (int x = 0; x < w && same; ++x) same = SamePixel(shot, left + x, top + y, PixelAt(picture, x, y));
      if (same) return true;
    }
  return false;
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Point(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

std::string Click(const char* target, QPoint client) {
  const std::string at = std::string(target) + " " + Point(client) + " doc -1 scale 1 1\n";
  return "mouse MOUSEMOVE " + at + "mouse LBUTTONCLICK " + at + "delay 300\n";
}

std::string Drag(const TRect& r) {
  const std::string from = std::to_string(r.Left) + " " + std::to_string(r.Top) + " doc 0 scale 0 0\n";
  const std::string to = std::to_string(r.Right) + " " + std::to_string(r.Bottom) + " doc 0 scale 0 0\n";
  return "mouse MOUSEMOVE snChildImage " + from + "mouse LBUTTONDOWN snChildImage " + from +
         "mouse MOUSEMOVE snChildImage " + to + "mouse LBUTTONUP snChildImage " + to + "delay 300\n";
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The cup's rim and the dark corner of the table, in picture pixels.
constexpr TRect kCupRim{240, 28, 280, 48};
constexpr TRect kDarkCorner{10, 10, 60, 40};

class TPlayOnDisplayTest : public TPlayerTest, public ::testing::WithParamInterface<QSize> {
 protected:
  void SetUp() override {
    for (const char* command : {"Xvfb", "import"})
      if (!HasCommand(command)) GTEST_SKIP() << command << " is not installed";
    TPlayerTest::SetUp();
  }

  // The example as this window records it: the points of the controls it
  // clicks, the layout references of this window.
  std::string Recording() {
    TMainToolBar& toolBar = Window->ToolBar();
    TBottomPanel& bottom = Window->Bottom();
    const auto centre = [](QWidget* control) { return control->rect().center(); };
    // Where "Correct image" lies while the list is dropped down from "Correct layer".
    QComboBox* list = bottom.cmbImageOperation;
    list->setCurrentIndex(1);
    list->showPopup();
    const QRect row = list->view()->visualRect(list->model()->index(0, 0));
    const QPoint entry = list->mapFromGlobal(list->view()->viewport()->mapToGlobal(row.center()));
    list->hidePopup();
    const TExampleScreen& screen = Window->Examples().Screen();
    return "title \"Correcting a cup of coffee\"\n"
           "screen 1024 700\n"
           "references " +
           std::to_string(screen.HorizontalReference()) + " " + std::to_string(screen.VerticalReference()) +
           "\nwindow-state 0\nlanguage \"English\"\nconfig settings.bin\n"
           "open \"cup.png\"\n" +
           Click("snZoom1to1", centre(toolBar.ButtonOf(toolBar.tbZoom1to1))) +
           Click("snWhite", centre(bottom.btWhite)) + Drag(kCupRim) +
           Click("snBlack", centre(bottom.btBlack)) + Drag(kDarkCorner) +
           Click("snImageOperation", centre(list)) + Click("snImageOperation", entry) +
           Click("snStart", centre(toolBar.ButtonOf(toolBar.tbStart))) +
           Click("snZoom1to1", centre(toolBar.ButtonOf(toolBar.tbZoom1to1))) +
           "mouse MOUSEMOVE snTopLeft 5 5 doc -1 scale 0 0\n";
  }
};

TEST_P(TPlayOnDisplayTest, ThePlayedCorrectionShowsWhatTheCommandLineMakes) {
  const QSize size = GetParam();
  const fs::path folder = fs::path(TestFolder()) / ("display-" + std::to_string(size.width()));
  fs::create_directories(folder / "config");
  fs::create_directories(folder / "runtime");
  fs::permissions(folder / "runtime", fs::perms::owner_all);
  const std::string cli = TINTORA_CLI;
  // A photograph small enough to show whole at 1:1.
  ASSERT_EQ(
      Shell("'" + cli + "' cut 0,0,300,120 '" TINTORA_COFFEE "' '" + (folder / "cup.png").string() + "'"), 0);
  ASSERT_EQ(Shell("'" + cli + "' correct '" + (folder / "cup.png").string() + "' '" +
                  (folder / "expected.png").string() + "' --white 240,28,280,48 --black 10,10,60,40"),
            0);
  TDIBImage expected;
  ASSERT_EQ(expected.LoadFromFile((folder / "expected.png").string()), 0);
  // The recording starts with another operation chosen, so that the example must choose.
  TConfigRecord settings;
  settings.ImageOperation = 1;
  std::ofstream(folder / "settings.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(&settings), sizeof settings);
  std::ofstream(folder / "example.txt") << Recording();
  ASSERT_EQ(Shell("'" + cli + "' example build '" + (folder / "example.txt").string() + "' '" +
                  (folder / "example.shw").string() + "'"),
            0);

  const std::string log = (folder / "display.log").string();
  TDisplay display(size.width(), size.height(), log);
  ASSERT_FALSE(display.Name.empty()) << "Xvfb did not start; see " << log;
  const std::vector<std::string> environment = {
      "DISPLAY=" + display.Name,
      "QT_QPA_PLATFORM=xcb",
      "HOME=" + folder.string(),
      "XDG_CONFIG_HOME=" + (folder / "config").string(),
      "XDG_DATA_HOME=" + (folder / "data").string(),
      "XDG_RUNTIME_DIR=" + (folder / "runtime").string(),
      // No session bus: the program then offers no endpoint.
      "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder / "no-bus").string(),
      "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : ""),
  };
  TProcess program({TINTORA_PROGRAM, "--play", (folder / "example.shw").string()}, environment, log);
  bool shown = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!shown && program.Running() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (const std::optional<TScreenshot> shot = Screenshot(display.Name, folder / "screen.ppm"))
      shown = Shows(*shot, expected);
  }
  EXPECT_TRUE(shown) << "the corrected picture never appeared; the program said: " << ReadAll(log);
}

TEST(PlayOptionsTest, ABuiltInExampleIsNamedByItsNumber) {
  for (const char* wrong : {"0", "16", "x", "3 --play a.shw"}) {
    SCOPED_TRACE(wrong);
    EXPECT_EQ(Shell("QT_QPA_PLATFORM=offscreen '" TINTORA_PROGRAM "' --example " + std::string(wrong) +
                    " 2>/dev/null"),
              2);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TPlayOnDisplayTest, ::testing::Values(QSize(1280, 800), QSize(1920, 1080)),
                         [](const auto& info) {
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

}  // namespace
