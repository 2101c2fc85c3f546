/*
 * Pairs the curves' white and black end points with their targets: a neutral gray, or the
 * picture's limit with the reference's colour cast removed.
 */
#include "engine/ReferencePoints.h"

#include "core/MathProcs.h"
#include "engine/Colour.h"

TPointPair WhitePoints(bool Contrast, bool Sheet, RGBTRIPLE Limit, RGBTRIPLE W) {
  if (Sheet) return {W, Gray(Contrast ? 255 : MaxChannel(W))};
  // The white limit is scaled per channel by the factor that makes W
  // neutral, then shifted so that its brightest channel becomes v.
  const int v = Contrast ? 255 : MaxChannel(Limit);
  const uint8_t m = MinChannel(W);
  RGBTRIPLE t{};
  for (int c = 0; c < 3; ++c) {
    TCurve curve;
    // With W's channels at 200, 220 and 240, m is 200 and each curve takes its own value to 200.
    LinearCurve(curve, 0, 0, Channel(W, c), m);
    Channel(t, c) = curve[Channel(Limit, c)];
  }
  const int d = v - MaxChannel(t);
  RGBTRIPLE dest{};
  // One shift for all channels keeps their differences, and none can exceed v.
  for (int c = 0; c < 3; ++c) Channel(dest, c) = uint8_t(Channel(t, c) + d);
  return {Limit, dest};
}

TPointPair BlackPoints(bool Contrast, bool Paint, RGBTRIPLE Limit, RGBTRIPLE K) {
  if (Paint) return {K, Gray(Contrast ? 0 : MinChannel(K))};
  const int v = Contrast ? 0 : MinChannel(Limit);
  const uint8_t m = MinChannel(K);
  RGBTRIPLE t{};
  for (int c = 0; c < 3; ++c) {
    TCurve curve;
    // Pinned at 255 instead of 0, so K's channels drop to their smallest.
    LinearCurve(curve, Channel(K, c), m, 255, 255);
    Channel(t, c) = curve[Channel(Limit, c)];
  }
  const int e = MinChannel(t) - v;
  RGBTRIPLE dest{};
  for (int c = 0; c < 3; ++c) Channel(dest, c) = uint8_t(Channel(t, c) - e);
  return {Limit, dest};
}
