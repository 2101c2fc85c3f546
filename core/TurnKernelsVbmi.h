// The quarter-turn kernel for 8-bit and 24-bit pixels with AVX-512 VBMI.
// Call it only at the AVX-512 VBMI kernel level.
#pragma once

#include <cstdint>

#include "core/TurnKernels.h"

// Source columns of a turned block.
constexpr int32_t kTurnBlockVbmi = 16;

// Turns source columns [x0, x0 + kTurnBlockVbmi * across) of a width x height
// picture of `bytes` (1 or 3) bytes per pixel, at most kTurnStrip, into
// target pixels [0, pixels) of their target rows, pixels a multiple of 16:
// the stored source rows [0, pixels) clockwise, [height - pixels, height)
// the other way round. Positions as for TurnColumns.
void TurnStripVbmi(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t across,
                   int32_t pixels, TRowBlock target, bool clockwise, int bytes);
