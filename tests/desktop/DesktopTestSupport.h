// Running a command of the shell from the desktop tests: its exit status and
// what it printed, with an environment the test sets itself.
#pragma once

#include <filesystem>
#include <string>

struct TRun {
  int Status = -1;  // the exit status; -1 when it did not end normally
  std::string Out;
  std::string Err;
};

// Runs `command` with sh; standard output and standard error are kept apart.
TRun Shell(const std::string& command);
// "'text'" for sh, with every quote inside kept.
std::string Quoted(const std::string& text);
bool HasCommand(const std::string& command);
std::string ReadAll(const std::filesystem::path& file);

// A fresh folder below the test's temporary folder, removed with the object.
class TScratch {
 public:
  explicit TScratch(const std::string& name);
  ~TScratch();
  TScratch(const TScratch&) = delete;
  TScratch& operator=(const TScratch&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
