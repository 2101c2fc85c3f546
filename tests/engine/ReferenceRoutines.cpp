/*
 * Computes correction, layer mask, gray and layer fill one pixel at a time, with no shortcut that
 * could hide a mistake. The picture routines copy a pixel out with PixelAt, change the copy and
 * store it with SetPixel, also when nothing changed, so the target needs the size of the source
 * beforehand. The mask routine works on the mask itself and can only clear bits. A mask without
 * storage means the whole picture to the correction and the gray, but no selected pixel to the
 * fill.
 */
#include "tests/engine/ReferenceRoutines.h"

#include <algorithm>

#include "core/MathProcs.h"
#include "tests/support/Pictures.h"

namespace {

// Numbers the channels blue 0, green 1, red 2, and returns a reference so that callers can write
// through it.
uint8_t& Ch(RGBTRIPLE& p, int c) { return c == 0 ? p.rgbtBlue : c == 1 ? p.rgbtGreen : p.rgbtRed; }
uint8_t MaxOf(RGBTRIPLE p) { return std::max({p.rgbtBlue, p.rgbtGreen, p.rgbtRed}); }

}  // namespace

// The order is suppression, then the curves in list order, then gamma. Each step works on the
// bytes the one before it left, already rounded, so another order gives other bytes.
void ReferenceApplyCorrection(const TDIBImage& source, TDIBImage& target, const TCorrectionParams& params) {
  static uint8_t gamma[256][256];
  // The table is static and outlives the call, so it is refilled for the parameters at hand. Row v
  // holds the products with factor v, capped at 255: with a factor of 1.5, 200 becomes 255 and not
  // 300.
  if (params.GammaOn)
    for (int v = 0; v < 256; ++v)
      for (int x = 0; x < 256; ++x)
        gamma[v][x] = uint8_t(std::min<int64_t>(255, Rnd((long double)x * params.GammaTable[size_t(v)])));
  const bool masked = params.MaskOn && params.Mask && params.Mask->HasStorage();
  for (int32_t y = 0; y < source.Height(); ++y)
    for (int32_t x = 0; x < source.Width(); ++x) {
      RGBTRIPLE p = PixelAt(source, x, y);
      if (!(masked && !params.Mask->Get(x, y))) {
        if (params.SuppressOn) {
          const int s = params.SuppressChannel - 1;
          // The weight is looked up by the larger of the other two channels. With green suppressed
          // in blue 40, green 200, red 90, v is 90, and a weight of 0.5 there turns green into
          // 100.
          uint8_t v = 0;
          for (int c = 0; c < 3; ++c)
            if (c != s) v = std::max(v, Ch(p, c));
          Ch(p, s) = uint8_t(Rnd((long double)params.SuppressTable[v] * Ch(p, s)));
        }
        for (const TChannelCurves& curves : params.CurveList)
          for (int c = 0; c < 3; ++c) Ch(p, c) = curves[c][Ch(p, c)];
        if (params.GammaOn) {
          // The row is chosen once, before any channel changes, so that all three are scaled by
          // the same factor.
          const uint8_t v = MaxOf(p);
          for (int c = 0; c < 3; ++c) Ch(p, c) = gamma[v][Ch(p, c)];
        }
      }
      SetPixel(target, x, y, p);
    }
}

void ReferenceBuildLayerMask(const TDIBImage& picture, const TBoxList& boxes, TMatrix& mask,
                             std::optional<TRect> rect) {
  const TRect r = rect ? rect->Normalized() : TRect{0, 0, picture.Width(), picture.Height()};
  const TRatioTable& ratio = RatioTable();
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x) {
      if (!mask.Get(x, y)) continue;
      const RGBTRIPLE p = PixelAt(picture, x, y);
      const int rg = ratio[p.rgbtRed][p.rgbtGreen];
      const int bg = ratio[p.rgbtBlue][p.rgbtGreen];
      const int v = MaxOf(p);
      // With an empty box list this stays false, and the rectangle's bits are all cleared.
      bool inside = false;
      for (const TColourBox& b : boxes)
        if (rg >= b.RatioRGLow && rg <= b.RatioRGHigh && bg >= b.RatioBGLow && bg <= b.RatioBGHigh &&
            v >= b.ValueLow && v <= b.ValueHigh) {
          inside = true;
          break;
        }
      if (!inside) mask.Set(x, y, false);
    }
}

void ReferenceGrayByMax(const TDIBImage& source, TDIBImage& target, const TMatrix& mask) {
  for (int32_t y = 0; y < source.Height(); ++y)
    for (int32_t x = 0; x < source.Width(); ++x) {
      RGBTRIPLE p = PixelAt(source, x, y);
      if (!mask.HasStorage() || mask.Get(x, y)) {
        const uint8_t v = MaxOf(p);
        p = {v, v, v};
      }
      SetPixel(target, x, y, p);
    }
}

void ReferenceLayerFill(const TDIBImage& source, TDIBImage& target, const TMatrix& mask, int operation,
                        RGBTRIPLE colour) {
  const uint8_t max = MaxOf(colour);
  // Black would divide by zero below; with 1 the result is still black, since its channels are 0.
  const int m = max == 0 ? 1 : max;
  for (int32_t y = 0; y < source.Height(); ++y)
    for (int32_t x = 0; x < source.Width(); ++x) {
      RGBTRIPLE p = PixelAt(source, x, y);
      const bool b = mask.HasStorage() && mask.Get(x, y);
      if (operation == 2 && b) {
        // The scale is rounded to float before it is multiplied, and the product is cut, not
        // rounded; both affect the bytes. A colour with maximum 200 on a pixel with maximum 100 is
        // halved.
        const float s = float((long double)MaxOf(p) / m);
        for (int c = 0; c < 3; ++c) Ch(p, c) = uint8_t(Trunc((long double)Ch(colour, c) * s));
      } else if (operation == 3 && b) {
        p = colour;
      } else if (operation == 4 && !b) {
        p = {255, 255, 255};
      }
      SetPixel(target, x, y, p);
    }
}
