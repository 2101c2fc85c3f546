// Curves, factor tables and histogram arithmetic the corrections are made of.
// Arithmetic: Rnd rounds halves to even; intermediates are extended precision
// (long double) unless a value is stored as single precision (float).
#pragma once

#include <array>
#include <cstdint>

#include "platform/WinTypes.h"

using TCurve = std::array<uint8_t, 256>;
using TFactorTable = std::array<float, 256>;
using THistogram = std::array<uint32_t, 256>;

// Nearest integer, a half going to the even neighbour.
int64_t Rnd(long double x);
// Drops the fraction.
int64_t Trunc(long double x);

// RatioTable[a][b] = Rnd(100 * a / b), b = 0 counting as 1. Built once.
using TRatioTable = std::array<std::array<uint16_t, 256>, 256>;
const TRatioTable& RatioTable();

void LinearCurve(TCurve& Curve, uint8_t X1, uint8_t Y1, uint8_t X2, uint8_t Y2);
void ThreePointCurve(TPoint P0, TPoint P1, TPoint P2, TCurve& Curve);
void GammaFactors(TFactorTable& Table, float Gamma);
// N = 0 gives the unchanged channel: every weight 1.0.
void PowerRamp(uint8_t N, TFactorTable& Table, float G);

uint8_t HistogramMean(const THistogram& Histogram);
// Mode 1 counts from the bottom, mode 2 from the top.
uint8_t HistogramLevel(const THistogram& Histogram, uint16_t Threshold, int Mode);
int32_t NthOfThree(int32_t A, int32_t B, int32_t C, int K);
inline uint8_t Max3(uint8_t A, uint8_t B, uint8_t C) {
  const uint8_t m = A > B ? A : B;
  return m > C ? m : C;
}
inline uint8_t Min3(uint8_t A, uint8_t B, uint8_t C) {
  const uint8_t m = A < B ? A : B;
  return m < C ? m : C;
}
