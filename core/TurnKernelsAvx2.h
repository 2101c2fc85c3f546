// The quarter-turn kernel for 24-bit pixels with AVX2. Call it only at the
// AVX2 kernel level or above.
#pragma once

#include <cstdint>

#include "core/TurnKernels.h"

// Source columns of a turned block.
constexpr int32_t kTurnBlockAvx2 = 8;

// As TurnStripVbmi for 24-bit pixels, in blocks of kTurnBlockAvx2 columns;
// pixels a multiple of 8.
void TurnStripAvx2(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t across,
                   int32_t pixels, TRowBlock target, bool clockwise);
