// The two-coloured 1-pixel frames of the palette strip and the track bar.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

// Lines from (right−1, top) to (left, top) to (left, bottom−1) in `first`,
// then on to (right−1, bottom−1) and back up to (right−1, top) in `second`,
// each line without its end point; right and bottom are exclusive.
void DrawFrame(QPainter& painter, const QRect& rect, const QColor& first, const QColor& second);

// Sunken: shadow then white. Raised: white then shadow. The shadow is the
// button shadow colour of the painter's widget palette.
void DrawSunkenFrame(QPainter& painter, const QRect& rect, const QColor& shadow);
void DrawRaisedFrame(QPainter& painter, const QRect& rect, const QColor& shadow);
