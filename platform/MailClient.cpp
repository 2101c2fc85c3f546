/*
 * Looks up xdg-email in the folders of PATH, starts it directly with an argument list built from
 * the subject and attachments, and turns its outcome into one number. Send repeats the lookup
 * itself, so Available need not be called first.
 */
#include "platform/MailClient.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace platform {

namespace {

constexpr const char* kMailProgram = "xdg-email";
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Death by a signal is told apart by adding 128, as shells do: SIGTERM (15) gives 143.
int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path || program.empty() || program.find('/') != std::string::npos) return {};
  const std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    // With no further colon, find gives npos and min turns it into the end of the string; start
    // then passes the size and the loop ends.
    const size_t end = std::min(folders.find(':', start), folders.size());
    // An empty entry would mean the current folder, which is never searched.
    if (end > start) {
      const std::string candidate = folders.substr(start, end - start) + "/" + program;
      struct stat info {};
      // stat follows links, so a link to a program counts; the regular-file test keeps out
      // folders, which usually have the execute bit too.
      if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    start = end + 1;
  }
  return {};
}

bool TMailClient::Available() const { return !FindOnPath(kMailProgram).empty(); }

void TMailClient::Clear() {
  Subject.clear();
  Attachments.clear();
}

int TMailClient::Send(const std::function<void()>& waiting) const {
  const std::string program = FindOnPath(kMailProgram);
  if (program.empty()) return -1;
  std::vector<std::string> words{program};
  if (!Subject.empty()) words.insert(words.end(), {"--subject", Subject});
  for (const std::string& file : Attachments) words.insert(words.end(), {"--attach", file});
  // The pointers lead into the strings of words, so words must not change from here until the
  // spawn.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  for (;;) {
    // Without a callback waitpid blocks and never returns 0, so the empty function is not called
    // below. An interrupted wait goes round again.
    const pid_t done = waitpid(child, &status, waiting ? WNOHANG : 0);
    if (done == child) return ExitStatus(status);
    if (done < 0 && errno != EINTR) return -1;
    if (done == 0) {
      waiting();
      std::this_thread::sleep_for(kPollInterval);
    }
  }
}

}  // namespace platform
