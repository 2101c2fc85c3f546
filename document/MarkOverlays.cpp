/*
 * Paints the marks and the selection over the picture. PaintMarks builds a view without scroll
 * offsets, and each painter scales picture rectangles through it before drawing outlines, hatching
 * and labels. Later steps cover earlier ones, so the order of the calls and loops decides what
 * stays visible. Pens and brushes are changed freely, since PaintMarks saves and restores the
 * painter around them all.
 */
#include "document/MarkOverlays.h"

#include <QPainter>
#include <QRegion>

#include "document/GdiShapes.h"
#include "document/MarkLabels.h"
#include "document/ZoomMath.h"

namespace {

const QBrush& Hatch() {
  static const QBrush brush(Qt::white, Qt::BDiagPattern);
  return brush;
}

// The four amounts are added to the edges, so -1, -1, 1, 1 grows a rectangle by one pixel all
// round and 1, 1, 1, 1 shifts it.
TRect Offset(const TRect& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return {r.Left + left, r.Top + top, r.Right + right, r.Bottom + bottom};
}

void DrawLabel(QPainter& painter, const QString& text, const TRect& r) {
  const QRect box = LabelBox(text, QPoint(r.Left, r.Top), painter.fontMetrics());
  painter.fillRect(box, Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void DrawDottedOutline(QPainter& painter, const TRect& r, const QColor& colour) {
  if (r.IsEmpty()) return;
  QPen pen(colour, 1);
  // A cosmetic pen stays one device pixel wide whatever the painter's transform; the flat caps
  // keep the dots from filling the gaps between them.
  pen.setCosmetic(true);
  pen.setDashPattern({1.0, 1.0});
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Through the pixel centres of the outline columns and rows.
  painter.drawRect(QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1));
}

void PaintRegions(QPainter& painter, const TRefRegionList& regions, const TZoomView& view) {
  for (int i = 0; i < regions.Count(); ++i) {
    const TRefRegion& mark = *regions[i];
    const TRect r = view.ImageToZoomed(mark.Rect);
    const int width = mark.Active ? 2 : 1;
    // The black shadow lies one pixel down and right and goes first, so that the white outline
    // covers it where they meet.
    DrawOutline(painter, Offset(r, 1, 1, 1, 1), width, Qt::black);
    DrawOutline(painter, r, width, Qt::white);
    DrawLabel(painter, MarkLabel(regions, i), r);
  }
}

void PaintExternalAreas(QPainter& painter, const TRefRegionList& areas, const TZoomView& view) {
  for (int i = 0; i < areas.Count(); ++i) {
    const TRefRegion& mark = *areas[i];
    if (mark.Kind != rkExternal) continue;
    const TRect r = view.ImageToZoomed(mark.Rect);
    if (mark.Active)
      FillAndOutline(painter, Offset(r, 1, 1, 0, 0), Hatch(), 2, Qt::white);
    else
      FillAndOutline(painter, r, Hatch(), 1, Qt::white);
    DrawOutline(painter, Offset(r, -1, -1, 1, 1), 1, Qt::black);
    DrawLabel(painter, QStringLiteral("A"), r);
  }
}

void PaintInternalAreas(QPainter& painter, const TRefRegionList& areas, const TZoomView& view,
                        QSize zoomedSize, const QRect& visible) {
  bool any = false;
  // Each internal area is cut out of this region in turn, so overlapping areas leave one common
  // hole without hatching between them.
  QRegion outside(visible);
  for (int i = 0; i < areas.Count(); ++i) {
    if (areas[i]->Kind != rkInternal) continue;
    any = true;
    // The hole is one pixel smaller on each side: a zoomed area from 10 to 50 leaves 11 to 49
    // clear, and its edge stays under the outline.
    const TRect inner = Offset(view.ImageToZoomed(areas[i]->Rect), 1, 1, -1, -1);
    if (!inner.IsEmpty()) outside -= ToQRect(inner);
  }
  if (!any) return;
  painter.save();
  // Intersecting keeps the clip the painter already had. The restore below lifts this one, or the
  // outlines and labels would be cut off inside the areas.
  painter.setClipRegion(outside, Qt::IntersectClip);
  painter.fillRect(ToQRect({-1, -1, zoomedSize.width() + 1, zoomedSize.height() + 1}) & visible, Hatch());
  painter.restore();
  for (int i = 0; i < areas.Count(); ++i) {
    const TRefRegion& mark = *areas[i];
    if (mark.Kind != rkInternal) continue;
    const TRect r = view.ImageToZoomed(mark.Rect);
    if (mark.Active) {
      DrawOutline(painter, r, 2, Qt::black);
      DrawOutline(painter, Offset(r, -1, -1, 2, 2), 2, Qt::white);
    } else {
      DrawOutline(painter, r, 1, Qt::black);
      DrawOutline(painter, Offset(r, -1, -1, 1, 1), 1, Qt::white);
    }
  }
  // A loop of its own puts the labels above the outlines of all internal areas, also where areas
  // overlap.
  for (int i = 0; i < areas.Count(); ++i)
    if (areas[i]->Kind == rkInternal)
      DrawLabel(painter, QStringLiteral("A"), view.ImageToZoomed(areas[i]->Rect));
}

}  // namespace

void PaintMarks(QPainter& painter, const TDocument& document, int32_t zoom, QSize zoomedSize,
                const QRect& visible) {
  const TZoomView view{NormalizeZoom(zoom), 0, 0};
  painter.save();
  PaintRegions(painter, document.Regions, view);
  PaintExternalAreas(painter, document.Areas, view);
  PaintInternalAreas(painter, document.Areas, view, zoomedSize, visible);
  if (!document.Selection.Normalized().IsEmpty()) {
    const TRect s = view.ImageToZoomed(document.Selection.Normalized());
    DrawOutline(painter, s, 1, Qt::black);
    // White dots over the solid black line leave black and white alternating, which shows on light
    // and dark pictures alike.
    DrawDottedOutline(painter, s, Qt::white);
  }
  painter.restore();
}
