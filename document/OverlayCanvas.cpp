#include "document/OverlayCanvas.h"

#include <QPainter>
#include <algorithm>

#include "document/GdiShapes.h"

void TOverlayCanvas::DrawRectangle(const TRect& rect) {
  // An empty rectangle draws nothing, as with the pen it stands for; the
  // band's first erase of its start point relies on that.
  if (penMode_ != TPenMode::Invert || rect.Normalized().IsEmpty()) return;
  const TShape shape{rect.Normalized(), penWidth_};
  const auto found = std::find(shapes_.begin(), shapes_.end(), shape);
  if (found != shapes_.end())
    shapes_.erase(found);
  else
    shapes_.push_back(shape);
  if (repaint_) repaint_(OutlineRegion(shape.Rect, shape.Width));
}

void TOverlayCanvas::Paint(QPainter& painter) const {
  if (shapes_.empty()) return;
  painter.save();
  // XOR with white inverts every channel. Different shapes that overlap
  // cancel where they cross, as inverting pens do.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (const TShape& shape : shapes_)
    // The region, not the bands: where bands overlap they must invert once.
    for (const QRect& part : OutlineRegion(shape.Rect, shape.Width)) painter.fillRect(part, Qt::white);
  painter.restore();
}
