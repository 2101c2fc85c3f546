// "tintora --play" as a user starts it, on an X display of its own at two
// screen sizes: the example, recorded on this test's offscreen main window,
// opens a photograph, marks white and black, chooses "Correct image" in the
// operation list and presses Start. The result window on the screen shows
// exactly the pixels that tintora-cli correct makes with the same marks.
// Skipped where Xvfb or ImageMagick's import is missing.
#include <gtest/gtest.h>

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
#include "tests/examples/DisplayProcess.h"
#include "tests/examples/PlayerFixture.h"
#include "tests/support/Pictures.h"

namespace fs = std::filesystem;

namespace {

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
