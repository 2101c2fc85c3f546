#include "core/Measurements.h"
#include "core/PictureRect.h"
#include "engine/Colour.h"
#include "engine/CorrectionBuilder.h"

namespace {

// The mean colour of a group: the pixels of each region's dominant channel
// ordering, all regions of the group counted together.
RGBTRIPLE GroupMean(const TDocument& document, int group) {
  THistogram blue{}, green{}, red{};
  const TDIBImage& picture = *document.Image;
  for (int i = 0; i < document.Regions.Count(); ++i) {
    const TRefRegion* region = document.Regions[i];
    if (region->Kind != rkColor || region->Group != group) continue;
    Histograms(picture, PictureRect(picture, region->Rect), true, false, blue, green, red);
  }
  return {HistogramMean(blue), HistogramMean(green), HistogramMean(red)};
}

}  // namespace

bool ReferenceColourCurves(TEngineContext& context, TDocument& document, TCurveList& List, RGBTRIPLE SB,
                           RGBTRIPLE DB, RGBTRIPLE SW, RGBTRIPLE DW) {
  const int groups = document.Regions.Renumber(rkColor);
  // Every group moves toward the colour current at Start, whatever colour
  // its regions were drawn with.
  const RGBTRIPLE T{context.Config.CollectionBlue, context.Config.CollectionGreen,
                    context.Config.CollectionRed};
  bool bad = false;
  for (int group = 0; group < groups; ++group) {
    RGBTRIPLE mean = GroupMean(document, group);
    for (const TChannelCurves& curves : List) mean = curves.Map(mean);
    // "color" keeps the measured brightness and takes only hue and
    // saturation from T; "color && brightness" takes T as it is.
    long double f = 1.0L;
    if (context.Config.FromReferenceMode == 0)
      f = MaxChannel(T) == 0 ? 255.0L : (long double)MaxChannel(mean) / MaxChannel(T);
    TChannelCurves curves;
    for (int c = 0; c < 3; ++c) {
      const long double scaled = Channel(T, c) * f;
      int t = scaled > 255 ? 255 : int(Rnd(scaled));
      int m = Channel(mean, c);
      const int sb = Channel(SB, c), sw = Channel(SW, c), db = Channel(DB, c), dw = Channel(DW, c);
      if (!bad) bad = !(sb + 1 <= m && m <= sw - 1 && db + 1 <= t && t <= dw - 1);
      if (m <= sb) m = sb + 1;
      if (m >= sw) m = sw - 1;
      if (t <= db) t = db + 1;
      if (t >= dw) t = dw - 1;
      ThreePointCurve({sb, db}, {m, t}, {sw, dw}, curves[c]);
    }
    List.push_back(curves);
    // The next group works on the range already corrected: its end points
    // stay, only its middle point moves.
    SB = DB;
    SW = DW;
  }
  if (bad) return context.Host.AskWarningYesNo(ctOutsideRange);
  return true;
}
