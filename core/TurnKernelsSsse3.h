// The quarter-turn kernel for 8-bit and 24-bit pixels with SSSE3. Call it only at the
// SSSE3 kernel level or above.
#pragma once

#include <cstdint>

#include "core/TurnKernels.h"

// Source columns of a turned block of 24-bit and of 8-bit pixels.
constexpr int32_t kTurnBlockSsse3 = 4;
constexpr int32_t kTurnBlock8Ssse3 = 16;

// As TurnStripVbmi, in blocks of kTurnBlockSsse3 columns at 24 bits (pixels a
// multiple of 4) and of kTurnBlock8Ssse3 at 8 bits (pixels a multiple of 16).
void TurnStripSsse3(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t across,
                    int32_t pixels, TRowBlock target, bool clockwise, int bytes);
