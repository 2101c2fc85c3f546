/*
 * Fits the sheet into the preview and converts between printer pixels and preview pixels with the
 * resulting scale.
 */
#include "printing/PreviewGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
int32_t Trunc(long double v) { return int32_t(std::trunc(v)); }
int32_t Round(long double v) { return int32_t(std::lround(v)); }
}  // namespace

TRect TPreviewGeometry::ToPreview(int32_t left, int32_t top, int32_t width, int32_t height) const {
  const int32_t x = Trunc((left - OffsetX) * Sx);
  const int32_t y = Trunc((top - OffsetY) * Sy);
  // The size is scaled apart from the position, so moving a picture never changes its drawn size.
  return {x, y, x + Trunc(width * Sx), y + Trunc(height * Sy)};
}

TRect TPreviewGeometry::AreaToPreview(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  // Each edge is scaled by itself, so areas that touch on the sheet also touch in the preview.
  return {Trunc((left - OffsetX) * Sx), Trunc((top - OffsetY) * Sy), Trunc((right - OffsetX) * Sx),
          Trunc((bottom - OffsetY) * Sy)};
}

TPoint TPreviewGeometry::ToSheet(int32_t x, int32_t y) const {
  // A default geometry has scale 0, which would divide by zero.
  if (Sx <= 0 || Sy <= 0) return {OffsetX, OffsetY};
  return {Trunc(x / Sx) + OffsetX, Trunc(y / Sy) + OffsetY};
}

TPreviewGeometry LayOutPreview(const TPrinterMetrics& metrics, int32_t clientWidth, int32_t clientHeight) {
  TPreviewGeometry g;
  if (metrics.ResolutionX <= 0 || metrics.ResolutionY <= 0 || metrics.PhysicalWidth <= 0 ||
      metrics.PhysicalHeight <= 0)
    return g;
  const long double pw = metrics.PaperWidthMm();
  const long double ph = metrics.PaperHeightMm();
  long double k = 1;
  // A 297 x 420 mm sheet in 330 x 330 pixels gives k = min(1.11, 0.786), hence a box of 233 x 330.
  if (pw > clientWidth || ph > clientHeight) k = std::min(clientWidth / pw, clientHeight / ph);
  g.PaperWidth = std::max(1, Round(pw * k));
  g.PaperHeight = std::max(1, Round(ph * k));
  const long double offsetXmm = metrics.OffsetX * 25.4L / metrics.ResolutionX;
  const long double offsetYmm = metrics.OffsetY * 25.4L / metrics.ResolutionY;
  g.Printable.Left = Trunc(offsetXmm * k);
  g.Printable.Top = Trunc(offsetYmm * k);
  g.Printable.Right = g.Printable.Left + Round(metrics.PrintableWidthMm * k);
  g.Printable.Bottom = g.Printable.Top + Round(metrics.PrintableHeightMm * k);
  // Taken from the rounded box, not from k, so the full physical width maps onto PaperWidth.
  g.Sx = (long double)g.PaperWidth / metrics.PhysicalWidth;
  g.Sy = (long double)g.PaperHeight / metrics.PhysicalHeight;
  g.OffsetX = metrics.OffsetX;
  g.OffsetY = metrics.OffsetY;
  return g;
}
