// tintora-post MESSAGE WPARAM LPARAM: sends one message over the session bus
// to the running Tintora. tintora-cli has checked the numbers; they are
// checked again because anyone may start this program.
#include <QCoreApplication>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/MessageEndpoint.h"

namespace {

bool ParseNumber(const char* text, int64_t min, int64_t max, int64_t& value) {
  const char* end = text + std::strlen(text);
  const auto [rest, error] = std::from_chars(text, end, value);
  return error == std::errc() && rest == end && value >= min && value <= max;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t message = 0, wParam = 0, lParam = 0;
  if (argc != 4 || !ParseNumber(argv[1], 0, UINT32_MAX, message) ||
      !ParseNumber(argv[2], INT32_MIN, INT32_MAX, wParam) || !ParseNumber(argv[3], INT32_MIN, INT32_MAX, lParam)) {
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
