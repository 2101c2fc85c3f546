// tintora-cli against the faults that lose data or hang: a full disk and
// misnamed parameter files, pipes given as input, a save killed half-way,
// and messages that must fit their case.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/TextPositions.h"
#include "localization/Language.h"
#include "platform/ProgramFolder.h"
#include "tests/support/Pictures.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty vector, just as an empty file does, so the tests
// check existence separately where the difference matters.
std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CliFaultsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder. Tests
    // of one process share the name, which works because TearDown removes the folder before the
    // next SetUp.
    dir = fs::path(testing::TempDir()) / ("tintora-cli-faults-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(texts.LoadFromFile(ProgramDataFolder() + "Language/English.ini"));
    // The size matters to the tests below: 40 by 30 is 1200 pixels, the number the pixel limits
    // are set around, and the marks in Correct touch its corners.
    ASSERT_EQ(MakePhotoLikePicture(40, 30)->SaveToFile(File("in.bmp"), nullptr, nullptr, TSaveOptions{}), 0);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs tintora-cli under /bin/sh after `prefix` (such as a ulimit); a
  // command that would hang is stopped after a minute.
  int Cli(const std::string& arguments, const std::string& prefix = "") {
    // The arguments reach the shell as they are, so paths have to come through Quoted. The prefix
    // runs in the same shell, which is how its limits and ignored signals pass on to the tool.
    // Each run overwrites err.txt, so Err() speaks of the last run only.
    const std::string command =
        prefix + " timeout 60 '" + TINTORA_CLI + "' " + arguments + " 2>'" + (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    // When the minute is up, timeout itself exits with 124, a code no test expects, so a hang
    // shows up as a wrong exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const {
    const std::vector<char> bytes = Bytes((dir / "err.txt").string());
    return {bytes.begin(), bytes.end()};
  }
  std::string File(const std::string& name) const { return (dir / name).string(); }
  std::string Quoted(const std::string& name) const { return " '" + File(name) + "'"; }
  // Marks are left, top, right, bottom, with the right and bottom edges outside: the white one
  // covers 6 by 3 pixels in the top right corner, the black one 2 by 1 in the bottom left.
  std::string Correct(const std::string& out, const std::string& params) const {
    return "correct" + Quoted("in.bmp") + Quoted(out) + " --white 34,0,40,3 --black 0,29,2,30 --save-params" +
           Quoted(params);
  }

  fs::path dir;
  TLanguage texts;
};

TEST_F(CliFaultsTest, ParameterFilesNeverTakeAPicturesPlaceOrLoseTheirOldBytes) {
  ASSERT_EQ(Cli(Correct("out.jpg", "run.tnp") + " --quality 1"), 0);
  const std::vector<char> params = Bytes(File("run.tnp")), in = Bytes(File("in.bmp"));
  // The limit set below is at most 512 bytes above the picture's size, so this margin makes sure
  // that the picture fits under it and the parameters do not. A picture of 1000 bytes gives 1000 /
  // 512 + 1 = 2 blocks, or 1024 bytes, while the parameters take more than 1512.
  ASSERT_LT(fs::file_size(File("out.jpg")) + 512, params.size());
  // A disk that is full after the picture: the old parameter file stays whole.
  const std::string full =
      "trap '' XFSZ; ulimit -f " + std::to_string(fs::file_size(File("out.jpg")) / 512 + 1) + ";";
  // Going over a file size limit normally kills the process with SIGXFSZ. With the signal ignored
  // the write fails with an error instead, as on a full disk, and the tool has to report it with
  // exit code 1.
  EXPECT_EQ(Cli(Correct("out.jpg", "run.tnp") + " --quality 1", full), 1);
  EXPECT_EQ(Bytes(File("run.tnp")), params);

  const struct {
    const char* name;
    std::string params;
  } misnamed[] = {
      {"TheInput", "in.bmp"},
      {"TheOutput", "out.png"},
      {"TheOutputThroughDots", "sub/../out.png"},
  };
  // The folder must exist for "sub/../out.png" to lead to out.png, so this case needs more than a
  // comparison of the two names as text.
  fs::create_directory(File("sub"));
  for (const auto& c : misnamed) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cli(Correct("out.png", c.params)), 2);
    EXPECT_NE(Err().find("--save-params"), std::string::npos) << Err();
    EXPECT_EQ(Bytes(File("in.bmp")), in);
    // The refusal has to come before the picture is written, otherwise out.png would be left
    // behind.
    EXPECT_FALSE(fs::exists(File("out.png")));
  }
  // Any other name is a leftover, such as a temporary file of the save that failed. The shell
  // makes err.txt, so that one is passed over.
  const std::vector<std::string> names = {"in.bmp", "out.jpg", "run.tnp", "sub"};
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "err.txt") {
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
  }
}

