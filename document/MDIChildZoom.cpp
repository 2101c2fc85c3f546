// Zoom and scrolling of the document window: the zoom steps, the window
// size that follows them, and the scroll positions that bring a point or a
// rectangle of the picture into view.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

#include "document/MDIChild.h"

// Inside an MDI area the limit is the area's viewport; otherwise it is the parent widget, or this
// widget when there is no parent.
QSize TfrmMDIChild::ClientAreaSize() const {
  if (const QMdiSubWindow* sub = SubWindow(); sub && sub->mdiArea())
    return sub->mdiArea()->viewport()->size();
  return parentWidget() ? parentWidget()->size() : size();
}

QSize TfrmMDIChild::ClientSize() const { return viewport()->size(); }

TZoomView TfrmMDIChild::View() const {
  return {zoom_, horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TfrmMDIChild::UpdateScrollRanges() {
  const QSize client = ClientSize();
  // One step is three picture pixels when enlarged, 12 at zoom 4, and three window pixels
  // otherwise. ScrollToCenter rounds to this step.
  const int step = zoom_ > 0 ? 3 * zoom_ : 3;
  QScrollBar* bars[] = {horizontalScrollBar(), verticalScrollBar()};
  const int lengths[] = {ZoomedWidth(), ZoomedHeight()};
  const int pages[] = {client.width(), client.height()};
  for (int i = 0; i < 2; ++i) {
    bars[i]->setSingleStep(step);
    bars[i]->setPageStep(std::max(1, pages[i]));
    // A picture that fits gets the range 0 to 0, which also brings its scroll position back to 0.
    bars[i]->setRange(0, std::max(0, lengths[i] - pages[i]));
  }
}

void TfrmMDIChild::SetZoom(int32_t zoom) {
  // The zoom must be stored first: the window size, the ranges and the caption are worked out
  // after it. Both branches below update the scroll ranges, so callers may scroll straight
  // afterwards.
  zoom_ = NormalizeZoom(zoom);
  if (config_.AdjustWindowAfterZoom)
    AdjustWindowSize();
  else
    UpdateScrollRanges();
  UpdateCaption();
  viewport()->update();
}

void TfrmMDIChild::ZoomIn() { SetZoom(ZoomInStep(zoom_)); }

void TfrmMDIChild::ZoomOut() { SetZoom(ZoomOutStep(zoom_)); }

void TfrmMDIChild::ZoomToFit() {
  const QSize area = ClientAreaSize();
  SetZoom(FitZoom(imageWidth_, imageHeight_, frameWidth_, frameHeight_, area.width(), area.height()));
  // The window is fitted here even when the setting that does so after each zoom is off.
  AdjustWindowSize();
}

void TfrmMDIChild::AdjustWindowSize() {
  QMdiSubWindow* sub = SubWindow();
  if (!sub) {
    UpdateScrollRanges();
    return;
  }
  // This comes before x() and y() are read, because the space available is measured from the
  // normal window's position.
  if (sub->isMinimized() || sub->isMaximized()) sub->showNormal();
  const QSize area = ClientAreaSize();
  const int availableWidth = area.width() - sub->x();
  const int availableHeight = area.height() - sub->y();
  int clientWidth = ZoomedWidth();
  int clientHeight = ZoomedHeight();
  // With an area 800 wide, the window at x 100 and a frame of 8, a zoomed width of 1000 gets a
  // client width of 700 - 8 = 692.
  if (availableWidth < ZoomedWidth() + frameWidth_)
    clientWidth = availableWidth - frameWidth_;
  else
    horizontalScrollBar()->setRange(0, 0);
  if (availableHeight < ZoomedHeight() + frameHeight_)
    clientHeight = availableHeight - frameHeight_;
  else
    verticalScrollBar()->setRange(0, 0);
  sub->resize(std::max(clientWidth, 0) + frameWidth_, std::max(clientHeight, 0) + frameHeight_);
  // The page sizes come from the viewport, so the ranges follow the resize.
  UpdateScrollRanges();
}

void TfrmMDIChild::ScrollToCenter(TPoint imagePoint) {
  const TPoint q = View().ImageToZoomed(imagePoint);
  const QSize client = ClientSize();
  int x = std::max(0, q.X - client.width() / 2);
  int y = std::max(0, q.Y - client.height() / 2);
  // Rounded down to a whole step: with a step of 12, a position of 205 becomes 204. The max avoids
  // a division by zero.
  x -= x % std::max(1, horizontalScrollBar()->singleStep());
  y -= y % std::max(1, verticalScrollBar()->singleStep());
  // QScrollBar limits the value to its range, so the ranges must already fit the current zoom.
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
}

void TfrmMDIChild::ZoomToRect(const TRect& imageRect) {
  const TRect r = imageRect.Normalized();
  const QSize client = ClientSize();
  SetZoom(ZoomForRect(zoom_, r, client.width(), client.height()));
  ScrollToCenter({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

void TfrmMDIChild::ScrollRectIntoView(const TRect& imageRect) {
  const TRect r = imageRect.Normalized();
  const auto inside = [this](TPoint p) {
    return p.X >= 0 && p.Y >= 0 && p.X < ClientSize().width() && p.Y < ClientSize().height();
  };
  TRect m = MapRectToView(r);
  // Right and bottom must lie inside the client as well, so a rectangle ending exactly at the
  // client width still scrolls.
  if (inside({m.Left, m.Top}) && inside({m.Right, m.Bottom})) return;
  // Out until it fits; 1:16 is as far as it goes.
  while (ClientSize().width() < m.Width() || ClientSize().height() < m.Height()) {
    const int32_t before = zoom_;
    ZoomOut();
    m = MapRectToView(r);
    // At the smallest zoom ZoomOut changes nothing, and without this exit a rectangle that is
    // still too large would loop forever.
    if (zoom_ == before) break;
  }
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  const QSize client = ClientSize();
  // The top edge goes before the bottom one. With a client height of 500, a bottom at 510 scrolls
  // by 11 and lands on 499, the last visible row.
  if (m.Top < 0)
    v->setValue(v->value() + m.Top);
  else if (m.Bottom >= client.height())
    v->setValue(v->value() + m.Bottom - client.height() + 1);
  if (m.Left < 0)
    h->setValue(h->value() + m.Left);
  else if (m.Right >= client.width())
    h->setValue(h->value() + m.Right - client.width() + 1);
}
