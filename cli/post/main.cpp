// tintora-post MESSAGE WPARAM LPARAM: sends one message over the session bus
// to the running Tintora. tintora-cli has checked the numbers; they are
// checked again because anyone may start this program.
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>

#include "cli/CliNumbers.h"
#include "platform/MessageEndpoint.h"

int main(int argc, char** argv) {
  int64_t message = 0, wParam = 0, lParam = 0;
  if (argc != 4 || !ParseInt(argv[1], 0, UINT32_MAX, message) ||
      !ParseInt(argv[2], INT32_MIN, INT32_MAX, wParam) || !ParseInt(argv[3], INT32_MIN, INT32_MAX, lParam)) {
    std::fprintf(stderr, "usage: tintora-post MESSAGE WPARAM LPARAM\n");
    return 2;
  }
  QCoreApplication app(argc, argv);  // the bus connection needs one
  const TPostResult result = PostTintoraMessage(uint32_t(message), int32_t(wParam), int32_t(lParam));
  if (!result.Ok) {
    std::fprintf(stderr, "tintora-cli post: %s\n", result.Error.c_str());
    return 1;
  }
  return 0;
}
