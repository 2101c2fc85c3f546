// The pixel routine of "Correct image" and "Correct layer": suppression,
// curves and gamma applied to every processed pixel.
#pragma once

#include "core/DIBImage.h"
#include "core/Progress.h"
#include "engine/CorrectionParams.h"

// Source and Target have the same size and may be the same picture. With
// MaskOn and a mask that has storage, only pixels whose bit is set change.
// False when Progress cancelled.
bool ApplyCorrection(const TDIBImage& Source, TDIBImage& Target, const TCorrectionParams& Params,
                     const TProgressFunc& Progress);
