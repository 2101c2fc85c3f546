// Row kernels for processors with AVX-512 VBMI. Each equals its scalar
// counterpart byte for byte; call them only when BestKernelLevel() says the
// processor has the instructions.
#pragma once

#include <cstdint>

#include "engine/CorrectionKernels.h"
#include "engine/CorrectionParams.h"

// Pictures are walked from the top, which is from the last stored row
// backwards, and the processor's prefetchers do not follow rows that go down
// in memory. So each kernel also fetches ahead the row that comes next
// (`next`, nullptr for none) while it works on this one.

// Passes every pixel whose mask bit is set (every pixel without a mask row)
// through the curves; the others are copied unchanged. in may equal out.
void CurvesRowVbmi(const TChannelCurves& curves, const uint8_t* in, uint8_t* out, int32_t width,
                   const uint8_t* maskRow, const uint8_t* next);

// The curves and then gamma (tables.GammaMultipliers, with tables.Gamma for
// the exceptions) for every pixel whose mask bit is set.
void CurvesGammaRowVbmi(const TCorrectionTables& tables, const uint8_t* in, uint8_t* out, int32_t width,
                        const uint8_t* maskRow, const uint8_t* next);

// Clears the mask bits of pixels left..right-1 (left a multiple of 64) whose
// colour is not in the colour set: a gather from the 4 x 4 x 4 cube set
// first, and from the full set for the pixels whose cube holds any colour.
void FilterRowVbmi(const uint64_t* coarse, const uint64_t* set, const uint8_t* pixels, uint8_t* maskRow,
                   int32_t left, int32_t right, const uint8_t* next);

// Grays every pixel whose mask bit is set at its largest channel; the others
// are copied unchanged. in may equal out.
void GrayByMaxRowVbmi(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow,
                      const uint8_t* next);
