// tintora-cli post MESSAGE LPARAM [WPARAM]: sends a message to the running
// Tintora, as other programs may (message 1176 sets the tool mode). The bus
// connection is made by tintora-post beside this program, so that the other
// commands start without loading Qt.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "cli/CliNumbers.h"
#include "cli/CommandRegistry.h"
#include "platform/ProgramFolder.h"

namespace {

int RunPost(const TCommandArgs& args) {
  int64_t message = 0, lParam = 0, wParam = 0;
  if (args.size() < 2 || args.size() > 3 || !ParseInt(args[0], 0, UINT32_MAX, message) ||
      !ParseInt(args[1], INT32_MIN, INT32_MAX, lParam) ||
      (args.size() == 3 && !ParseInt(args[2], INT32_MIN, INT32_MAX, wParam))) {
    return CommandUsageError("post", "MESSAGE is 0 to 4294967295, LPARAM and WPARAM 32-bit numbers");
  }
  // The numbers are passed on as parsed, so that nothing else of the command
  // line reaches the helper.
  const std::string helper = ProgramFolder() + "tintora-post";
  std::string numbers[3] = {std::to_string(message), std::to_string(wParam), std::to_string(lParam)};
  char* argv[] = {const_cast<char*>("tintora-post"), numbers[0].data(), numbers[1].data(), numbers[2].data(),
                  nullptr};
  std::fflush(nullptr);
  ::execv(helper.c_str(), argv);
  if (errno == ENOENT)
    std::fprintf(stderr, "tintora-cli post: this build has no D-Bus support (%s is missing)\n",
                 helper.c_str());
  else
    std::fprintf(stderr, "tintora-cli post: cannot start %s: %s\n", helper.c_str(), std::strerror(errno));
  return kExitFailed;
}

}  // namespace

TINTORA_CLI_COMMAND("post", RunPost);
