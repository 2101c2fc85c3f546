// Rectangles drawn the way the marks and rubber bands were designed: the
// outline of (Left, Top, Right, Bottom) runs along the columns Left and
// Right - 1 and the rows Top and Bottom - 1, a pen of width w covering the
// w pixels from line - w div 2 onwards.
#pragma once

#include <QColor>
#include <QRect>
#include <QRegion>
#include <array>

#include "platform/WinTypes.h"

class QPainter;
class QBrush;

QRect ToQRect(const TRect& r);
// The four bands of the outline (top, bottom, left, right).
std::array<QRect, 4> OutlineBands(const TRect& r, int penWidth);
QRegion OutlineRegion(const TRect& r, int penWidth);
void DrawOutline(QPainter& painter, const TRect& r, int penWidth, const QColor& colour);
// The interior filled with the brush, then the outline (the rectangle call
// with a brush).
void FillAndOutline(QPainter& painter, const TRect& r, const QBrush& brush, int penWidth,
                    const QColor& colour);
