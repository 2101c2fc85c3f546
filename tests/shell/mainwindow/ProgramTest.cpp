// The real program in a child process on a virtual X display of its own: a
// missing language file ends the start with its message, a picture named on
// the command line appears on the screen, and `tintora-cli post 1176 7` sets
// the tool mode of the running program. Each run starts its own X server
// (which picks a free display) and its own session bus, and gives the
// program the xcb platform whatever the caller's environment says; every
// wait is for a condition, with a generous limit.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/SettingsRecords.h"
#include "platform/Version.h"
#include "shell/SettingsStore.h"
#include "tests/shell/SettingsTestHome.h"
#include "tests/support/Pictures.h"

namespace fs = std::filesystem;

namespace {

bool HasCommand(const std::string& command) {
  return std::system(("command -v " + command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Shell lines that start the X server and set the program's environment.
// Xvfb writes the display it found free to descriptor 3 once it takes
// connections.
const char kDisplay[] =
    "mkdir -p -m 700 runtime\n"
    "export HOME=\"$PWD\" XDG_RUNTIME_DIR=\"$PWD/runtime\" QT_QPA_PLATFORM=xcb\n"
    "rm -f display.txt\n"  // a run before in the same folder left its display there
    "Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> display.txt 2> server.log &\n"
    "server=$!\n"
    "trap 'kill $server 2> /dev/null' EXIT\n"
    "for i in $(seq 600); do [ -s display.txt ] && break; sleep 0.1; done\n"
    "[ -s display.txt ] || { echo 'no X server'; exit 90; }\n"
    "export DISPLAY=:$(cat display.txt)\n";

// Waits (up to a minute) for a window with that title.
std::string WaitForWindow(const std::string& title) {
  return "for i in $(seq 600); do\n"
         "  xdotool search --name '^" +
         title +
         "$' > /dev/null 2>&1 && break\n"
         "  sleep 0.1\n"
         "done\n"
         "xdotool search --name '^" +
         title + "$' > /dev/null 2>&1 || { echo 'no window " + title + "'; exit 91; }\n";
}

// Shell lines that take screenshots into `file` (up to a minute) until
// `condition` holds; $shown then counts the pixels of the colour #FF00FF.
// When it never holds, the run ends with the windows on the screen named.
std::string ShotUntil(const std::string& file, const std::string& condition) {
  return "met=no\n"
         "for i in $(seq 120); do\n"
         "  import -window root " +
         file +
         "\n"
         "  shown=$(convert " +
         file +
         " -fill black +opaque '#FF00FF' -fill white -opaque '#FF00FF' -colorspace gray"
         " -format '%[fx:round(mean*w*h)]' info:)\n"
         "  if " +
         condition +
         "; then met=yes; break; fi\n"
         "  sleep 0.5\n"
         "done\n"
         "if [ $met = no ]; then\n"
         "  echo \"" +
         file +
         " never showed what was awaited ($shown pixels of #FF00FF); the windows:\"\n"
         "  xdotool search --onlyvisible --name . getwindowname %@\n"
         "  exit 92\n"
         "fi\n";
}

// Runs `script` with sh in `folder` under its own session bus; its output
// goes to run.log there.
int RunOnVirtualDisplay(const fs::path& folder, const std::string& script) {
  const fs::path file = folder / "run.sh";
  std::ofstream(file) << "cd '" << folder.string() << "' || exit 99\n" << kDisplay << script;
  const std::string command = "timeout 300 dbus-run-session -- sh '" + file.string() + "' > '" +
                              (folder / "run.log").string() + "' 2>&1";
  return std::system(command.c_str());
}

fs::path NewFolder(const std::string& name) {
  const fs::path folder = fs::path(TestConfigHome()) / name;
  fs::create_directories(folder);
  return folder;
}

// A picture of a colour that nothing else on the screen has, with no
// techniques box over the window at the start.
void WriteMagentaPicture(const fs::path& file) {
  const auto picture = MakeFlatPicture(160, 120, RGBTRIPLE{255, 0, 255});
  ASSERT_EQ(picture->SaveToFile(file.string(), nullptr, nullptr, TSaveOptions{}), 0);
  Local() = TLocalSettings{};
  Local().ShowTechniques = 0;
  WriteLocalSettings();
}

// The program's window title.
const std::string kTitle = kProductAndVersion;
// Shown at 1:1, at least this much of the picture is on the screen.
constexpr int kMostOfThePicture = 160 * 120 * 95 / 100;

class TProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* command : {"Xvfb", "dbus-run-session", "xdotool", "import", "convert", "timeout"})
      if (!HasCommand(command)) GTEST_SKIP() << command << " is not installed";
  }
};

TEST_F(TProgramTest, AMissingLanguageFileEndsTheStartWithItsMessage) {
  // A program folder without "Language/".
  const fs::path folder = NewFolder("bare");
  const fs::path program = folder / "tintora";
  fs::copy_file(TINTORA_PROGRAM, program, fs::copy_options::overwrite_existing);
  // Return is pressed until the box that tells it has taken it.
  const int status = RunOnVirtualDisplay(folder,
                                         "./tintora 2> stderr.txt &\n"
                                         "pid=$!\n" +
                                             WaitForWindow(kProductName) +
                                             "for i in $(seq 600); do\n"
                                             "  kill -0 $pid 2> /dev/null || break\n"
                                             "  xdotool key Return\n"
                                             "  sleep 0.1\n"
                                             "done\n"
                                             "wait $pid\n"
                                             "echo $? > status.txt\n");
  ASSERT_EQ(status, 0) << ReadAll(folder / "run.log");
  EXPECT_EQ(ReadAll(folder / "status.txt"), "1\n");
  const std::string message = "Can't open file " + (folder / "Language/English.ini").string();
  EXPECT_NE(ReadAll(folder / "stderr.txt").find(message), std::string::npos)
      << ReadAll(folder / "stderr.txt");
}

// A stored language that does not exist: the program comes up in English,
// warns once and stores English.ini, so that the next start is silent.
TEST_F(TProgramTest, AStoredLanguageThatDoesNotExistGivesWayToEnglish) {
  const fs::path folder = NewFolder("klingon");
  ClearTestStore();
  Local() = TLocalSettings{};
  Local().ShowTechniques = 0;
  WriteLocalSettings();
  ASSERT_TRUE(WriteLanguageFileName("Klingon.ini"));
  const std::string program = "'" + std::string(TINTORA_PROGRAM) + "'";
  // Answers every warning box that comes within three seconds and counts them.
  const auto start = [&](const std::string& run) {
    return RunOnVirtualDisplay(folder,
                               program + " 2> stderr" + run + ".txt &\npid=$!\n" +
                                   // What the screen holds if the window does not come.
                                   // (the X server still goes at the end).
                                   "trap 'cat stderr" + run +
                                   ".txt; xdotool search --name . getwindowname %@; kill $server' EXIT\n" +
                                   WaitForWindow(kTitle) + "trap 'kill $server 2> /dev/null' EXIT\n" +
                                   "warned=0\n"
                                   "for i in $(seq 30); do\n"
                                   "  if xdotool search --name '^Warning$' > /dev/null 2>&1; then\n"
                                   "    warned=$((warned + 1))\n"
                                   // One box counts once, however long it takes to go.
                                   "    for j in $(seq 600); do\n"
                                   "      [ $((j % 50)) = 1 ] && xdotool key Return\n"
                                   "      xdotool search --name '^Warning$' > /dev/null 2>&1 || break\n"
                                   "      sleep 0.1\n"
                                   "    done\n"
                                   "  fi\n"
                                   "  sleep 0.1\n"
                                   "done\n"
                                   "echo $warned > warned" +
                                   run +
                                   ".txt\n"
                                   "xdotool search --name '^" +
                                   kTitle + "$' > /dev/null && echo up > up" + run +
                                   ".txt\n"
                                   "kill $pid\n"
                                   "wait $pid\n"
                                   "exit 0\n");
  };
  ASSERT_EQ(start("1"), 0) << ReadAll(folder / "run.log");
  EXPECT_EQ(ReadAll(folder / "up1.txt"), "up\n");
  EXPECT_EQ(ReadAll(folder / "warned1.txt"), "1\n");
  EXPECT_NE(ReadAll(folder / "stderr1.txt").find("Klingon.ini"), std::string::npos)
      << ReadAll(folder / "stderr1.txt");
  EXPECT_EQ(ReadLanguageFileName(), "English.ini");

  ASSERT_EQ(start("2"), 0) << ReadAll(folder / "run.log");
  EXPECT_EQ(ReadAll(folder / "up2.txt"), "up\n");
  EXPECT_EQ(ReadAll(folder / "warned2.txt"), "0\n");
  EXPECT_EQ(ReadAll(folder / "stderr2.txt").find("Klingon.ini"), std::string::npos);
}

TEST_F(TProgramTest, APictureOnTheCommandLineIsShown) {
  const fs::path folder = NewFolder("smoke");
  WriteMagentaPicture(folder / "flat.bmp");
  const int status = RunOnVirtualDisplay(
      folder, "'" + std::string(TINTORA_PROGRAM) + "' flat.bmp &\npid=$!\n" + WaitForWindow(kTitle) +
                  ShotUntil("screen.png", "[ \"$shown\" -ge " + std::to_string(kMostOfThePicture) + " ]") +
                  "kill $pid\n"
                  "wait $pid\n"
                  "exit 0\n");
  ASSERT_EQ(status, 0) << ReadAll(folder / "run.log");
  const QImage screen(QString::fromStdString((folder / "screen.png").string()));
  ASSERT_FALSE(screen.isNull()) << ReadAll(folder / "run.log");
  const QImage pixels = screen.convertToFormat(QImage::Format_RGB32);
  int found = 0;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if (pixels.pixel(x, y) == qRgb(255, 0, 255)) ++found;
  EXPECT_GE(found, kMostOfThePicture);
}

TEST_F(TProgramTest, MessageOneOneSevenSixFromTintoraCliSetsTheToolMode) {
  const fs::path folder = NewFolder("post");
  WriteMagentaPicture(folder / "flat.bmp");
  // Mode 7, colour picking, shows its hint in the status bar; mode 0 none.
  const std::string cli = "'" + std::string(TINTORA_CLI) + "'";
  const std::string differs = "[ \"$(compare -metric AE before.png now.png null: 2>&1)\" != 0 ]";
  const std::string same = "[ \"$(compare -metric AE before.png now.png null: 2>&1)\" = 0 ]";
  const int status = RunOnVirtualDisplay(
      folder, "'" + std::string(TINTORA_PROGRAM) + "' flat.bmp &\npid=$!\n" + WaitForWindow(kTitle) +
                  ShotUntil("before.png", "[ \"$shown\" -ge " + std::to_string(kMostOfThePicture) + " ]") +
                  cli + " post 1176 7 > post7.txt 2>&1; echo $? >> post7.txt\n" +
                  ShotUntil("now.png", differs) + "{ " + differs +
                  " && echo changed || echo unchanged; } > hint.txt\n" + cli +
                  " post 1176 0 > post0.txt 2>&1; echo $? >> post0.txt\n" + ShotUntil("now.png", same) +
                  "{ " + same + " && echo restored || echo different; } >> hint.txt\n" +
                  "kill $pid\n"
                  "wait $pid\n"
                  "exit 0\n");
  ASSERT_EQ(status, 0) << ReadAll(folder / "run.log");
  EXPECT_EQ(ReadAll(folder / "post7.txt"), "0\n");
  EXPECT_EQ(ReadAll(folder / "post0.txt"), "0\n");
  EXPECT_EQ(ReadAll(folder / "hint.txt"), "changed\nrestored\n") << ReadAll(folder / "run.log");
}

// With the keyboard alone, and the mouse only for the marks: Ctrl+O opens
// the scan, message 1176 picks the reference tools for the two drags,
// Ctrl+Return corrects it and Ctrl+S saves the result.
TEST_F(TProgramTest, KeysOpenCorrectAndSaveAPicture) {
  const fs::path folder = NewFolder("keys");
  auto scan = MakePicture(240, 160, [](int32_t x, int32_t y) {
    if (x < 8 && y < 8) return RGBTRIPLE{255, 0, 255};  // where the picture lies on the screen
    if (x >= 40 && x < 80 && y >= 40 && y < 80) return RGBTRIPLE{200, 215, 225};  // paper, bluish
    if (x >= 160 && x < 200 && y >= 90 && y < 130) return RGBTRIPLE{50, 45, 40};  // ink
    return RGBTRIPLE{100, 110, 120};
  });
  ASSERT_EQ(scan->SaveToFile((folder / "scan.bmp").string(), nullptr, nullptr, TSaveOptions{}), 0);
  Local() = TLocalSettings{};
  Local().ShowTechniques = 0;
  WriteLocalSettings();
  const std::string cli = "'" + std::string(TINTORA_CLI) + "'";
  const std::string focus = "xdotool search --name '^" + kTitle + "$' windowfocus --sync; sleep 0.3\n";
  // A drag from (x1, y1) to (x2, y2) of the picture.
  const auto drag = [](int x1, int y1, int x2, int y2) {
    return "xdotool mousemove $((px + " + std::to_string(x1) + ")) $((py + " + std::to_string(y1) +
           ")) mousedown 1 mousemove $((px + " + std::to_string((x1 + x2) / 2) + ")) $((py + " +
           std::to_string((y1 + y2) / 2) + ")) mousemove $((px + " + std::to_string(x2) + ")) $((py + " +
           std::to_string(y2) + ")) mouseup 1; sleep 0.3\n";
  };
  const int status = RunOnVirtualDisplay(
      folder,
      "'" + std::string(TINTORA_PROGRAM) + "' &\npid=$!\n" + WaitForWindow(kTitle) + focus +
          "xdotool key ctrl+o\n" + WaitForWindow("Open") + "xdotool type --delay 20 \"$PWD/scan.bmp\"\n" +
          "xdotool key Return\n" + ShotUntil("opened.png", "[ \"$shown\" -ge 64 ]") +
          "read px py <<EOF\n"
          "$(convert opened.png -fill black +opaque '#FF00FF' -trim -format '%[fx:page.x] %[fx:page.y]' "
          "info:)\n"
          "EOF\n" +
          cli + " post 1176 3\n" + drag(45, 45, 75, 75) + cli + " post 1176 4\n" + drag(165, 95, 195, 125) +
          "import -window root marked.png\n" + focus + "xdotool key ctrl+Return\n" +
          // The corrected picture opens in a window of its own.
          ShotUntil("corrected.png",
                    "[ \"$(compare -metric AE marked.png corrected.png null: 2>&1)\" != 0 ]") +
          focus + "xdotool key ctrl+s\n" + WaitForWindow("Save As") +
          "xdotool type --delay 20 \"$PWD/out.bmp\"\n"
          "xdotool key Return\n"
          "for i in $(seq 600); do [ -s out.bmp ] && break; sleep 0.1; done\n"
          "kill $pid\n"
          "wait $pid\n"
          "exit 0\n");
  ASSERT_EQ(status, 0) << ReadAll(folder / "run.log");
  TDIBImage saved;
  ASSERT_EQ(saved.LoadFromFile((folder / "out.bmp").string()), 0) << ReadAll(folder / "run.log");
  ASSERT_EQ(saved.Width(), 240);
  // The paper became white and the ink black.
  EXPECT_EQ(PixelAt(saved, 60, 60), (RGBTRIPLE{255, 255, 255}));
  EXPECT_EQ(PixelAt(saved, 180, 110), (RGBTRIPLE{0, 0, 0}));
}

}  // namespace
