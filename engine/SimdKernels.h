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

// Grays every pixel whose mask bit is set at its largest channel; the others
// are copied unchanged. in may equal out.
void GrayByMaxRowVbmi(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow,
                      const uint8_t* next);
