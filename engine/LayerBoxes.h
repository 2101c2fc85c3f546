// The colour boxes that define a layer, measured in the colour regions of a
// document, and the mask of the document's areas.
#pragma once

#include "core/Document.h"
#include "core/Measurements.h"
#include "engine/CorrectionParams.h"
#include "engine/EngineContext.h"

// The box of measured colours widened (positive range) or narrowed
// (negative) by `rangePercent` of its own end values.
TColourBox BoxFromStatistics(const TColourRange& statistics, int32_t rangePercent);

// One box per colour region with the settings' layer range. Without any
// region: warning box Common #11 and false.
bool BuildLayerBoxes(TEngineContext& context, TDocument& document, TBoxList& Boxes);
// One box per pixel of every colour region, with the settings' filter range.
// Without any region: warning box Common #11 and false.
bool BuildPixelBoxes(TEngineContext& context, TDocument& document, TBoxList& Boxes);

// Sets the bits of the internal areas (of the whole picture when there is
// none), then clears those of the external areas. Mask is freshly
// initialised to the picture's size.
void FillMaskFromAreas(const TDocument& document, TMatrix& Mask);
