// tintora-cli example from the outside: build writes the example of a text,
// dump prints it back as the same text, and a file that is no example is
// refused with its message.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct TRun {
  int Status = -1;
  std::string Output;  // standard output and error
};

TRun Cli(const std::string& arguments) {
  TRun run;
  FILE* pipe = popen((std::string("'") + TINTORA_CLI + "' " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Output.append(buffer, n);
  const int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

TEST(ExampleCommandTest, BuildThenDumpGivesTheTextBack) {
  const fs::path folder = fs::temp_directory_path() / ("tintora-example-cli-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string text =
      "title \"Two clicks\"\n"
      "screen 1024 700\n"
      "references 400 90\n"
      "window-state 2\n"
      "language \"English\"\n"
      "initial-state empty\n"
      "open \"photo.png\"\n"
      "mouse MOUSEMOVE snStart 5 6 doc -1 scale 1 1\n"
      "mouse LBUTTONCLICK snStart 5 6 doc -1 scale 1 1\n"
      "note 1500 \"Done\"\n"
      "delay 1000\n";
  std::ofstream(folder / "example.txt") << text;
  const TRun build = Cli("example build '" + (folder / "example.txt").string() + "' '" +
                         (folder / "example.shw").string() + "'");
  ASSERT_EQ(build.Status, 0) << build.Output;
  const TRun dump = Cli("example dump '" + (folder / "example.shw").string() + "'");
  ASSERT_EQ(dump.Status, 0) << dump.Output;
  // The dump begins with a comment and tells that the state is empty.
  EXPECT_EQ(dump.Output, "# 5 commands\n" + text.substr(0, text.find("initial-state")) +
                             "# initial state: empty\n" + text.substr(text.find("initial-state")));
  const TRun refused = Cli("example dump '" + (folder / "example.txt").string() + "'");
  EXPECT_EQ(refused.Status, 1);
  EXPECT_NE(refused.Output.find("is not an example file"), std::string::npos) << refused.Output;
  EXPECT_EQ(Cli("example").Status, 2);
  fs::remove_all(folder);
}
