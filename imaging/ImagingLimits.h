// Limits that every codec checks before it allocates: the largest picture
// the library hands out and the most memory a C library may take for one
// request. The fuzzers tighten them so that a run stays small and fast.
#pragma once

#include <cstdint>

namespace imaging {

// No picture format the program writes holds a longer side.
constexpr uint32_t kMostSide = 65500;
// The largest picture at all: 1.5 GiB at 24 bits, so that every byte
// offset into it fits the DIB's 32-bit sizes with room to spare.
constexpr uint64_t kMostPixels = uint64_t(1) << 29;

struct TLimits {
  uint32_t MaxSide = kMostSide;                  // pixels per side
  uint64_t MaxPixels = kMostPixels;              // width x height; see DefaultMaxPixels
  uint64_t MaxLibraryAlloc = uint64_t(1) << 30;  // one allocation inside libtiff / libpng / libjpeg
  uint64_t MaxMetadata = uint64_t(16) << 20;     // the metadata of one file: more is refused
};

// The process-wide limits (the library runs on one thread). MaxPixels
// starts at DefaultMaxPixels().
TLimits& Limits();

// The most pixels of a 24-bit picture that fit in half of the machine's
// memory, at most kMostPixels.
uint64_t DefaultMaxPixels();

// The limit the user chose, in millions of pixels; 0 (or anything beyond
// kMostPixels) gives DefaultMaxPixels() again.
void SetMaxMegapixels(uint32_t megapixels);

// Sides within what the formats hold (for pictures that exist already).
inline bool PictureSidesAllowed(uint64_t width, uint64_t height) {
  const TLimits& limits = Limits();
  return width > 0 && height > 0 && width <= limits.MaxSide && height <= limits.MaxSide;
}

// True when a picture of this size may be made; the size is computed in
// 64-bit arithmetic so that no product can wrap.
inline bool PictureSizeAllowed(uint64_t width, uint64_t height) {
  return PictureSidesAllowed(width, height) && width * height <= Limits().MaxPixels;
}

// ipOk, or the code a reader gives for a picture of this size: ipBadFormat
// for an empty one, ipTooLarge beyond the limits.
int32_t PictureSizeCode(uint64_t width, uint64_t height);

}  // namespace imaging
