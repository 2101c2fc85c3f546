// How far apart two colours look: CIELAB under the D65 white of sRGB and the
// CIEDE2000 colour difference, for 8-bit sRGB values given as real numbers
// (the means of a picture's regions are not whole).
#pragma once

struct TRgbColour {
  double Red = 0;
  double Green = 0;
  double Blue = 0;
};

struct TLabColour {
  double L = 0;
  double A = 0;
  double B = 0;
};

// sRGB (0..255 per channel) to CIELAB, D65 white, 2-degree observer.
TLabColour SrgbToLab(const TRgbColour& colour);

// The CIEDE2000 difference with the weights kL = kC = kH = 1.
double DeltaE2000(const TLabColour& first, const TLabColour& second);
double DeltaE2000(const TRgbColour& first, const TRgbColour& second);
