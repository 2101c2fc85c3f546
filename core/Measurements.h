// Measurements that turn a rectangle of a 24-bit picture into a colour.
// Rectangles are put in order first; none means the whole picture. Pixels are
// visited row by row from the top, left to right; the first pixel wins a tie.
#pragma once

#include <optional>

#include "core/DIBImage.h"
#include "core/MathProcs.h"
#include "core/Matrix.h"

// 1 R>=G>=B, 2 R>=B>=G, 3 G>=R>=B, 4 G>=B>=R, 5 B>=R>=G, 6 B>=G>=R.
int ChannelOrder(uint8_t R, uint8_t G, uint8_t B);

void Histograms(const TDIBImage& Picture, std::optional<TRect> Rect, bool DominantOnly, bool Clear,
                THistogram& Blue, THistogram& Green, THistogram& Red);
RGBTRIPLE DominantMean(const TDIBImage& Picture, std::optional<TRect> Rect);
// Mode 1 darkest, 2 brightest.
RGBTRIPLE FindExtreme(const TDIBImage& Picture, std::optional<TRect> Rect, int Mode, bool Exclude);
// The NW-th brightest and NB-th darkest pixels (by channel sum) where the
// mask is set (every pixel when the mask has no storage). NW, NB: 1..100.
void FindExtremes(const TDIBImage& Picture, std::optional<TRect> Rect, const TMatrix& Mask, int NW, int NB,
                  bool ExcludeWhite, bool ExcludeBlack, RGBTRIPLE& White, RGBTRIPLE& Black);

struct TColourRange {
  float MinRG = 255.0f;
  float MaxRG = 0.0f;
  float MinBG = 255.0f;
  float MaxBG = 0.0f;
  uint8_t MinValue = 255;
  uint8_t MaxValue = 0;
};
TColourRange ColourStatistics(const TDIBImage& Picture, std::optional<TRect> Rect);
