// The quarter-turn kernel for 24-bit pixels with SSSE3. Call it only at the
// SSSE3 kernel level or above.
#pragma once

#include <cstdint>

#include "core/TurnKernels.h"

// Source columns of a turned block.
constexpr int32_t kTurnBlockSsse3 = 4;

// As TurnStripVbmi for 24-bit pixels, in blocks of kTurnBlockSsse3 columns;
// pixels a multiple of 4.
void TurnStripSsse3(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t across,
                    int32_t pixels, TRowBlock target, bool clockwise);
