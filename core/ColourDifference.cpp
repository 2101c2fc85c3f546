/*
 * Converts sRGB through linear light and XYZ to CIELAB, and measures how far apart two Lab colours
 * are by CIEDE2000. The RGB overload of DeltaE2000 chains the two steps. Hue angles are kept in
 * radians, and degrees appear only where the formula's constants are given in them.
 */
#include "core/ColourDifference.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

double Linear(double v) {
  v /= 255.0;
  return v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92;
}

// The straight line replaces the cube root near 0, where the root is too steep. Both give about
// 0.2069 at the threshold, and t = 0 gives 16/116, so black gets L = 0.
double LabF(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

// The hue angle in [0, 2 pi).
double Hue(double b, double a) {
  const double h = std::atan2(b, a);
  return h < 0 ? h + 2 * kPi : h;
}

double Degrees(double radians) { return radians * 180.0 / kPi; }
double Radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

TLabColour SrgbToLab(const TRgbColour& colour) {
  const double r = Linear(colour.Red), g = Linear(colour.Green), b = Linear(colour.Blue);
  // sRGB primaries to XYZ, then relative to the D65 white.
  const double x = (0.412453 * r + 0.357580 * g + 0.180423 * b) / 0.95047;
  const double y = 0.212671 * r + 0.715160 * g + 0.072169 * b;
  const double z = (0.019334 * r + 0.119193 * g + 0.950227 * b) / 1.08883;
  const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE2000(const TLabColour& first, const TLabColour& second) {
  const double pow25to7 = std::pow(25.0, 7.0);
  const double c1 = std::hypot(first.A, first.B), c2 = std::hypot(second.A, second.B);
  const double cMean7 = std::pow((c1 + c2) / 2, 7.0);
  // Near 0.5 for greyish colours and near 0 for vivid ones, so the a axis is stretched mainly
  // close to neutral.
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + pow25to7)));
  const double a1 = first.A * (1 + g), a2 = second.A * (1 + g);
  const double c1p = std::hypot(a1, first.B), c2p = std::hypot(a2, second.B);
  const double h1p = Hue(first.B, a1), h2p = Hue(second.B, a2);

  const double dL = second.L - first.L;
  const double dC = c2p - c1p;
  const double product = c1p * c2p;
  const double hDiff = h2p - h1p;
  double dh = hDiff;
  // Takes the shorter way round the hue circle: from 350 to 20 degrees the difference of -330
  // becomes 30.
  if (dh > kPi) dh -= 2 * kPi;
  if (dh < -kPi) dh += 2 * kPi;
  if (product == 0) dh = 0;
  const double dH = 2 * std::sqrt(product) * std::sin(dh / 2);

  // The mean hue; with a neutral colour it is the other colour's hue.
  const double hSum = h1p + h2p;
  double hMean = hSum;
  // Hues more than half a circle apart are averaged across 0: 350 and 20 degrees sum to 370, less
  // 360 is 10, and the mean is 5, not 185.
  if (product != 0 && std::fabs(hDiff) > kPi) hMean += hSum < 2 * kPi ? 2 * kPi : -2 * kPi;
  if (product != 0) hMean /= 2;

  const double t = 1 - 0.17 * std::cos(hMean - Radians(30)) + 0.24 * std::cos(2 * hMean) +
                   0.32 * std::cos(3 * hMean + Radians(6)) - 0.20 * std::cos(4 * hMean - Radians(63));
  const double lMean = (first.L + second.L) / 2;
  const double lOff2 = (lMean - 50) * (lMean - 50);
  const double sL = 1 + 0.015 * lOff2 / std::sqrt(20 + lOff2);
  const double cpMean = (c1p + c2p) / 2;
  const double sC = 1 + 0.045 * cpMean;
  const double sH = 1 + 0.015 * cpMean * t;
  const double cpMean7 = std::pow(cpMean, 7.0);
  const double rC = 2 * std::sqrt(cpMean7 / (cpMean7 + pow25to7));
  const double dTheta = Radians(30) * std::exp(-std::pow((Degrees(hMean) - 275) / 25, 2.0));
  // Couples chroma and hue differences, mostly for blues around 275 degrees. Its size stays below
  // 2, so the sum under the final root cannot turn negative through the mixed term.
  const double rT = -std::sin(2 * dTheta) * rC;

  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double DeltaE2000(const TRgbColour& first, const TRgbColour& second) {
  return DeltaE2000(SrgbToLab(first), SrgbToLab(second));
}
