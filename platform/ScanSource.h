// The scanner the acquisition uses by default, as the settings keep it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct TScanSource {
  std::string Device;      // SANE's device name; empty: the first device
  int32_t Resolution = 0;  // dots per inch; 0 leaves the device's own
};

}  // namespace platform
