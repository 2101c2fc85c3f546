// The GNU conventions of both programs: --help from the manual, --version,
// "tintora-cli version", one command's --help, and exit status 2 with a
// pointer to --help for a wrong command line. The window program answers
// --help and --version without a display.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "docs/manual/ManualTexts.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

const std::string kCli = Quoted(TINTORA_CLI);

// Text without a line break comes back whole, since find then gives npos and substr takes
// everything.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(CommandLineTest, CliHelpListsEveryCommandOfTheManualAndEachCommandShowsItsUsage) {
  const TRun help = Shell(kCli + " --help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Err, "");
  EXPECT_EQ(FirstLine(help.Out), "Usage: tintora-cli COMMAND [ARGUMENT]...");
  EXPECT_EQ(help.Out.find("not in the manual"), std::string::npos) << help.Out;
  // With an empty list the loop below would pass without checking a single command.
  ASSERT_FALSE(ManualCommands().empty());
  for (const TManualCommand& command : ManualCommands()) {
    // The line breaks on both sides tie the match to a whole line, so a usage that is only the
    // beginning of another is not taken for it.
    EXPECT_NE(help.Out.find("\n  " + std::string(command.Usage) + "\n"), std::string::npos) << command.Name;
    const TRun own = Shell(kCli + " " + std::string(command.Name) + " --help");
    EXPECT_EQ(own.Status, 0) << command.Name << own.Err;
    EXPECT_EQ(FirstLine(own.Out), "Usage: tintora-cli " + std::string(command.Usage)) << command.Name;
  }
  EXPECT_EQ(Shell(kCli + " help").Out, help.Out);
}

TEST(CommandLineTest, VersionNamesTheProgramTheLibrariesTheKernelLevelAndTheThreads) {
  const TRun version = Shell(kCli + " --version");
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(FirstLine(version.Out), std::string("tintora-cli (Tintora) ") + TINTORA_VERSION);

  const TRun details = Shell(kCli + " version");
  ASSERT_EQ(details.Status, 0) << details.Err;
  // The lines are read one after the other, so their order is checked too: the program, five
  // libraries, the kernel level, the threads.
  std::istringstream lines(details.Out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, std::string("Tintora ") + TINTORA_VERSION);
  for (const char* library : {"libjpeg-turbo", "libpng", "libtiff", "zlib", "Exiv2"}) {
    std::getline(lines, line);
    // regex_match has to fit the whole line; the trailing .* lets a version go on after its first
    // two numbers.
    EXPECT_TRUE(std::regex_match(line, std::regex(std::string(library) + " [0-9]+\\.[0-9]+.*"))) << line;
  }
  std::getline(lines, line);
  EXPECT_TRUE(std::regex_match(line, std::regex("kernel level: [a-z0-9]+.*"))) << line;
  std::getline(lines, line);
  EXPECT_TRUE(std::regex_match(line, std::regex("threads: [1-9][0-9]*"))) << line;
  // The threads follow the processors the program may run on.
  const TRun oneProcessor = Shell("taskset -c 0 " + kCli + " version");
  ASSERT_EQ(oneProcessor.Status, 0) << oneProcessor.Err;
  EXPECT_NE(oneProcessor.Out.find("\nthreads: 1\n"), std::string::npos) << oneProcessor.Out;
}

TEST(CommandLineTest, AWrongCommandLineEndsWithStatusTwoAndPointsToTheHelp) {
  // No command, unknown words, too few or too many arguments, and an option without its value all
  // have to end the same way.
  for (const char* arguments :
       {"", "bogus", "--bogus", "info", "info a b", "version extra", "convert --quality"}) {
    const TRun run = Shell(kCli + " " + arguments);
    EXPECT_EQ(run.Status, 2) << arguments;
    // The message goes to the error output only, so a script that reads the normal output gets
    // nothing from a failed call.
    EXPECT_EQ(run.Out, "") << arguments;
    // rfind with position 0 looks only at the start of the text, so the message has to begin with
    // the program name.
    EXPECT_EQ(run.Err.rfind("tintora-cli", 0), 0u) << arguments << ": " << run.Err;
    EXPECT_NE(run.Err.find("--help' for more information."), std::string::npos)
        << arguments << ": " << run.Err;
  }
}

#ifdef TINTORA_PROGRAM
TEST(CommandLineTest, TheProgramAnswersHelpAndVersionWithoutADisplay) {
  // A fresh directory stands in for the home and configuration folders, so the user's own settings
  // neither affect the run nor get changed.
  const TScratch home("home");
  const std::string program =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=" + Quoted(home.Path().string()) +
      " XDG_CONFIG_HOME=" + Quoted((home.Path() / "config").string()) + " " + Quoted(TINTORA_PROGRAM);
  const TRun help = Shell(program + " --help");
  EXPECT_EQ(help.Status, 0) << help.Err;
  EXPECT_EQ(help.Out, ProgramHelp("tintora"));
  EXPECT_EQ(FirstLine(help.Out), "Usage: tintora [OPTION]... [FILE]...");
  // The version is answered although a file name comes before the option.
  const TRun version = Shell(program + " picture.jpg --version");
  EXPECT_EQ(version.Status, 0) << version.Err;
  EXPECT_EQ(FirstLine(version.Out), std::string("tintora (Tintora) ") + TINTORA_VERSION);
  // Checked after both runs: neither answer may leave a configuration folder behind.
  EXPECT_FALSE(std::filesystem::exists(home.Path() / "config"));
}
#endif

}  // namespace
