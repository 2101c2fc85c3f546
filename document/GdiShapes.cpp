/*
 * Fills and outlines rectangles whose right and bottom edges are exclusive, with OutlineBands
 * doing the arithmetic for both DrawOutline and OutlineRegion, so that the painted pixels and the
 * region agree.
 */
#include "document/GdiShapes.h"

#include <QBrush>
#include <QPainter>

// QRect's two-point form includes its second corner, hence the - 1.
QRect ToQRect(const TRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)); }

// Corners in any order and pen widths below 1 are accepted. For (10, 10, 20, 20) and width 3,
// before is 1, left 9 and right 21: the upright bands cover columns 9 to 11 and 18 to 20.
std::array<QRect, 4> OutlineBands(const TRect& rect, int penWidth) {
  const TRect r = rect.Normalized();
  const int w = penWidth < 1 ? 1 : penWidth;
  const int before = w / 2;
  // Outer edges of the band around the lines Left, Right - 1, Top, Bottom - 1.
  const int left = r.Left - before;
  const int top = r.Top - before;
  const int right = r.Right - 1 - before + w;  // exclusive
  const int bottom = r.Bottom - 1 - before + w;
  return {QRect(left, top, right - left, w), QRect(left, bottom - w, right - left, w),
          QRect(left, top, w, bottom - top), QRect(right - w, top, w, bottom - top)};
}

QRegion OutlineRegion(const TRect& r, int penWidth) {
  QRegion region;
  for (const QRect& band : OutlineBands(r, penWidth)) region += band;
  return region;
}

void DrawOutline(QPainter& painter, const TRect& r, int penWidth, const QColor& colour) {
  if (r.Normalized().IsEmpty()) return;
  for (const QRect& band : OutlineBands(r, penWidth)) painter.fillRect(band, colour);
}

void FillAndOutline(QPainter& painter, const TRect& r, const QBrush& brush, int penWidth,
                    const QColor& colour) {
  const TRect n = r.Normalized();
  if (n.IsEmpty()) return;
  painter.fillRect(ToQRect(n), brush);
  DrawOutline(painter, n, penWidth, colour);
}
