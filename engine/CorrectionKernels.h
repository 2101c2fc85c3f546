// The tables one correction run is applied with, built once per run, and the
// row kernels that apply them. A row kernel takes a row's input and output
// (which may be the same memory), its width and the mask row, which is
// nullptr when every pixel is processed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/CorrectionParams.h"
#include "engine/VectorTables.h"

// Gamma as arithmetic for the vector kernels: for every brightness v, a
// multiplier M[v] with (x * M[v] + 2^23) >> 24 == Gamma[v * 256 + x] for
// every x <= v (a pixel's channels never exceed its brightest one), kept as
// four byte planes. Where no multiplier gives the table's exact bytes (a
// tie of x * factor at a half, or a gain beyond 255), Exception[v] is 0xFF
// and the pixel goes through the table.
struct TGammaMultipliers {
  uint8_t Byte[4][256] = {};
  uint8_t Exception[256] = {};
};

struct TCorrectionTables {
  TChannelCurves Curves;  // the CurveList composed into one set
  bool IdentityCurves = true;
  bool GammaOn = false;
  std::vector<uint8_t> Gamma;  // [v * 256 + x] = min(255, Rnd(x * GammaTable[v]))
  TGammaMultipliers GammaMultipliers;
  TNibbleCurves NibbleCurves;    // the curves for the SSSE3 and AVX2 kernels
  bool GammaWordsExact = false;  // every brightness has its multiplier: GammaWords hold them
  TGammaWords GammaWords{};
  bool SuppressOn = false;
  int SuppressOffset = 0;         // byte of the suppressed channel in a pixel
  std::vector<uint8_t> Suppress;  // [v * 256 + x] = Rnd(SuppressTable[v] * x)
};

TCorrectionTables BuildCorrectionTables(const TCorrectionParams& params);

// [v * 256 + x] = Rnd(x * factors[v]), limited to 0..255.
std::vector<uint8_t> FactorProductTable(const TFactorTable& factors);
TGammaMultipliers GammaMultipliersFor(const TFactorTable& factors, const std::vector<uint8_t>& gamma);
TNibbleCurves NibbleCurvesFor(const TChannelCurves& curves);

// The whole correction of one row, pixel by pixel.
void CorrectRowScalar(const TCorrectionTables& tables, const uint8_t* in, uint8_t* out, int32_t width,
                      const uint8_t* maskRow);
// The stages on their own, for kernels that do some of them another way:
// the curves and gamma without suppression, suppression, gamma.
void CurvesRowScalar(const TCorrectionTables& tables, const uint8_t* in, uint8_t* out, int32_t width,
                     const uint8_t* maskRow);
void SuppressRowScalar(const TCorrectionTables& tables, const uint8_t* in, uint8_t* out, int32_t width,
                       const uint8_t* maskRow);
void GammaRowScalar(const TCorrectionTables& tables, uint8_t* row, int32_t width, const uint8_t* maskRow);

// The set bits of a mask row: pixel x is bit 7 - x mod 8 of byte x div 8.
inline bool MaskBit(const uint8_t* maskRow, int32_t x) { return (maskRow[x >> 3] >> (7 - (x & 7))) & 1; }
