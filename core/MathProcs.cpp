#include "core/MathProcs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The byte a curve entry holds: Rnd of the value, limited to 0..255.
uint8_t CurveByte(long double value) {
  if (!(value > 0.0L)) return 0;  // also NaN
  if (value >= 255.0L) return 255;
  return uint8_t(Rnd(value));
}

long double Clamp255(long double value) {
  if (!(value > 0.0L)) return 0.0L;
  return value > 255.0L ? 255.0L : value;
}

// A gamma that is no number or not positive would give infinite or undefined
// gains; such a value cannot come from the parameter window, so it counts as 1.
float UsableGamma(float gamma) { return gamma > 0.0f ? gamma : 1.0f; }

}  // namespace

int64_t Rnd(long double x) {
  // nearbyint follows the current rounding mode, which is to-nearest-even.
  const long double r = std::nearbyint(x);
  if (!(r > static_cast<long double>(std::numeric_limits<int64_t>::min())))
    return std::isnan(x) ? 0 : std::numeric_limits<int64_t>::min();
  if (r >= static_cast<long double>(std::numeric_limits<int64_t>::max()))
    return std::numeric_limits<int64_t>::max();
  return int64_t(r);
}

int64_t Trunc(long double x) {
  if (std::isnan(x)) return 0;
  if (x <= static_cast<long double>(std::numeric_limits<int64_t>::min()))
    return std::numeric_limits<int64_t>::min();
  if (x >= static_cast<long double>(std::numeric_limits<int64_t>::max()))
    return std::numeric_limits<int64_t>::max();
  return int64_t(x);
}

const TRatioTable& RatioTable() {
  static const TRatioTable table = [] {
    TRatioTable t{};
    for (uint32_t a = 0; a < 256; ++a) {
      t[a][0] = uint16_t(100 * a);
      // Rnd(100a / b) in integers: the remainder decides, a half goes to even.
      for (uint32_t b = 1; b < 256; ++b) {
        const uint32_t q = 100 * a / b;
        const uint32_t twice = 2 * (100 * a % b);
        t[a][b] = uint16_t(twice > b || (twice == b && (q & 1)) ? q + 1 : q);
      }
    }
    return t;
  }();
  return table;
}

void LinearCurve(TCurve& Curve, uint8_t X1, uint8_t Y1, uint8_t X2, uint8_t Y2) {
  const float k = X2 == X1 ? 255.0f : float((long double)(int(Y2) - int(Y1)) / (int(X2) - int(X1)));
  const float o = float((long double)X1 * k - Y1);
  for (int i = 0; i < 256; ++i) Curve[size_t(i)] = CurveByte((long double)i * k - o);
}

void ThreePointCurve(TPoint P0, TPoint P1, TPoint P2, TCurve& Curve) {
  const long double x0 = P0.X, y0 = P0.Y, x1 = P1.X, y1 = P1.Y, x2 = P2.X, y2 = P2.Y;
  const long double k = P2.X == P0.X ? 255.0L : (y2 - y0) / (x2 - x0);
  const long double b = y2 - x2 * k;
  for (int i = 0; i < 256; ++i) Curve[size_t(i)] = (x0 < i && i < x2) ? 0 : uint8_t(Rnd(Clamp255(i * k + b)));

  auto X = [&](long double t) {
    const long double s = 1.0L - t;
    return s * s * s * x0 + 3 * t * s * s * x1 + 3 * t * t * s * x1 + t * t * t * x2;
  };
  // The parameter at which the curve is above x1: the first step whose
  // abscissa truncates to x1; just above 1 when none does. Each step is
  // n / 1000 in extended precision, so that 0.5 and 1 are met exactly.
  long double t = 0.0L;
  for (int step = 0; step <= 1000; ++step) {
    t = step / 1000.0L;
    if (Trunc(X(t)) == P1.X) break;
    t = (step + 1) / 1000.0L;
  }
  const long double s = 1.0L - t;
  const long double weight = 3 * t * s * s + 3 * t * t * s;
  // Only x1 = x0 puts t at 0, where the inner points have no weight; the
  // curve then follows y1 as well as it can instead of dividing by zero.
  const long double C = weight != 0.0L ? (y1 - s * s * s * y0 - t * t * t * y2) / weight : y1;

  for (int step = 0; step <= 1000; ++step) {
    const long double u = step / 1000.0L;
    const long double v = 1.0L - u;
    const long double Y = v * v * v * y0 + 3 * u * v * v * C + 3 * u * u * v * C + u * u * u * y2;
    const int64_t entry = Trunc(Clamp255(X(u)));
    Curve[size_t(entry)] = uint8_t(Trunc(Clamp255(Y)));
  }
  // The steps after t = 0 that still fall on entry x0 lie right of P0 and
  // would move the start off it; the curve runs through both end points.
  if (P0.X >= 0 && P0.X <= 255 && P0.X != P2.X) Curve[size_t(P0.X)] = uint8_t(Trunc(Clamp255(y0)));
}

void GammaFactors(TFactorTable& Table, float Gamma) {
  Gamma = UsableGamma(Gamma);
  const long double e = Gamma > 1.0f ? 1.0L / Gamma : (long double)Gamma;
  for (int v = 0; v < 256; ++v) {
    const long double x = v * (1.0L / 255);
    const long double f = Gamma >= 1.0f ? 255 * std::pow(x, e) : 255 - 255 * std::pow(1.0L - x, e);
    Table[size_t(v)] = float(f);
  }
  for (int v = 1; v < 256; ++v) Table[size_t(v)] = float((long double)Table[size_t(v)] / v);
}

void PowerRamp(uint8_t N, TFactorTable& Table, float G) {
  if (std::isnan(G)) G = 1.0f;
  const long double e = G > 1.0f ? 1.0L / G : (long double)G;
  // With N = 0 the ramp has no length: every level gets the full weight.
  for (int i = 0; i < N; ++i) {
    const long double x = (long double)i / N;
    Table[size_t(i)] = float(G >= 1.0f ? std::pow(x, e) : 1.0L - std::pow(1.0L - x, e));
  }
  for (int i = N; i < 256; ++i) Table[size_t(i)] = 1.0f;
}

uint8_t HistogramMean(const THistogram& Histogram) {
  // Integer sums are exact for every possible histogram (at most 2^56).
  uint64_t weighted = 0;
  uint64_t count = 0;
  for (size_t level = 0; level < 256; ++level) {
    weighted += uint64_t(level) * Histogram[level];
    count += Histogram[level];
  }
  if (count == 0) return 0;
  return uint8_t(Rnd((long double)weighted / (long double)count));
}

uint8_t HistogramLevel(const THistogram& Histogram, uint16_t Threshold, int Mode) {
  uint64_t sum = 0;
  if (Mode == 2) {
    for (int level = 255; level >= 0; --level) {
      sum += Histogram[size_t(level)];
      if (sum >= Threshold) return uint8_t(level);
    }
    return 255;
  }
  for (int level = 0; level < 256; ++level) {
    sum += Histogram[size_t(level)];
    if (sum >= Threshold) return uint8_t(level);
  }
  return 0;
}

int32_t NthOfThree(int32_t A, int32_t B, int32_t C, int K) {
  int32_t v[3] = {A, B, C};
  std::sort(v, v + 3);
  return v[std::clamp(K, 1, 3) - 1];
}
