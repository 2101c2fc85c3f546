/*
 * Derives label texts and the window rectangles that depend on them. HitLabel joins MarkLabel and
 * LabelBox at each mark's corner, while MarkRepaintRect covers the outline together with its
 * label. Callers should pass the metrics of the font used for painting, or the boxes will not
 * match what is seen.
 */
#include "document/MarkLabels.h"

namespace {

QString KindLetter(TRegionKind kind) {
  switch (kind) {
    case rkBlack:
      return QStringLiteral("B");
    case rkWhite:
      return QStringLiteral("W");
    case rkGray:
      return QStringLiteral("G");
    case rkInternal:
    case rkExternal:
      return QStringLiteral("A");
    case rkColor:
      break;
  }
  return {};
}

}  // namespace

QString MarkLabel(const TRefRegionList& list, int index) {
  const TRefRegion* mark = list.Items(index);
  if (!mark) return {};
  if (mark->Kind != rkColor) return KindLetter(mark->Kind);
  // Colour marks are counted up to this one: in a list of white, colour, colour, the last gets 2.
  int number = 0;
  for (int i = 0; i <= index; ++i)
    if (list[i]->Kind == rkColor) ++number;
  return QString::number(number);
}

QRect LabelBox(const QString& text, QPoint at, const QFontMetrics& metrics) {
  return QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
}

int HitLabel(const TRefRegionList& list, const TZoomView& view, const QFontMetrics& metrics, QPoint point) {
  // Painting goes up the list, so searching down it finds the label on top.
  for (int i = list.Count() - 1; i >= 0; --i) {
    const TPoint corner = view.ImageToWindow(TPoint{list[i]->Rect.Left, list[i]->Rect.Top});
    if (LabelBox(MarkLabel(list, i), QPoint(corner.X, corner.Y), metrics).contains(point)) return i;
  }
  return -1;
}

QRect MarkRepaintRect(const TRefRegion& mark, const TZoomView& view, const QFontMetrics& metrics) {
  const TRect r = view.ImageToWindow(mark.Rect.Normalized());
  // Colour numbers change when regions go, so room is kept for three digits.
  const QString widest = mark.Kind == rkColor ? QStringLiteral("100") : KindLetter(mark.Kind);
  const QSize label = LabelBox(widest, {}, metrics).size() + QSize(1, 1);
  const int extra = mark.Kind == rkInternal ? 1 : 0;
  // The margins hold the outlines and shadow drawn beside the mark. QRect's corner points are
  // inclusive.
  QRect area(QPoint(r.Left - 1 - extra, r.Top - 1 - extra), QPoint(r.Right + 1, r.Bottom + 1));
  area.setWidth(std::max(area.width(), label.width()));
  area.setHeight(std::max(area.height(), label.height()));
  return area;
}
