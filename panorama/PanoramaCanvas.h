// The panorama window's view ("CanvasWindow"): a borderless white area with
// two scroll bars that shows the arrangement at the window's zoom. It owns
// the zoom and the scroll position and maps between view and panorama
// coordinates; the window decides what the mouse does.
#pragma once

#include <QAbstractScrollArea>
#include <optional>

#include "document/OverlayCanvas.h"
#include "document/ZoomMath.h"
#include "panorama/PanoramaData.h"

class TPanoramaCanvas : public QAbstractScrollArea {
  Q_OBJECT

 public:
  TPanoramaCanvas(const TPanoramaData& panorama, QWidget* parent = nullptr);

  int32_t Zoom() const { return zoom_; }
  // Normalised: -1 and 0 become 1, the rest is kept within -16..16.
  void SetZoom(int32_t zoom);
  // Zoom and scroll position; v = scale(p) - (H, V), p = unscale(v + (H, V)).
  TZoomView View() const;
  QSize ClientSize() const { return viewport()->size(); }
  // The scroll step: 3 zoomed pixels, but whole image pixels when enlarged.
  int32_t LineStep() const { return zoom_ > 0 ? 3 * zoom_ : 3; }
  // Scroll positions; the scroll bars clamp them to their ranges.
  void ScrollTo(int32_t h, int32_t v);

  // The scroll ranges reach 40 pixels past the extent's right and bottom,
  // measured from the plane's origin.
  void UpdateScrollRange();
  // Only this panorama rectangle is shown (the frame-all tool); none: all.
  void SetClip(std::optional<TRect> clip);
  // Repaints a panorama rectangle, `margin` view pixels wider on every side.
  void InvalidatePanorama(const TRect& rect, int margin = 0);

  // The surface of the rubber bands and the dragged outlines.
  TOverlayCanvas& Overlay() { return overlay_; }

 signals:
  // View coordinates; only the left button reaches the window.
  void Pressed(QPoint point);
  void Moved(QPoint point);
  void Released(QPoint point);
  // After each paint and each scroll: the track bars follow the view.
  void ViewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const TPanoramaData& panorama_;
  int32_t zoom_ = 1;
  std::optional<TRect> clip_;
  TOverlayCanvas overlay_;
  bool leftDown_ = false;
};
