/*
 * Paints front to back with a shrinking region: each picture is drawn only where nothing above it
 * lies, and its whole rectangle is then taken out of the region. For each piece, the source column
 * of every view column and the source row of every view row are worked out once and handed to the
 * sampler.
 */
#include "panorama/PanoramaPainter.h"

#include <QPainter>
#include <algorithm>
#include <vector>

#include "document/ImageScaler.h"

namespace {

// The picture pixels under the view rectangle `part` of one placed picture.
void PaintPart(QPainter& painter, const TImagePanoramaData& image, const TZoomView& view, const QRect& part) {
  const TRect frame = image.UsedFrame();
  std::vector<int32_t> xs(size_t(part.width()));
  std::vector<int32_t> ys(size_t(part.height()));
  // Clamping keeps the edge pixels inside the used frame: with Right at 100, a computed column of
  // 100 reads column 99. The frame must have area, or the clamp's bounds would cross;
  // PaintPanorama checks that.
  for (int32_t i = 0; i < part.width(); ++i)
    xs[size_t(i)] = std::clamp(view.ToImage(part.left() + i + view.H) - image.X, frame.Left, frame.Right - 1);
  for (int32_t i = 0; i < part.height(); ++i)
    ys[size_t(i)] = std::clamp(view.ToImage(part.top() + i + view.V) - image.Y, frame.Top, frame.Bottom - 1);
  const QImage pixels = SamplePixels(*image.Picture, xs, ys);
  if (!pixels.isNull()) painter.drawImage(part.topLeft(), pixels);
}

}  // namespace

QRect ViewRect(const TZoomView& view, const TRect& r) {
  const TRect v = view.ImageToWindow(r);
  // Built from a size because QRect counts its right and bottom as inside: Left 10 and Right 20
  // give a width of 10 and a right() of 19.
  return QRect(v.Left, v.Top, v.Width(), v.Height());
}

void PaintPanorama(QPainter& painter, const TPanoramaData& panorama, const TZoomView& view,
                   const QRegion& area) {
  QRegion remaining = area;
  for (const TImagePanoramaData& image : panorama.Images) {
    if (remaining.isEmpty()) break;
    // A skipped picture takes nothing out of the region, so the pictures below it show through.
    if (!image.Included || !image.FrameHasArea()) continue;
    const QRect placed = ViewRect(view, image.PlacedFrame());
    const QRegion part = remaining.intersected(placed);
    for (const QRect& r : part) PaintPart(painter, image, view, r);
    remaining -= placed;
  }
  for (const QRect& r : remaining) painter.fillRect(r, Qt::white);
}
