// The signed zoom factor and the integer mappings between image pixels,
// zoomed image pixels and window pixels. Z >= 1 shows Z x Z screen pixels per
// image pixel, Z <= -2 one screen pixel per -Z image pixels. Divisions
// truncate toward zero, as every stored example and mark position assumes.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

constexpr int32_t kMinZoom = -16;
constexpr int32_t kMaxZoom = 16;

// 0 and -1 become 1, then the value is clamped to -16..16.
int32_t NormalizeZoom(int32_t zoom);
// An image length at the zoom (remainder dropped at reductions).
int32_t ZoomedLength(int32_t length, int32_t zoom);
// One step in (1:2 -> 1:1) or out (1:1 -> 1:2), already normalised.
int32_t ZoomInStep(int32_t zoom);
int32_t ZoomOutStep(int32_t zoom);

// The largest of 1:1, 1:2, ... 1:16 at which the image plus the window frame
// fits the client area of the main window; never a magnification.
int32_t FitZoom(int32_t imageWidth, int32_t imageHeight, int32_t frameWidth, int32_t frameHeight,
                int32_t clientWidth, int32_t clientHeight);

// The zoom at which an image rectangle fills the visible part of a client of
// the given size. A rectangle larger than the visible part gives 1:1 when
// magnified and keeps a reduced zoom as it is.
int32_t ZoomForRect(int32_t zoom, const TRect& rect, int32_t clientWidth, int32_t clientHeight);

// Zoom and scroll position together: what the window shows where.
struct TZoomView {
  int32_t Zoom = 1;
  int32_t H = 0;  // scroll positions in screen pixels
  int32_t V = 0;

  int32_t ToZoomed(int32_t imageCoordinate) const;
  int32_t ToImage(int32_t zoomedCoordinate) const;
  TPoint ImageToZoomed(TPoint p) const { return {ToZoomed(p.X), ToZoomed(p.Y)}; }
  TPoint WindowToImage(TPoint p) const { return {ToImage(p.X + H), ToImage(p.Y + V)}; }
  TPoint ImageToWindow(TPoint p) const { return {ToZoomed(p.X) - H, ToZoomed(p.Y) - V}; }
  // The window position of the image pixel under a window point.
  TPoint Snap(TPoint p) const { return ImageToWindow(WindowToImage(p)); }
  // Rectangles corner by corner.
  TRect ImageToZoomed(const TRect& r) const;
  TRect WindowToImage(const TRect& r) const;
  TRect ImageToWindow(const TRect& r) const;
};