TEST_F(CliFaultsTest, PipesAsInputAnswerAtOnceWithTheirReason) {
  // Opening a pipe for reading waits until somebody opens it for writing, and nobody does here. A
  // tool that opened it plainly would hang until the timeout.
  ASSERT_EQ(::mkfifo(File("pipe.png").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(File("pipe.tnp").c_str(), 0644), 0);
  fs::create_directory(File("out"));
  const std::string notAFile = SectionText(texts, ioNotRegularFile);
  const struct {
    const char* name;
    std::string arguments;
    std::string message;
  } cases[] = {
      {"Info", "info" + Quoted("pipe.png"), notAFile},
      {"Correct", "correct" + Quoted("pipe.png") + Quoted("out.png") + " --white 0,0,1,1", notAFile},
      {"ConvertOutput", "convert" + Quoted("in.bmp") + Quoted("pipe.png"), notAFile},
      {"Apply", "apply" + Quoted("pipe.tnp") + Quoted("in.bmp") + " --out-dir" + Quoted("out"),
       "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cli(c.arguments), 1);
    EXPECT_NE(Err().find(c.message), std::string::npos) << Err();
  }
  // ConvertOutput named this pipe as its target. A save that renames a finished file over its
  // target would have turned it into a regular file.
  EXPECT_EQ(fs::status(File("pipe.png")).type(), fs::file_type::fifo);
}

TEST_F(CliFaultsTest, FileMessagesFitTheirCase) {
  const struct {
    const char* name;
    std::string arguments;
    // The text is looked up in the language file for each case, so a failed open and a failed
    // creation must each give their own message.
    TInputOutputText text;
  } cases[] = {
      {"EmptyInputName", "info ''", ioOpenError},
      {"MissingInput", "info" + Quoted("missing.png"), ioOpenError},
      {"OutputInAMissingFolder", "convert" + Quoted("in.bmp") + Quoted("no/such/out.png"), ioCannotCreate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cli(c.arguments), 1);
    EXPECT_NE(Err().find(SectionText(texts, c.text)), std::string::npos) << Err();
  }
}

TEST_F(CliFaultsTest, SizesBeyondTheLimitsAreRefusedBeforeAnyWork) {
  const std::string tooLarge = SectionText(texts, ioTooLarge) + " (--max-pixels)";
  // Exit code 2 is for sizes and options refused from the command line alone, 1 for a picture
  // found too large when it is read. The limits sit on the edge: 65501 is one past the longest
  // side, and in.bmp with its 1200 pixels fails at 1199 and passes at 1200.
  const struct {
    const char* name;
    std::string arguments;
    int exit;
    std::string message;
  } cases[] = {
      {"SideNoFileHolds", "resize 65501 10" + Quoted("in.bmp") + Quoted("out.bmp"), 2, "65500"},
      {"MorePixelsThanAnyPicture", "resize 65500 65500" + Quoted("in.bmp") + Quoted("out.bmp"), 2,
       "--max-pixels"},
      {"MorePixelsThanTheLimit", "--max-pixels 1000 resize 40 30" + Quoted("in.bmp") + Quoted("out.bmp"), 2,
       "--max-pixels"},
      {"ReadBeyondTheLimit", "--max-pixels 1199 info" + Quoted("in.bmp"), 1, tooLarge},
      {"LimitAfterTheCommand", "info" + Quoted("in.bmp") + " --max-pixels 1199", 1, tooLarge},
      {"ReadAtTheLimit", "info" + Quoted("in.bmp") + " --max-pixels 1200", 0, ""},
      {"NoLimit", "--max-pixels 0 info" + Quoted("in.bmp"), 2, "--max-pixels"},
      {"LimitWithoutNumber", "info" + Quoted("in.bmp") + " --max-pixels", 2, "--max-pixels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cli(c.arguments), c.exit);
    EXPECT_NE(Err().find(c.message), std::string::npos) << Err();
  }
  EXPECT_FALSE(fs::exists(File("out.bmp")));
}

// The temporary file a running save has open in `folder`, if any.
bool WritesInto(pid_t pid, const fs::path& folder) {
  // The error code keeps a process that has already gone, or a descriptor closed between the
  // listing and the reading of its link, from throwing; both count as nothing found.
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const std::string target = fs::read_symlink(fd.path(), error).string();
    // The slash after the folder keeps a neighbour whose name merely starts the same from
    // matching. The input big.bmp lies in the same folder and is open as well, so it must not
    // count as the save's file.
    if (target.rfind(folder.string() + "/", 0) == 0 && target.find("big.bmp") == std::string::npos)
      return true;
  }
  return false;
}

TEST_F(CliFaultsTest, SaveKilledHalfWayLeavesOnlyTheOldFile) {
  // 24 million pixels make the save last long enough to be caught in the middle.
  ASSERT_EQ(MakePhotoLikePicture(6000, 4000)->SaveToFile(File("big.bmp"), nullptr, nullptr, TSaveOptions{}),
            0);
  ASSERT_EQ(MakePhotoLikePicture(30, 20)->SaveToFile(File("old.png"), nullptr, nullptr, TSaveOptions{}), 0);
  const std::vector<char> old = Bytes(File("old.png"));
  // The tool is started directly and not through Cli, so that pid is the tool's own and the kill
  // does not hit a shell or timeout in its place.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // If execl fails, _exit ends the child at once; it must not return into the test and run the
  // rest of it a second time.
  if (pid == 0) {
    ::execl(TINTORA_CLI, TINTORA_CLI, "convert", File("big.bmp").c_str(), File("old.png").c_str(), nullptr);
    ::_exit(127);
  }
  // Wait until the save has its file open, then kill it without warning.
  bool caught = false;
  // The loop ends when the save has its file open or when waitpid reports that the tool has ended,
  // in which case caught stays false.
  int status = 0;
  while (!(caught = WritesInto(pid, dir)) && ::waitpid(pid, &status, WNOHANG) == 0) ::usleep(200);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  if (!caught) GTEST_SKIP() << "the save ended before it could be caught";
  EXPECT_EQ(Bytes(File("old.png")), old);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // SIGKILL leaves no chance to clean up, so an unfinished file with a name in the folder would
  // appear as a fourth entry. There is no err.txt because Cli never ran.
  EXPECT_EQ(names, (std::vector<std::string>{"big.bmp", "in.bmp", "old.png"}));
}

}  // namespace
