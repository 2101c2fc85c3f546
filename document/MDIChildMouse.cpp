// The mouse tools of the document window: what a press, a move and a
// release do in each tool mode.
#include <QCursor>
#include <QMouseEvent>
#include <algorithm>

#include "core/Measurements.h"
#include "core/PictureRect.h"
#include "document/MDIChild.h"
#include "document/MarkLabels.h"
#include "document/PixelReadout.h"

namespace {

TPoint PointOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return {p.x(), p.y()};
}

bool CtrlHeld(const QMouseEvent* event) { return event->modifiers().testFlag(Qt::ControlModifier); }

// A click gives an empty band; it stands for the pixel under the mouse. A
// band flat in one direction gets one pixel of extent in that direction.
TRect AtLeastOnePixel(TRect r) {
  // With a click on pixel 5, 7 the rectangle 5, 7, 5, 7 becomes 5, 7, 6, 8. Crossed edges also
  // collapse to one pixel here, since this does not normalise.
  if (r.Right <= r.Left) r.Right = r.Left + 1;
  if (r.Bottom <= r.Top) r.Bottom = r.Top + 1;
  return r;
}

// FinishRegion calls this in the four region modes, so the default stands for tmColorRegion.
TRegionKind RegionKindOf(uint8_t mode) {
  switch (mode) {
    case tmWhite:
      return rkWhite;
    case tmBlack:
      return rkBlack;
    case tmGray:
      return rkGray;
    default:
      return rkColor;
  }
}

}  // namespace

// Adding the scroll offsets turns a window point into zoomed picture coordinates. A window larger
// than the picture has a margin, and points there count as outside.
bool TfrmMDIChild::InsideZoomedImage(TPoint p) const {
  const TZoomView view = View();
  return p.X + view.H >= 0 && p.X + view.H < ZoomedWidth() && p.Y + view.V >= 0 &&
         p.Y + view.V < ZoomedHeight();
}

// While a button is held the mouse stays over the visible picture (and one
// pixel beyond the client's right and bottom edges).
TPoint TfrmMDIChild::Confine(TPoint p) {
  const TZoomView view = View();
  const QSize client = ClientSize();
  // The last picture column in the window is ZoomedWidth() - H - 1: a zoomed width of 300 scrolled
  // by 250 gives 49, even in a client 400 wide. The outer max keeps the upper bound at 0 or more,
  // as std::clamp requires.
  const int32_t right = std::max(0, std::min(client.width(), ZoomedWidth() - view.H - 1));
  const int32_t bottom = std::max(0, std::min(client.height(), ZoomedHeight() - view.V - 1));
  const TPoint confined{std::clamp(p.X, 0, right), std::clamp(p.Y, 0, bottom)};
  // The real pointer is moved back as well, so that it agrees with the returned point; it is left
  // alone when nothing was clamped.
  if (confined != p) QCursor::setPos(viewport()->mapToGlobal(QPoint(confined.X, confined.Y)));
  return confined;
}

void TfrmMDIChild::UpdateLabelFlags(TPoint p) {
  const bool markTool = IsMarkTool(toolMode_);
  const QPoint point(p.X, p.Y);
  overRegionLabel_ = markTool && HitLabel(document_.Regions, View(), fontMetrics(), point) >= 0;
  overAreaLabel_ = markTool && HitLabel(document_.Areas, View(), fontMetrics(), point) >= 0;
  const bool arrow = overRegionLabel_ || overAreaLabel_;
  // The cursor is applied again only when the answer changes, since this runs on every move
  // without a button held.
  if (arrow != overLabelCursor_) {
    overLabelCursor_ = arrow;
    ApplyCursor();
  }
}

void TfrmMDIChild::StartBand(TPoint p, int32_t penWidth) {
  const TPoint snapped = View().Snap(p);
  rubberBand_.PenWidth = penWidth;
  rubberBand_.MouseDown(&canvas_, snapped.X, snapped.Y);
}

TRect TfrmMDIChild::ImageRectOfBand(const TRect& band) const {
  if (!document_.Image) return {};
  return PictureRect(*document_.Image, MapRectToImage(band));
}

void TfrmMDIChild::ReportPixel(TPoint windowPoint) {
  if (!document_.Image) return;
  const TPoint p = MapToImage(windowPoint);
  // Outside the picture and for unsupported depths ReadDibPixel gives nothing, and then no signal
  // is sent.
  if (const auto colour = ReadDibPixel(*document_.Image, p.X, p.Y))
    emit OnPixelInfo(p.X, p.Y, colour->R, colour->G, colour->B);
}

