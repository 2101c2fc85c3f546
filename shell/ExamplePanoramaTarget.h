// The panorama window's part of an example's mouse command: the point of the
// location, and in the target data the location code (byte 0) and the
// window's zoom when the point was taken (bytes 4 to 7). The recorder writes
// it, the player reads it.
#pragma once

#include <cstdint>
#include <cstring>

#include "examples/ShowCom.h"
#include "panorama/PanoramaLocation.h"

inline void StorePanoramaTarget(const TPanoramaTarget& location, TShowMouse& command) {
  command.X = location.X;
  command.Y = location.Y;
  command.ScaleX = location.ScaleX;
  command.ScaleY = location.ScaleY;
  command.TargetData[0] = location.Code;
  std::memcpy(command.TargetData + 4, &location.Z, sizeof location.Z);
}

inline uint8_t PanoramaTargetCode(const TShowMouse& command) { return command.TargetData[0]; }

inline int32_t PanoramaTargetZoom(const TShowMouse& command) {
  int32_t zoom = 0;
  std::memcpy(&zoom, command.TargetData + 4, sizeof zoom);
  return zoom;
}
