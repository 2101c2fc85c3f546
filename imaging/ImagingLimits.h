// Limits that every codec checks before it allocates: the largest picture
// the library hands out and the most memory a C library may take for one
// request. The fuzzers tighten them so that a run stays small and fast.
#pragma once

#include <cstdint>

namespace imaging {

struct TLimits {
  uint32_t MaxSide = 65500;                      // pixels per side
  uint64_t MaxPixels = uint64_t(1) << 29;        // width x height
  uint64_t MaxLibraryAlloc = uint64_t(1) << 30;  // one allocation inside libtiff / libpng / libjpeg
};

// The process-wide limits (the library runs on one thread).
TLimits& Limits();

// True when a picture of this size may be made; the size is computed in
// 64-bit arithmetic so that no product can wrap.
inline bool PictureSizeAllowed(uint64_t width, uint64_t height) {
  const TLimits& limits = Limits();
  return width > 0 && height > 0 && width <= limits.MaxSide && height <= limits.MaxSide &&
         width * height <= limits.MaxPixels;
}

}  // namespace imaging
