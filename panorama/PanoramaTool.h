// The tools of the panorama window.
#pragma once

#include <cstdint>

enum TPanoramaTool : uint8_t {
  ptNone = 0,
  ptZoomIn = 1,
  ptZoomOut = 2,
  ptHand = 3,      // move and frame one picture
  ptFrameOne = 4,  // frame one picture
  ptFrameAll = 5,  // frame all pictures
};
