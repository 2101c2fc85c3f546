/*
 * Runs shell commands for the desktop tests and hands back what they did. Shell sends both outputs
 * to files in a TScratch folder and reads them into the result before that folder is removed;
 * Quoted makes paths fit for such a command line.
 */
#include "tests/desktop/DesktopTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

TRun Shell(const std::string& command) {
  const TScratch scratch("run");
  const fs::path out = scratch.Path() / "out", err = scratch.Path() / "err";
  // The parentheses make a subshell, so the redirections take in a whole pipeline and not just its
  // last command.
  const int status =
      std::system(("(" + command + ") >" + Quoted(out.string()) + " 2>" + Quoted(err.string())).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

bool HasCommand(const std::string& command) {
  return std::system(("command -v " + command + " >/dev/null 2>&1").c_str()) == 0;
}

TScratch::TScratch(const std::string& name) {
  static int counter = 0;
  path_ = fs::path(testing::TempDir()) /
          ("tintora-desktop-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + name);
  // Clears what an earlier process with the same id may have left.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TScratch::~TScratch() {
  std::error_code error;
  fs::remove_all(path_, error);
}
