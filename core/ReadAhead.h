// Rows walked from the top of a picture lie at falling addresses, which the
// processor's own read-ahead follows badly (it halves the speed of a scan).
// Routines that must keep that order ask for the next row piece by piece
// while they read the current one.
#pragma once

#include <cstddef>
#include <cstdint>

// Pixels between two requests: a few cache lines each time.
constexpr int32_t kReadAheadPixels = 256;

inline void ReadAhead(const uint8_t* p, size_t bytes) {
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at, 0, 3);
}
