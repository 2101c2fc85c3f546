/*
 * Draws the pictures of a TPanoramaData that it refers to but never changes, and turns left-button
 * mouse events into signals. Zoom, scroll bar values and the optional clip make up the view state;
 * View() reads the bars anew at each call, so no second copy of the position can go stale. A
 * change of zoom or size recomputes the scroll ranges, but a change of the placements does not
 * reach the view by itself: the owner has to call UpdateScrollRange and ask for a repaint.
 */
#include "panorama/PanoramaCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "panorama/PanoramaPainter.h"

TPanoramaCanvas::TPanoramaCanvas(const TPanoramaData& panorama, QWidget* parent)
    : QAbstractScrollArea(parent),
      panorama_(panorama),
      overlay_([this](const QRegion& region) { viewport()->update(region); }) {
  setObjectName(QStringLiteral("CanvasWindow"));
  setFrameShape(QFrame::NoFrame);
  // Always there, so that the view keeps its size while pictures move.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setTracking(true);
  verticalScrollBar()->setTracking(true);
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(false);
}

void TPanoramaCanvas::SetZoom(int32_t zoom) {
  zoom_ = NormalizeZoom(zoom);
  // The ranges need the new zoom, since the zoomed lengths and the line step both derive from it.
  UpdateScrollRange();
  viewport()->update();
}

TZoomView TPanoramaCanvas::View() const {
  return {zoom_, horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TPanoramaCanvas::ScrollTo(int32_t h, int32_t v) {
  horizontalScrollBar()->setValue(h);
  verticalScrollBar()->setValue(v);
}

void TPanoramaCanvas::UpdateScrollRange() {
  const TRect e = panorama_.ImageExtent();
  const TZoomView view{zoom_, 0, 0};
  const QSize client = ClientSize();
  QScrollBar* bars[] = {horizontalScrollBar(), verticalScrollBar()};
  // A picture ending at x = 1000, seen 1:1 in a view 800 pixels wide, gives the range 0..240; a
  // shorter one gives 0..0.
  const int32_t lengths[] = {view.ToZoomed(std::max(e.Right, 0)) + 40,
                             view.ToZoomed(std::max(e.Bottom, 0)) + 40};
  const int pages[] = {client.width(), client.height()};
  for (int i = 0; i < 2; ++i) {
    bars[i]->setSingleStep(LineStep());
    bars[i]->setPageStep(std::max(1, pages[i]));
    bars[i]->setRange(0, std::max(0, lengths[i] - pages[i]));
  }
}

void TPanoramaCanvas::SetClip(std::optional<TRect> clip) {
  clip_ = clip;
  viewport()->update();
}

void TPanoramaCanvas::InvalidatePanorama(const TRect& rect, int margin) {
  const QRect r = ViewRect(View(), rect.Normalized()).adjusted(-margin, -margin, margin, margin);
  // A picture pixel enlarged Z times covers the view pixels up to the next one.
  const int whole = zoom_ > 1 ? zoom_ : 0;
  viewport()->update(r.adjusted(0, 0, whole, whole));
}

void TPanoramaCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const TZoomView view = View();
  QRegion area = event->region();
  if (clip_) {
    const QRect shown = ViewRect(view, *clip_);
    // WA_OpaquePaintEvent leaves the background to this method, so what lies outside the clip has
    // to be filled here.
    for (const QRect& r : area.subtracted(shown)) painter.fillRect(r, Qt::white);
    area = area.intersected(shown);
  }
  PaintPanorama(painter, panorama_, view, area);
  overlay_.Paint(painter);
  painter.end();
  emit ViewChanged();
}

void TPanoramaCanvas::scrollContentsBy(int, int) {
  viewport()->update();
  emit ViewChanged();
}

void TPanoramaCanvas::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

void TPanoramaCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  leftDown_ = true;
  emit Pressed(event->position().toPoint());
}

void TPanoramaCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (leftDown_) emit Moved(event->position().toPoint());
}

void TPanoramaCanvas::mouseReleaseEvent(QMouseEvent* event) {
  // A release counts only after a press seen here, so a button pressed elsewhere never emits
  // Released.
  if (event->button() != Qt::LeftButton || !leftDown_) return;
  leftDown_ = false;
  emit Released(event->position().toPoint());
}
