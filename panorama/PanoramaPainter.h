// Painting the arrangement into the panorama window's view: the pictures
// from the top of the stack down, each placed frame hiding what lies below
// it, white where no picture lies. Every view pixel shows the picture pixel
// at its own panorama position (nearest neighbour), so enlarged pixels are
// always drawn whole, and only the area asked for is read.
#pragma once

#include <QRegion>

#include "document/ZoomMath.h"
#include "panorama/PanoramaData.h"

class QPainter;

// A panorama rectangle in view pixels (right and bottom exclusive there too).
QRect ViewRect(const TZoomView& view, const TRect& panoramaRect);

// Paints `area` (view coordinates) of the arrangement.
void PaintPanorama(QPainter& painter, const TPanoramaData& panorama, const TZoomView& view,
                   const QRegion& area);
