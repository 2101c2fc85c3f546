// tintora-cli scan from the outside, against SANE's test backend and the
// gray-only scanner of the tests.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/DIBImage.h"
#include "tests/platform/sane/SaneTestConfig.h"
#include "tests/support/Pictures.h"

// POSIX leaves this declaration to the program. Cli passes it on, so the child runs with the
// environment the test process has at that moment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Status stays -1 when the program could not be started or was ended by a signal, a value that
// matches no expected exit status.
struct TRun {
  int Status = -1;
  std::string Out, Err;
};

std::string FileText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Gives a test a temporary folder of its own for the scanned pictures and the captured output, and
// removes it with its contents afterwards.
class ScanCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the string must be writable and holds the real
    // folder name only after the call.
    std::string pattern = (fs::temp_directory_path() / "tintora-scan-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program with "scan" before the given arguments, waits for its end and returns its
  // exit status and both outputs. The outputs go to files, so a child that writes a lot cannot
  // block on a full pipe while it is waited for.
  TRun Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {TINTORA_CLI, "scan"});
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change from here until the child
    // has been started.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
    // Truncating matters when a test calls Cli more than once: the output of the run before would
    // otherwise remain behind a shorter one.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    TRun run;
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.Status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    run.Out = FileText(out);
    run.Err = FileText(err);
    return run;
  }
  std::string In(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// The header keeps whole pixels per metre, so the way back needs rounding: 1575 gives 40.005,
// which is 40 dpi.
int Dpi(const TDIBImage& picture) { return int(std::lround(picture.Header().biXPelsPerMeter * 0.0254)); }

}  // namespace

TEST_F(ScanCommandTest, ListNamesTheDevices) {
  TSaneTestConfig sane({"test"}, ColourTestConf());
  const TRun run = Cli({"--list"});
  EXPECT_EQ(run.Status, 0);
  // One line for a device, its fields divided by tabs: the name to pass to --device, maker and
  // model together, and the type.
  EXPECT_EQ(run.Out,
            "test:0\tNoname frontend-tester\tvirtual device\n"
            "test:1\tNoname frontend-tester\tvirtual device\n");
}

TEST_F(ScanCommandTest, WithoutAScannerItSaysSoAndExitsWithTwo) {
  TSaneTestConfig sane({});
  // Listing and scanning must fail in the same way, with the reason on the error output.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--list"}, {In("scan.bmp")}}) {
    const TRun run = Cli(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("No scanner or camera interface is available"), std::string::npos) << run.Err;
  }
  EXPECT_FALSE(fs::exists(In("scan.bmp")));
}

TEST_F(ScanCommandTest, AFlatbedPageIsWrittenAsOutWithItsResolution) {
  TSaneTestConfig sane({"test"}, ColourTestConf());
  const TRun run = Cli({In("page.tif"), "--device", "test:1", "--resolution", "40"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The output names the file that was written, so a caller can read the result from it.
  EXPECT_EQ(run.Out, In("page.tif") + "\n");
  TDIBImage page;
  ASSERT_EQ(page.LoadFromFile(In("page.tif")), 0);
  EXPECT_EQ(page.BitCount(), 24u);
  EXPECT_EQ(Dpi(page), 40);

  // scanimage reads the same device with mode, depth and resolution spelled out; its pixels are
  // what the page must equal.
  ASSERT_EQ(
      RunScanimage({"-d", "test:1", "--mode", "Color", "--depth", "8", "--resolution", "40"}, In("ref.pnm")),
      0);
  TPnmPicture reference;
  ASSERT_TRUE(ReadPnm(In("ref.pnm"), reference));
  EXPECT_EQ(DifferingPixels(page, reference), 0);
}

TEST_F(ScanCommandTest, FeederPagesGetTheirNumbersBeforeTheExtension) {
  TSaneTestConfig sane({"test"}, ColourTestConf("scan-source \"Automatic Document Feeder\"\n"));
  // The feeder holds more than three pages, as the run without --pages shows, so the count is what
  // stops this one.
  const TRun three = Cli({In("batch.bmp"), "--pages", "3"});
  ASSERT_EQ(three.Status, 0) << three.Err;
  EXPECT_EQ(three.Out, In("batch-1.bmp") + "\n" + In("batch-2.bmp") + "\n" + In("batch-3.bmp") + "\n");
  // With several pages the plain name is not used, not even for the first.
  EXPECT_FALSE(fs::exists(In("batch.bmp")));
  EXPECT_FALSE(fs::exists(In("batch-4.bmp")));

  // Without --pages the scan goes on until the feeder is empty, after ten pages.
  const TRun all = Cli({In("all.png")});
  ASSERT_EQ(all.Status, 0) << all.Err;
  EXPECT_TRUE(fs::exists(In("all-10.png")));
  EXPECT_FALSE(fs::exists(In("all-11.png")));

  // A single requested page keeps the plain name although it comes from the feeder.
  const TRun one = Cli({In("one.png"), "--pages", "1"});
  ASSERT_EQ(one.Status, 0) << one.Err;
  EXPECT_EQ(one.Out, In("one.png") + "\n");
}

TEST_F(ScanCommandTest, AGrayScannerIsRefusedWithTwo) {
  TSaneTestConfig sane({"tintoragray"});
  const TRun run = Cli({In("gray.bmp")});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("24 bits per pixel"), std::string::npos) << run.Err;
  // The refusal comes before a file is created.
  EXPECT_FALSE(fs::exists(In("gray.bmp")));
}

TEST_F(ScanCommandTest, WrongRequestsAreRefusedBeforeScanning) {
  TSaneTestConfig sane({"test"}, ColourTestConf());
  // Arguments that make no valid request end with 2; an extension that is no picture format and a
  // device that does not exist end with 1.
  EXPECT_EQ(Cli({}).Status, 2);
  EXPECT_EQ(Cli({In("a.bmp"), "--pages", "0"}).Status, 2);
  EXPECT_EQ(Cli({In("a.bmp"), "--resolution", "x"}).Status, 2);
  EXPECT_EQ(Cli({In("a.bmp"), In("b.bmp")}).Status, 2);
  EXPECT_EQ(Cli({In("a.txt")}).Status, 1);
  const TRun unknown = Cli({In("a.bmp"), "--device", "test:9"});
  EXPECT_EQ(unknown.Status, 1);
  EXPECT_NE(unknown.Err.find("test:9"), std::string::npos);
  // Checked once at the end, since most of the requests above name this file.
  EXPECT_FALSE(fs::exists(In("a.bmp")));
}
