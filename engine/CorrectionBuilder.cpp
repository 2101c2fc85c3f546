/*
 * Turns the marks of a picture into correction parameters. White and black start at 255 and 0, may
 * be replaced by an automatic search and then by the colours measured in their own regions. The
 * background check follows, and only then are source and destination points formed, where a gray
 * region may take over one end. The points lead to one linear curve set or to the sets of the
 * reference colours, which are composed into one.
 */
#include "engine/CorrectionBuilder.h"

#include "core/Measurements.h"
#include "core/PictureRect.h"
#include "engine/Colour.h"
#include "engine/LayerBoxes.h"
#include "engine/ReferencePoints.h"

namespace {

// How many candidates the automatic search ranks, by correction level.
int SearchCount(uint8_t level, bool withAreas) {
  // Level 0 has a count too, because one search delivers both ends even when one of them is
  // switched off.
  static constexpr int kWithout[5] = {2, 5, 5, 50, 100};
  static constexpr int kWith[5] = {2, 2, 2, 10, 30};
  const int l = level > 4 ? 4 : level;
  return withAreas ? kWith[l] : kWithout[l];
}

RGBTRIPLE MeasureWhite(const TDIBImage& picture, const TRect& r, uint8_t level) {
  switch (level) {
    case 1:
      return FindExtreme(picture, r, 2, false);
    case 2: {
      const RGBTRIPLE w = FindExtreme(picture, r, 2, true);
      // Pure black is not accepted as a white: the measurement is repeated with the last argument
      // false.
      return w == RGBTRIPLE{0, 0, 0} ? FindExtreme(picture, r, 2, false) : w;
    }
    case 3:
      return DominantMean(picture, r);
    default:
      return FindExtreme(picture, r, 1, true);
  }
}

// Mirrors MeasureWhite with 1 and 2 swapped; here pure white is the result that causes the repeat.
RGBTRIPLE MeasureBlack(const TDIBImage& picture, const TRect& r, uint8_t level) {
  switch (level) {
    case 1:
      return FindExtreme(picture, r, 1, false);
    case 2: {
      const RGBTRIPLE k = FindExtreme(picture, r, 1, true);
      return k == RGBTRIPLE{255, 255, 255} ? FindExtreme(picture, r, 1, false) : k;
    }
    case 3:
      return DominantMean(picture, r);
    default:
      return FindExtreme(picture, r, 2, true);
  }
}

// One channel is enough: against a white of 200, a black of 181 is too close and one of 179 is
// not.
bool BlackTooCloseToWhite(RGBTRIPLE K, RGBTRIPLE W) {
  for (int c = 0; c < 3; ++c)
    if (Channel(K, c) > 0.9L * Channel(W, c)) return true;
  return false;
}

}  // namespace

