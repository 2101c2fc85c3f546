// The pixel routines of the layer colour operations and of the filter.
#pragma once

#include <cstdint>

#include "core/DIBImage.h"
#include "core/Matrix.h"
#include "core/Progress.h"
#include "platform/WinTypes.h"

// Operation 2 recolours the pixels whose mask bit is set with Colour at their
// own brightness, 3 fills them with Colour, 4 turns every other pixel white.
// Source and Target have the same size and may be the same picture.
bool LayerFill(const TDIBImage& Source, TDIBImage& Target, const TMatrix& Mask, uint8_t Operation,
               RGBTRIPLE Colour, const TProgressFunc& Progress);

// Grays the pixels whose mask bit is set (every pixel when the mask has no
// storage) at their largest channel.
bool GrayByMax(const TDIBImage& Source, TDIBImage& Target, const TMatrix& Mask,
               const TProgressFunc& Progress);
