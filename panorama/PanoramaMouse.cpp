// The mouse in the panorama window's view: what a press, a move with the
// left button held and the release do in each tool.
#include <QCursor>

#include "panorama/PanoramaCanvas.h"
#include "panorama/PanoramaForm.h"

namespace {

TPoint PointOf(QPoint p) { return {p.x(), p.y()}; }

// Right and bottom are exclusive, so a rectangle without area contains no point.
bool Contains(const TRect& r, TPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

}  // namespace

void TPanoramaForm::ViewPressed(QPoint point) {
  pressed_ = true;
  hit_ = changedTop_ = false;
  // Without pictures a press starts nothing, not even zooming, and Current() is not reached.
  if (data_.Images.empty()) return;
  const TZoomView view = View();
  const TPoint v = PointOf(point);
  const TPoint p = view.WindowToImage(v);
  if (tool_ == ptHand || tool_ == ptFrameOne) {
    const int position = data_.HitTest(p);
    if (position >= 0) {
      // Position 0 is the top of the stack. changedTop_ must be noted before MoveToTop, and the
      // code below then reads the picked picture through Current(). A miss leaves the order alone,
      // so the track bars are set for the picture that was current before.
      hit_ = true;
      changedTop_ = position != 0;
      data_.MoveToTop(size_t(position));
    }
    SetUpTrackBars();
    ThumbsToNearerEdges(data_.Current().PlacedFrame(), p);
  }
  switch (tool_) {
    case ptZoomIn: {
      const TPoint s = view.Snap(v);
      zoomBand_.PenWidth = 2;
      zoomBand_.MouseDown(&CanvasWindow->Overlay(), s.X, s.Y);
      break;
    }
    case ptZoomOut:
      // p was worked out before the zoom changed and is a panorama point, so it still names the
      // clicked spot afterwards.
      ZoomOut();
      CenterOn(p);
      break;
    case ptHand:
      if (!hit_) break;
      dragStart_ = view.Snap(v);
      dragOutline_.Frame = view.ImageToWindow(data_.Current().PlacedFrame());
      dragOutline_.PenWidth = 2;
      dragOutline_.MouseDown(&CanvasWindow->Overlay(), dragStart_.X, dragStart_.Y);
      // A picture that was already on top looks the same after the press and needs no repaint.
      if (changedTop_) InvalidatePicture(data_.Current());
      break;
    case ptFrameOne:
      if (changedTop_) InvalidatePicture(data_.Current());
      break;
    case ptFrameAll:
      if (Contains(data_.CommonFrame, p)) ThumbsToNearerEdges(data_.CommonFrame, p);
      break;
    default:
      break;
  }
}

// While a picture is dragged the mouse stays where the picture's origin
// remains on the plane (at 0 or more).
QPoint TPanoramaForm::ConfineDrag(QPoint point) {
  const TZoomView view = View();
  const TImagePanoramaData& c = data_.Current();
  // A drag to the left may cover at most the picture's distance from the plane's edge, in view
  // pixels. At zoom 2, a picture 30 pixels from the left edge, pressed at x 100, lets the mouse go
  // back to 100 - 60 = 40.
  const QPoint least(dragStart_.X - view.ToZoomed(c.X), dragStart_.Y - view.ToZoomed(c.Y));
  const QPoint confined(std::max(point.x(), least.x()), std::max(point.y(), least.y()));
  // The cursor is set only when the limit changed the point, so a move that this causes, being
  // already confined, does not set it again.
  if (confined != point) QCursor::setPos(CanvasWindow->viewport()->mapToGlobal(confined));
  return confined;
}

void TPanoramaForm::ViewMoved(QPoint point) {
  if (!pressed_) return;
  const TZoomView view = View();
  if (tool_ == ptZoomIn && zoomBand_.IsDragging()) {
    TPoint s = view.Snap(PointOf(point));
    // The band's free corner takes in the whole enlarged pixel under the mouse.
    if (Zoom() > 1) s = {s.X + Zoom(), s.Y + Zoom()};
    zoomBand_.MouseMove(s.X, s.Y);
  } else if (tool_ == ptHand && hit_ && dragOutline_.IsDragging()) {
    const TPoint s = view.Snap(PointOf(ConfineDrag(point)));
    dragOutline_.MouseMove(s.X, s.Y);
  }
}

void TPanoramaForm::ViewReleased(QPoint point) {
  if (!pressed_) return;
  pressed_ = false;
  const TZoomView view = View();
  const TPoint p = view.WindowToImage(PointOf(point));
  if (tool_ == ptZoomIn && zoomBand_.IsDragging()) {
    const TRect band = zoomBand_.MouseUp();
    // A band counts as drawn when one side is longer than two picture pixels, or two view pixels
    // when not enlarged. At zoom 4 the limit is 8: a band 9 wide zooms to the rectangle, while one
    // of 8 by 8 is taken as a click and zooms in one step around the mouse.
    const int32_t t = Zoom() > 0 ? 2 * Zoom() : 2;
    if (band.Width() > t || band.Height() > t) {
      ZoomToRect(view.WindowToImage(band));
    } else {
      ZoomIn();
      CenterOn(p);
    }
  } else if (tool_ == ptHand && hit_ && dragOutline_.IsDragging()) {
    dragOutline_.MouseUp();
    // The picture itself moves only now; until the release just the outline followed the mouse.
    // The offset is in view pixels, so at zoom 2 an offset of 10 moves the picture by 5.
    MoveCurrentBy(view.ToImage(dragOutline_.Offset.X), view.ToImage(dragOutline_.Offset.Y));
  }
  hit_ = false;
}
