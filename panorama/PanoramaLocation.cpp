/*
 * Translates between a screen point and a place in the panorama window, in both directions.
 * GetLocation starts from the whole window and lets later, more specific tests replace the answer;
 * SetLocation undoes the arithmetic of the code it is given. Points in the view and on the track
 * bar thumbs go through the view's mapping, so they follow the zoom and scroll position, while the
 * rest are plain offsets from a corner of the window or of a control. Looking up a location
 * changes nothing, but turning one back may zoom and scroll the window.
 */
#include "panorama/PanoramaLocation.h"

#include <QListWidget>
#include <cstdlib>

#include "collections/TrackSizeBar.h"
#include "panorama/PanoramaCanvas.h"
#include "panorama/PanoramaForm.h"

namespace {

bool Inside(const QWidget& widget, QPoint screenPoint) {
  return widget.isVisible() && widget.rect().contains(widget.mapFromGlobal(screenPoint));
}

}  // namespace

QPoint TPanoramaLocation::PanoramaPoint(QPoint screenPoint) const {
  const QPoint v = form_.CanvasWindow->viewport()->mapFromGlobal(screenPoint);
  const TPoint p = form_.View().WindowToImage(TPoint{v.x(), v.y()});
  return {p.X, p.Y};
}

QPoint TPanoramaLocation::ScreenOfPanorama(QPoint panoramaPoint) const {
  const TPoint v = form_.View().ImageToWindow(TPoint{panoramaPoint.x(), panoramaPoint.y()});
  return form_.CanvasWindow->viewport()->mapToGlobal(QPoint(v.X, v.Y));
}

TPanoramaTarget TPanoramaLocation::GetLocation(QPoint screenPoint) const {
  const QPoint w = form_.mapFromGlobal(screenPoint);
  const int32_t z = form_.Zoom();
  const int32_t width = form_.width(), height = form_.height();
  TPanoramaTarget t{plWindow, z, w.x(), w.y(), true, true};
  // The offset from the bottom edge is negative, which keeps it valid when the window's height
  // changes. With a height of 600, a point at y 580 is stored as -20, and in a window 700 high
  // SetLocation returns it to 680.
  if (w.y() >= form_.BottomPanel->mapTo(&form_, QPoint(0, 0)).y())
    t = {plBottom, z, w.x(), w.y() - height, true, true};
  // The thumb lies outside the view, but the mapping also works there, so its x can be stored as a
  // panorama coordinate.
  if (form_.HorzTrackSizeBar->IsPointInThumb(screenPoint))
    t = {plHorzThumb, z, PanoramaPoint(screenPoint).x(), w.y(), false, true};
  if (form_.HorzTrackSizeBar->IsPointInUpDown(screenPoint))
    t = {plHorzArrows, z, w.x() - width, w.y(), true, true};
  if (form_.VertTrackSizeBar->IsPointInThumb(screenPoint))
    t = {plVertThumb, z, w.x(), PanoramaPoint(screenPoint).y(), true, false};
  if (form_.VertTrackSizeBar->IsPointInUpDown(screenPoint))
    t = {plBottom, z, w.x(), w.y() - height, true, true};
  if (Inside(*form_.CanvasWindow->viewport(), screenPoint)) {
    const QPoint p = PanoramaPoint(screenPoint);
    t = {plView, z, p.x(), p.y(), false, false};
  }
  if (Inside(*form_.ListView->viewport(), screenPoint)) {
    const QPoint l = form_.ListView->viewport()->mapFromGlobal(screenPoint);
    t = {plList, z, l.x(), l.y(), true, true};
  }
  if (Inside(*form_.ButtonPanel, screenPoint)) {
    const QPoint b = form_.ButtonPanel->mapFromGlobal(screenPoint);
    t = {plButtons, z, b.x(), b.y(), true, true};
  }
  return t;
}

void TPanoramaLocation::RestoreZoom(int32_t z) {
  // Only a reduction is restored. A recorded -3 replaces a current zoom of 2, while a recorded 4
  // leaves that 2 in place.
  if (z < 0 && z != form_.Zoom()) form_.SetZoom(z);
}

QPoint TPanoramaLocation::SetLocation(uint8_t code, int32_t z, QPoint relative) {
  switch (code) {
    case plHorzArrows:
      return form_.mapToGlobal(relative + QPoint(form_.width(), 0));
    case plBottom:
      return form_.mapToGlobal(relative + QPoint(0, form_.height()));
    case plList:
      return form_.ListView->viewport()->mapToGlobal(relative);
    case plButtons:
      return form_.ButtonPanel->mapToGlobal(relative);
    case plView:
      // The zoom comes first because it changes the mapping that MakeVisible and ScreenOfPanorama
      // work with.
      RestoreZoom(z);
      form_.MakeVisible({relative.x(), relative.y()});
      return ScreenOfPanorama(relative);
    case plHorzThumb:
    case plVertThumb: {
      RestoreZoom(z);
      // The other coordinate is taken from a point the view shows already,
      // so that only the recorded one can make the view scroll.
      const int32_t inside = std::abs(form_.Zoom());
      // The probe lies a little inside the top-left corner of the view: view pixel (4, 4) at zoom
      // 4, (3, 3) at zoom -3.
      const TPoint shown = form_.View().WindowToImage(TPoint{inside, inside});
      const bool horizontal = code == plHorzThumb;
      const QPoint p = horizontal ? QPoint(relative.x(), shown.Y) : QPoint(shown.X, relative.y());
      form_.MakeVisible({p.x(), p.y()});
      const QPoint s = ScreenOfPanorama(p);
      // Only one coordinate of this point has a meaning: relative holds a window offset on one
      // axis and a panorama coordinate on the other. The return takes the window axis from here
      // and the panorama axis from s.
      const QPoint w = form_.mapToGlobal(relative);
      return horizontal ? QPoint(s.x(), w.y()) : QPoint(w.x(), s.y());
    }
    default:
      return form_.mapToGlobal(relative);
  }
}
