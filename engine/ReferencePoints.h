// The end points of the tone curves: where the picture's white and black lie
// now (source) and where they go (destination), per channel.
#pragma once

#include "platform/WinTypes.h"

struct TPointPair {
  RGBTRIPLE Source;
  RGBTRIPLE Dest;
};

// Limit is the picture's WhiteLimit, W the reference white.
TPointPair WhitePoints(bool Contrast, bool Sheet, RGBTRIPLE Limit, RGBTRIPLE W);
// Limit is the picture's BlackLimit, K the reference black.
TPointPair BlackPoints(bool Contrast, bool Paint, RGBTRIPLE Limit, RGBTRIPLE K);
