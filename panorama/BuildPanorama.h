// The composition of a panorama: the used frames of the included pictures
// copied one to one into a new picture as large as their extent, the bottom
// of the stack first, so that the top picture covers all others. No
// matching of picture content and no blending. Plain C++: the panorama
// window, tintora-cli and the benchmarks run exactly this.
#pragma once

#include <cstdint>
#include <memory>

#include "core/DIBImage.h"
#include "panorama/PanoramaData.h"

// Results: 0 made, -1 no memory (or a result too large to hold), -2 nothing
// to compose (every picture excluded or left without a frame).
enum : int { pbOk = 0, pbNoMemory = -1, pbEmpty = -2 };

// The largest result: as many pixels as any picture the program holds.
constexpr uint64_t kMaxPanoramaPixels = uint64_t(1) << 29;

// True when a result of this size may be made: at most kMaxPanoramaPixels
// and a block size that fits the picture's 32-bit sizes.
bool PanoramaSizeAllowed(const BITMAPINFOHEADER& top, int64_t width, int64_t height);

// The result takes the top picture's pixel format, colour table and
// resolution; places that no frame covers are black. Pictures of other
// formats are converted. On failure Result is empty.
int BuildPanorama(const TPanoramaData& panorama, std::unique_ptr<TDIBImage>& Result);
