/*
 * Swaps the process's PATH for a fresh folder in the constructor and puts the old one back in the
 * destructor. The script written there and the two query methods share one file, `arguments`: its
 * presence means the script ran, and its lines are what it was given.
 */
#include "tests/platform/mail/StandInMail.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

TStandInMail::TStandInMail(bool present, int exitStatus) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tintora-mail-XXXXXX").string();
  if (mkdtemp(pattern.data())) folder_ = pattern;
  if (present) {
    const std::string script = folder_ + "/xdg-email";
    // The stream is a temporary, closed at the end of this statement, so the script is complete
    // before it is made executable.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << folder_
                          << "/arguments'\n"
                          << "exit " << exitStatus << "\n";
    chmod(script.c_str(), 0755);
  }
  if (const char* old = std::getenv("PATH")) hadPath_ = true, oldPath_ = old;
  setenv("PATH", folder_.c_str(), 1);
}

TStandInMail::~TStandInMail() {
  if (hadPath_)
    setenv("PATH", oldPath_.c_str(), 1);
  else
    unsetenv("PATH");
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool TStandInMail::Ran() const { return std::filesystem::exists(folder_ + "/arguments"); }

std::vector<std::string> TStandInMail::Arguments() const {
  std::vector<std::string> arguments;
  std::ifstream file(folder_ + "/arguments");
  for (std::string line; std::getline(file, line);) arguments.push_back(line);
  return arguments;
}
