/*
 * Turns the colours measured in a document's colour regions into boxes, and its areas into a mask.
 * Both box builders share ForEachColourRegion, which checks for regions and cuts their rectangles;
 * one measures a region as a whole, the other each pixel alone. New boxes are appended to what the
 * caller's list holds.
 */
#include "engine/LayerBoxes.h"

#include "core/PictureRect.h"
#include "engine/Colour.h"

namespace {

uint16_t BoxEnd(long double value) {
  const int64_t v = Rnd(value);
  // Limited before the cast, which would otherwise wrap 65536 to 0.
  return uint16_t(v < 0 ? 0 : v > 65535 ? 65535 : v);
}

}  // namespace

TColourBox BoxFromStatistics(const TColourRange& s, int32_t rangePercent) {
  // Ratios are scaled to percent: with a range of 10, MinRG 1.2 and MaxRG 1.5 give 108 to 165. A
  // negative range can cross the ends: -20 with both values at 100 gives 120 to 80, an empty box.
  const long double p = rangePercent * 0.01L;
  TColourBox box;
  box.RatioRGLow = BoxEnd((1 - p) * s.MinRG * 100);
  box.RatioRGHigh = BoxEnd((1 + p) * s.MaxRG * 100);
  box.RatioBGLow = BoxEnd((1 - p) * s.MinBG * 100);
  box.RatioBGHigh = BoxEnd((1 + p) * s.MaxBG * 100);
  box.ValueLow = BoxEnd((1 - p) * s.MinValue);
  box.ValueHigh = BoxEnd((1 + p) * s.MaxValue);
  return box;
}

namespace {

// Calls `visit` with the rectangle, cut to the picture, of every colour
// region in list order. A document without any region is refused with the
// warning; regions of other kinds are skipped.
template <class Visit>
bool ForEachColourRegion(TEngineContext& context, const TDocument& document, Visit visit) {
  if (document.Regions.IsEmpty()) {
    context.Host.ShowWarning(ctNoRegions);
    return false;
  }
  const TDIBImage& picture = *document.Image;
  for (int i = 0; i < document.Regions.Count(); ++i) {
    const TRefRegion* region = document.Regions[i];
    if (region->Kind == rkColor) visit(picture, PictureRect(picture, region->Rect));
  }
  return true;
}

}  // namespace

bool BuildLayerBoxes(TEngineContext& context, TDocument& document, TBoxList& Boxes) {
  return ForEachColourRegion(context, document, [&](const TDIBImage& picture, const TRect& r) {
    Boxes.push_back(BoxFromStatistics(ColourStatistics(picture, r), context.Config.LayerRange));
  });
}

bool BuildPixelBoxes(TEngineContext& context, TDocument& document, TBoxList& Boxes) {
  return ForEachColourRegion(context, document, [&](const TDIBImage& picture, const TRect& r) {
    // The list grows by one box per pixel, so a region of 200 by 100 adds 20000.
    Boxes.reserve(Boxes.size() + size_t(r.Width()) * size_t(r.Height()));
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        Boxes.push_back(BoxFromStatistics(ColourStatistics(picture, TRect{x, y, x + 1, y + 1}),
                                          context.Config.FilterRange));
  });
}

void FillMaskFromAreas(const TDocument& document, TMatrix& Mask) {
  const TDIBImage& picture = *document.Image;
  bool internal = false;
  for (int i = 0; i < document.Areas.Count(); ++i)
    if (document.Areas[i]->Kind == rkInternal) {
      Mask.FillRect(PictureRect(picture, document.Areas[i]->Rect), true);
      // Set even if the cut rectangle is empty; the whole picture is then not filled in its place.
      internal = true;
    }
  if (!internal) Mask.FillRect(std::nullopt, true);
  // External areas come last, so they win where they overlap internal ones.
  for (int i = 0; i < document.Areas.Count(); ++i)
    if (document.Areas[i]->Kind == rkExternal)
      Mask.FillRect(PictureRect(picture, document.Areas[i]->Rect), false);
}
