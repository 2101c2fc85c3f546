/*
 * Does the arithmetic of the zoom factor, where n above 0 enlarges n times and -n reduces to 1:n.
 * The values 0 and -1 would both mean full size, so NormalizeZoom folds them into 1. The TZoomView
 * conversions divide by Zoom or its negative and so need it to be nonzero.
 */
#include "document/ZoomMath.h"

#include <algorithm>
#include <limits>

int32_t NormalizeZoom(int32_t zoom) {
  if (zoom == 0 || zoom == -1) return 1;
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

int32_t ZoomedLength(int32_t length, int32_t zoom) {
  zoom = NormalizeZoom(zoom);
  // Reducing drops the remainder: a length of 100 at -3 gives 33.
  return zoom > 0 ? length * zoom : length / -zoom;
}

// From -2 the sum is -1, which normalises to 1, so the step skips the unused values.
int32_t ZoomInStep(int32_t zoom) { return NormalizeZoom(NormalizeZoom(zoom) + 1); }

int32_t ZoomOutStep(int32_t zoom) {
  zoom = NormalizeZoom(zoom);
  return NormalizeZoom(zoom == 1 ? -2 : zoom - 1);
}

int32_t FitZoom(int32_t imageWidth, int32_t imageHeight, int32_t frameWidth, int32_t frameHeight,
                int32_t clientWidth, int32_t clientHeight) {
  int32_t zoom = -1;
  int32_t width = imageWidth;
  int32_t height = imageHeight;
  // A width of 1000 with a frame of 8 in a client of 400 gives 508 at -2 and 342 at -3, so -3 is
  // taken. The result never enlarges, and the loop stops at kMinZoom even if the picture still
  // does not fit.
  while ((width + frameWidth > clientWidth || height + frameHeight > clientHeight) && zoom > kMinZoom) {
    --zoom;
    width = (imageWidth + -zoom - 1) / -zoom;  // rounded up
    height = (imageHeight + -zoom - 1) / -zoom;
  }
  return zoom == -1 ? 1 : zoom;
}

int32_t ZoomForRect(int32_t zoom, const TRect& rect, int32_t clientWidth, int32_t clientHeight) {
  zoom = NormalizeZoom(zoom);
  const TRect r = rect.Normalized();
  const int32_t visibleWidth = zoom > 0 ? clientWidth / zoom : clientWidth * -zoom;
  const int32_t visibleHeight = zoom > 0 ? clientHeight / zoom : clientHeight * -zoom;
  // A flat rectangle limits the factor in its long direction only.
  constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();
  const int32_t fx = r.Width() > 0 ? visibleWidth / r.Width() : kUnlimited;
  const int32_t fy = r.Height() > 0 ? visibleHeight / r.Height() : kUnlimited;
  int32_t f = std::min(fx, fy);
  if (f == kUnlimited) return zoom;
  // A rectangle that just fits would leave the zoom unchanged, so it still gets a factor of 2.
  if (f == 1) f = 2;
  // The product is formed in 64 bits because a tiny rectangle can give a large factor.
  if (zoom > 0) return NormalizeZoom(int32_t(std::clamp<int64_t>(int64_t(f) * zoom, 0, kMaxZoom)));
  if (f == 0) return zoom;
  // From -8, a factor of 3 gives -8 / 3 = -2, still reduced, while 16 gives 16 / 8 = 2, enlarged.
  return NormalizeZoom(f < -zoom ? zoom / f : f / -zoom);
}

int32_t TZoomView::ToZoomed(int32_t c) const { return Zoom > 0 ? c * Zoom : c / -Zoom; }

int32_t TZoomView::ToImage(int32_t c) const { return Zoom > 0 ? c / Zoom : c * -Zoom; }

TRect TZoomView::ImageToZoomed(const TRect& r) const {
  return {ToZoomed(r.Left), ToZoomed(r.Top), ToZoomed(r.Right), ToZoomed(r.Bottom)};
}

TRect TZoomView::WindowToImage(const TRect& r) const {
  const TPoint a = WindowToImage(TPoint{r.Left, r.Top});
  const TPoint b = WindowToImage(TPoint{r.Right, r.Bottom});
  return {a.X, a.Y, b.X, b.Y};
}

TRect TZoomView::ImageToWindow(const TRect& r) const {
  const TPoint a = ImageToWindow(TPoint{r.Left, r.Top});
  const TPoint b = ImageToWindow(TPoint{r.Right, r.Bottom});
  return {a.X, a.Y, b.X, b.Y};
}
