// The real program in a child process on a virtual X display: a missing
// language file ends the start with its message, and a picture named on the
// command line appears on the screen. Skipped where xvfb-run, xdotool or
// ImageMagick's import are missing.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/SettingsRecords.h"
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

// Shell lines that wait (up to ten seconds) for a window with that title.
std::string WaitForWindow(const std::string& title) {
  return "for i in $(seq 100); do\n"
         "  xdotool search --name '^" +
         title +
         "$' > /dev/null 2>&1 && break\n"
         "  sleep 0.1\n"
         "done\n";
}

// Runs `script` with sh on a virtual display of 1280 x 800 pixels in `folder`.
int RunOnVirtualDisplay(const fs::path& folder, const std::string& script) {
  const fs::path file = folder / "run.sh";
  std::ofstream(file) << "cd '" << folder.string() << "' || exit 99\n" << script;
  const std::string command = "timeout 120 xvfb-run -a -s '-screen 0 1280x800x24' sh '" + file.string() +
                              "' > '" + (folder / "xvfb.log").string() + "' 2>&1";
  return std::system(command.c_str());
}

fs::path NewFolder(const std::string& name) {
  const fs::path folder = fs::path(TestConfigHome()) / name;
  fs::create_directories(folder);
  return folder;
}

class TProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* command : {"xvfb-run", "xdotool", "import", "timeout"})
      if (!HasCommand(command)) GTEST_SKIP() << command << " is not installed";
  }
};

TEST_F(TProgramTest, AMissingLanguageFileEndsTheStartWithItsMessage) {
  // A program folder without "Language/".
  const fs::path folder = NewFolder("bare");
  const fs::path program = folder / "tintora";
  fs::copy_file(TINTORA_PROGRAM, program, fs::copy_options::overwrite_existing);
  const int status =
      RunOnVirtualDisplay(folder, "./tintora 2> stderr.txt &\npid=$!\n" + WaitForWindow("Tintora") +
                                      "sleep 0.5\n"
                                      "xdotool key Return\n"
                                      "wait $pid\n"
                                      "echo $? > status.txt\n");
  ASSERT_EQ(status, 0) << ReadAll(folder / "xvfb.log");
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
  // Answers every warning box that comes within `seconds` and counts them.
  const auto start = [&](const std::string& run) {
    return RunOnVirtualDisplay(
        folder, program + " 2> stderr" + run + ".txt &\npid=$!\n" + WaitForWindow("Tintora 3.89") +
                    "warned=0\n"
                    "for i in $(seq 30); do\n"
                    "  if xdotool search --name '^Warning$' > /dev/null 2>&1; then\n"
                    "    warned=$((warned + 1)); xdotool key Return; sleep 0.3\n"
                    "  fi\n"
                    "  sleep 0.1\n"
                    "done\n"
                    "echo $warned > warned" +
                    run +
                    ".txt\n"
                    "xdotool search --name '^Tintora 3.89$' > /dev/null && echo up > up" +
                    run +
                    ".txt\n"
                    "kill $pid\n"
                    "wait $pid\n"
                    "exit 0\n");
  };
  ASSERT_EQ(start("1"), 0) << ReadAll(folder / "xvfb.log");
  EXPECT_EQ(ReadAll(folder / "up1.txt"), "up\n");
  EXPECT_EQ(ReadAll(folder / "warned1.txt"), "1\n");
  EXPECT_NE(ReadAll(folder / "stderr1.txt").find("Klingon.ini"), std::string::npos)
      << ReadAll(folder / "stderr1.txt");
  EXPECT_EQ(ReadLanguageFileName(), "English.ini");

  ASSERT_EQ(start("2"), 0) << ReadAll(folder / "xvfb.log");
  EXPECT_EQ(ReadAll(folder / "up2.txt"), "up\n");
  EXPECT_EQ(ReadAll(folder / "warned2.txt"), "0\n");
  EXPECT_EQ(ReadAll(folder / "stderr2.txt").find("Klingon.ini"), std::string::npos);
}

TEST_F(TProgramTest, APictureOnTheCommandLineIsShown) {
  const fs::path folder = NewFolder("smoke");
  // A colour that nothing else on the screen has.
  const RGBTRIPLE magenta{255, 0, 255};
  const auto picture = MakeFlatPicture(160, 120, magenta);
  ASSERT_EQ(picture->SaveToFile((folder / "flat.bmp").string(), nullptr, nullptr, TSaveOptions{}), 0);
  // No techniques box over the window.
  Local() = TLocalSettings{};
  Local().ShowTechniques = 0;
  WriteLocalSettings();

  const int status = RunOnVirtualDisplay(
      folder, "'" + std::string(TINTORA_PROGRAM) + "' flat.bmp &\npid=$!\n" + WaitForWindow("Tintora 3.89") +
                  "sleep 2\n"
                  "import -window root screen.png\n"
                  "kill $pid\n"
                  "wait $pid\n"
                  "exit 0\n");
  ASSERT_EQ(status, 0) << ReadAll(folder / "xvfb.log");
  const QImage screen(QString::fromStdString((folder / "screen.png").string()));
  ASSERT_FALSE(screen.isNull()) << ReadAll(folder / "xvfb.log");
  const QImage pixels = screen.convertToFormat(QImage::Format_RGB32);
  int found = 0;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if (pixels.pixel(x, y) == qRgb(255, 0, 255)) ++found;
  // Shown at 1:1, the whole picture is on the screen.
  EXPECT_GE(found, 160 * 120 * 95 / 100);
}

}  // namespace