void TfrmMDIChild::mousePressEvent(QMouseEvent* event) {
  // The right button only opens the context menu (contextMenuEvent).
  if (event->button() != Qt::LeftButton || rubberBand_.IsDragging()) return;
  const TPoint p = PointOf(event);
  // Returning before dragging_ is set makes the moves and the release that follow behave as if no
  // button were held.
  if (!InsideZoomedImage(p)) return;
  // Set in every mode, also where no band starts, so the mouse stays confined until the release.
  // Whether a band exists is a separate question, asked of rubberBand_.
  dragging_ = true;
  const uint8_t mode = toolMode_;
  if (IsMarkTool(mode)) {
    // The flags date from the last move, and a scroll or a new mark may have changed what lies
    // under the mouse since then.
    UpdateLabelFlags(p);
    const QPoint point(p.X, p.Y);
    // Area labels are tried first, so they win where one overlaps a region label. The flags hold
    // no index, hence the second HitLabel call.
    if (overAreaLabel_) {
      ActivateMark(document_.Areas, HitLabel(document_.Areas, View(), fontMetrics(), point));
    } else if (overRegionLabel_) {
      ActivateMark(document_.Regions, HitLabel(document_.Regions, View(), fontMetrics(), point));
    } else {
      StartBand(p, mode == tmInternalArea || mode == tmExternalArea ? 2 : 1);
    }
  } else if (mode == tmZoomIn || mode == tmPickColor || mode == tmCutFragment) {
    StartBand(p, mode == tmZoomIn ? 2 : 1);
  } else if (mode == tmZoomOut) {
    // The picture point has to be read at the old zoom; after ZoomOut the same window point maps
    // to another pixel.
    const TPoint under = MapToImage(p);
    ZoomOut();
    ScrollToCenter(under);
  }
}

void TfrmMDIChild::mouseMoveEvent(QMouseEvent* event) {
  TPoint p = PointOf(event);
  if (dragging_) p = Confine(p);
  ReportPixel(p);
  if (!dragging_) {
    UpdateLabelFlags(p);
    return;
  }
  if (!rubberBand_.IsDragging()) return;
  // Ctrl freezes the band of a mark tool while the mouse goes on moving; releasing with Ctrl still
  // held discards the band.
  if (IsMarkTool(toolMode_) && CtrlHeld(event)) return;
  TPoint snapped = View().Snap(p);
  // The band's far corner goes to the far side of the pixel under the mouse.
  if (zoom_ > 1) snapped = {snapped.X + zoom_, snapped.Y + zoom_};
  rubberBand_.MouseMove(snapped.X, snapped.Y);
}

void TfrmMDIChild::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  if (!rubberBand_.IsDragging()) return;  // modes 0, 2, 11 and presses on a label
  // The band is in window coordinates, so it is mapped to the picture before any branch below
  // zooms or scrolls.
  const TRect band = rubberBand_.MouseUp();
  const TRect r = ImageRectOfBand(band);
  const uint8_t mode = toolMode_;
  switch (mode) {
    case tmZoomIn:
      FinishZoomIn(band, Confine(PointOf(event)));
      break;
    case tmWhite:
    case tmBlack:
    case tmGray:
    case tmColorRegion:
      // An empty rectangle is accepted here, because FinishRegion widens it to one pixel; a plain
      // click therefore marks a region.
      if (!CtrlHeld(event)) FinishRegion(r);
      break;
    case tmPickColor:
      if (document_.Image)
        emit AddCollectionColor(ColorRefFromTriple(DominantMean(*document_.Image, AtLeastOnePixel(r))));
      break;
    case tmInternalArea:
    case tmExternalArea:
      // Unlike a region, an area needs some extent, so a click makes none.
      if (!CtrlHeld(event) && !r.IsEmpty()) FinishArea(r);
      break;
    case tmCutFragment:
      // An empty rectangle is stored too. It replaces the earlier selection, and PaintMarks then
      // draws none.
      document_.Selection = r;
      viewport()->update();
      break;
    default:
      break;
  }
}

void TfrmMDIChild::FinishZoomIn(const TRect& band, TPoint windowPoint) {
  // A band this small counts as a click. At zoom 4 one side must exceed 8 window pixels to choose
  // a rectangle; at reduced zooms it must exceed 2.
  const int32_t threshold = zoom_ > 0 ? 2 * zoom_ : 2;
  if (band.Width() > threshold || band.Height() > threshold) {
    ZoomToRect(ImageRectOfBand(band));
    return;
  }
  const TPoint under = MapToImage(windowPoint);
  ZoomIn();
  ScrollToCenter(under);
}

void TfrmMDIChild::FinishRegion(TRect imageRect) {
  TRefRegionList& regions = document_.Regions;
  auto mark = std::make_unique<TRefRegion>();
  mark->Rect = AtLeastOnePixel(imageRect);
  mark->Kind = RegionKindOf(toolMode_);
  // The raw pointer is taken before ownership moves to the list, and IndexOf uses it later to find
  // where the mark ended up.
  TRefRegion* made = mark.get();
  if (mark->Kind == rkColor) {
    mark->TargetColor = RGB(config_.CollectionRed, config_.CollectionGreen, config_.CollectionBlue);
    regions.Add(std::move(mark));
  } else {
    // This temporary carries the replaced mark's rectangle out of AddReplacing so its old place
    // can be repainted. Its kind matters too, because the repaint rectangle depends on it.
    TRefRegion old;
    old.Kind = mark->Kind;
    if (regions.AddReplacing(std::move(mark), old.Rect)) InvalidateMark(old);
  }
  ActivateMark(regions, regions.IndexOf(made));
  emit MarksChanged();
}

void TfrmMDIChild::FinishArea(const TRect& imageRect) {
  TRefRegionList& areas = document_.Areas;
  auto mark = std::make_unique<TRefRegion>();
  mark->Rect = imageRect;
  mark->Kind = toolMode_ == tmInternalArea ? rkInternal : rkExternal;
  const int index = areas.Add(std::move(mark));
  if (areas[index]->Kind == rkInternal) {
    areas.SetActive(areas[index]);
    viewport()->update();  // the hatching outside internal areas changes everywhere
  } else {
    ActivateMark(areas, index);
  }
  emit MarksChanged();
}
