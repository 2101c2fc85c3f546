// The layer mask: the area mask without the pixels that lie in no colour box.
#pragma once

#include <optional>

#include "core/DIBImage.h"
#include "core/Matrix.h"
#include "core/Progress.h"
#include "engine/BoxMembership.h"
#include "engine/CorrectionParams.h"

// Clears, inside Rect (the whole picture when none), the mask bits of the
// pixels that lie in no box. Progress after each row of Rect; false only
// when it cancelled.
bool BuildLayerMask(const TDIBImage& Picture, const TBoxList& Boxes, TMatrix& Mask, std::optional<TRect> Rect,
                    const TProgressFunc& Progress);
// The same with the boxes prepared once, for runs that build several masks.
bool BuildLayerMask(const TDIBImage& Picture, const TBoxMembership& Boxes, TMatrix& Mask,
                    std::optional<TRect> Rect, const TProgressFunc& Progress);
