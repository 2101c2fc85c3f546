/*
 * Draws a one-pixel frame as four filled spans, with the two colours swapped between the sunken
 * and the raised look.
 */
#include "collections/Frames.h"

namespace {
// Fills the pixels from (x1, y1) to (x2, y2), both included, when there are any.
void FillSpan(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour) {
  if (x2 >= x1 && y2 >= y1) painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), colour);
}
}  // namespace

void DrawFrame(QPainter& painter, const QRect& rect, const QColor& first, const QColor& second) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const int left = rect.left();
  const int top = rect.top();
  const int right = left + rect.width();
  const int bottom = top + rect.height();
  // The spans meet without overlapping from 2 × 2 up. For a 4 × 3 rectangle at (0, 0), `first`
  // covers (1..3, 0) and (0, 0..1), `second` (0..2, 2) and (3, 1..2).
  FillSpan(painter, left + 1, top, right - 1, top, first);
  FillSpan(painter, left, top, left, bottom - 2, first);
  FillSpan(painter, left, bottom - 1, right - 2, bottom - 1, second);
  FillSpan(painter, right - 1, top + 1, right - 1, bottom - 1, second);
}

void DrawSunkenFrame(QPainter& painter, const QRect& rect, const QColor& shadow) {
  DrawFrame(painter, rect, shadow, Qt::white);
}

void DrawRaisedFrame(QPainter& painter, const QRect& rect, const QColor& shadow) {
  DrawFrame(painter, rect, Qt::white, shadow);
}
