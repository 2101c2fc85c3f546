// The pixel routines of the correction engine written the plain way, pixel
// by pixel as their descriptions read; the engine's fast paths must give
// the same bytes.
#pragma once

#include <optional>

#include "core/DIBImage.h"
#include "core/Matrix.h"
#include "engine/CorrectionParams.h"

void ReferenceApplyCorrection(const TDIBImage& source, TDIBImage& target, const TCorrectionParams& params);
// Clears the mask bits of pixels that lie in no box, trying the boxes in order.
void ReferenceBuildLayerMask(const TDIBImage& picture, const TBoxList& boxes, TMatrix& mask,
                             std::optional<TRect> rect = std::nullopt);
void ReferenceGrayByMax(const TDIBImage& source, TDIBImage& target, const TMatrix& mask);
void ReferenceLayerFill(const TDIBImage& source, TDIBImage& target, const TMatrix& mask, int operation,
                        RGBTRIPLE colour);
