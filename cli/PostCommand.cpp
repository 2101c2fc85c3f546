// tintora-cli post MESSAGE LPARAM [WPARAM]: sends a message to the running
// Tintora, as other programs may (message 1176 sets the tool mode).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/CommandRegistry.h"

#ifdef TINTORA_MESSAGE_ENDPOINT
#include <QCoreApplication>

#include "platform/MessageEndpoint.h"
#endif

namespace {

bool ParseNumber(const std::string& text, int64_t min, int64_t max, int64_t& value) {
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && rest == end && value >= min && value <= max;
}

int RunPost(const TCommandArgs& args) {
  int64_t message = 0, lParam = 0, wParam = 0;
  if (args.size() < 2 || args.size() > 3 || !ParseNumber(args[0], 0, UINT32_MAX, message) ||
      !ParseNumber(args[1], INT32_MIN, INT32_MAX, lParam) ||
      (args.size() == 3 && !ParseNumber(args[2], INT32_MIN, INT32_MAX, wParam))) {
    std::fprintf(stderr, "usage: tintora-cli post MESSAGE LPARAM [WPARAM]\n");
    return kExitUsage;
  }
#ifdef TINTORA_MESSAGE_ENDPOINT
  int argc = 1;
  char name[] = "tintora-cli";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);  // the bus connection needs one
  const TPostResult result = PostTintoraMessage(uint32_t(message), int32_t(wParam), int32_t(lParam));
  if (!result.Ok) {
    std::fprintf(stderr, "tintora-cli post: %s\n", result.Error.c_str());
    return kExitFailed;
  }
  return kExitOk;
#else
  std::fprintf(stderr, "tintora-cli post: this build has no D-Bus support\n");
  return kExitFailed;
#endif
}

}  // namespace

TINTORA_CLI_COMMAND(
    "post", "  post MESSAGE LPARAM [WPARAM]   send a message to the running Tintora (1176 N: tool mode N)",
    RunPost);
