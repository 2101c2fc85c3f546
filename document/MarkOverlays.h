// Everything drawn over the picture, in this order: reference regions with
// their shadow, external areas hatched, everything outside the internal areas
// hatched, and the fragment selection.
#pragma once

#include <QRect>
#include <QSize>

#include "core/Document.h"

class QPainter;

// The painter works in zoomed picture coordinates (translated by the scroll
// position) and is clipped to `visible`, the part being painted, in the same
// coordinates. Its font is the label font.
void PaintMarks(QPainter& painter, const TDocument& document, int32_t zoom, QSize zoomedSize,
                const QRect& visible);