bool BuildCorrectionParams(TEngineContext& context, TDocument& document, TCorrectionParams& Params) {
  const TConfigRecord& config = context.Config;
  const TDIBImage& picture = *document.Image;
  RGBTRIPLE W{255, 255, 255};
  RGBTRIPLE K{0, 0, 0};

  const bool whiteOn = config.WhiteLevel != 0;
  const bool blackOn = config.BlackLevel != 0;
  const TRefRegion* white = document.Regions.FindKind(rkWhite);
  const TRefRegion* black = document.Regions.FindKind(rkBlack);
  const TRefRegion* gray = document.Regions.FindKind(rkGray);
  // A run that is limited by a mask ignores the areas.
  const bool hasAreas = !Params.MaskOn && document.Areas.Count() > 0;

  if (white && black && hasAreas) context.Host.ShowInformation(ctBothReferencesAndAreas);

  // One switched-on level without its region is enough to start the search, but only in an Auto
  // run.
  const bool search = ((whiteOn && !white) || (blackOn && !black)) && Params.Auto;
  const bool useWhite = white && whiteOn;
  const bool useBlack = black && blackOn;
  const int nw = SearchCount(config.WhiteLevel, hasAreas);
  const int nb = SearchCount(config.BlackLevel, hasAreas);

  if (search) {
    TMatrix mask;
    if (hasAreas) {
      if (!mask.Init(picture.Width(), picture.Height())) return false;
      FillMaskFromAreas(document, mask);
    }
    // Both results are taken even when only one level asked for the search.
    FindExtremes(picture, std::nullopt, mask, nw, nb, true, true, W, K);
  }
  // Measured after the search, so that a marked region overrides what the search found for its
  // end.
  if (useWhite) W = MeasureWhite(picture, PictureRect(picture, white->Rect), config.WhiteLevel);
  if (useBlack) K = MeasureBlack(picture, PictureRect(picture, black->Rect), config.BlackLevel);
  RGBTRIPLE G{};
  if (gray) G = DominantMean(picture, PictureRect(picture, gray->Rect));

  if ((useWhite || useBlack) && BlackTooCloseToWhite(K, W) && !context.Host.AskWarningYesNo(ctBlackNearWhite))
    return false;
  // Must precede the points below: it may lower K, and the curves have to start from the lowered
  // black.
  if (!CheckBackground(context, W, K, Params)) return false;

  bool whiteContrast = config.WhiteContrast != 0;
  bool blackContrast = config.BlackContrast != 0;
  bool whiteSheet = config.WhiteSheet != 0;
  bool blackPaint = config.BlackPaint != 0;
  // Where the white and black regions go on their own, before a gray may
  // take the place of one of them.
  const TPointPair ownWhite = WhitePoints(whiteContrast, whiteSheet, picture.WhiteLimit, W);
  const TPointPair ownBlack = BlackPoints(blackContrast, blackPaint, picture.BlackLimit, K);
  bool grayIsWhite = false;
  if (gray) {
    // A bright gray stands for the white, a dark one for the black.
    const int g = MaxChannel(G);
    const int w = MaxChannel(picture.WhiteLimit);
    const int b = MaxChannel(picture.BlackLimit);
    // With limits of 250 and 10 the threshold is 10 + 72 = 82, so a gray of 83 stands for the
    // white and one of 82 for the black.
    const int threshold = b + int(Rnd((w - b) * 0.3L));
    grayIsWhite = g > threshold;
    if (grayIsWhite) {
      W = G;
      whiteContrast = false;
      whiteSheet = true;
    } else {
      K = G;
      blackContrast = false;
      blackPaint = true;
    }
  }
  const TPointPair whitePoints = WhitePoints(whiteContrast, whiteSheet, picture.WhiteLimit, W);
  const TPointPair blackPoints = BlackPoints(blackContrast, blackPaint, picture.BlackLimit, K);
  TCorrectionTargets& targets = Params.Targets;
  // White and black keep the targets of their own regions, so a gray that replaced one end shows
  // up only in Gray.
  targets.White = ownWhite.Dest;
  targets.Black = ownBlack.Dest;
  targets.Gray = grayIsWhite ? whitePoints.Dest : blackPoints.Dest;
  targets.Colour = {config.CollectionBlue, config.CollectionGreen, config.CollectionRed};

  if (document.Regions.FindKind(rkColor)) {
    if (!ReferenceColourCurves(context, document, Params.CurveList, blackPoints.Source, blackPoints.Dest,
                               whitePoints.Source, whitePoints.Dest))
      return false;
  } else {
    TChannelCurves curves;
    for (int c = 0; c < 3; ++c)
      LinearCurve(curves[c], Channel(blackPoints.Source, c), Channel(blackPoints.Dest, c),
                  Channel(whitePoints.Source, c), Channel(whitePoints.Dest, c));
    Params.CurveList.push_back(curves);
  }
  Params.Curves = ComposeCurves(Params.CurveList);

  // At a gamma of exactly 1 the table is not filled here, so it may be read only when GammaOn is
  // set.
  Params.GammaOn = config.Gamma != 1.0f;
  if (Params.GammaOn) GammaFactors(Params.GammaTable, config.Gamma);
  return true;
}
