// The quarter-turn kernel for 8-bit and 24-bit pixels with AVX2. Call it only at the
// AVX2 kernel level or above.
#pragma once

#include <cstdint>

#include "core/TurnKernels.h"

// Source columns of a turned block of 24-bit and of 8-bit pixels.
constexpr int32_t kTurnBlockAvx2 = 8;
constexpr int32_t kTurnBlock8Avx2 = 16;

// As TurnStripVbmi, in blocks of kTurnBlockAvx2 columns at 24 bits (pixels a
// multiple of 8) and of kTurnBlock8Avx2 at 8 bits (pixels a multiple of 16).
void TurnStripAvx2(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t across,
                   int32_t pixels, TRowBlock target, bool clockwise, int bytes);
