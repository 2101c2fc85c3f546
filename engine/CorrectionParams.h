// Everything one correction run applies, and the colour boxes that define a
// layer. Kept by the operation runner so that Repeat can apply them again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MathProcs.h"
#include "core/Matrix.h"
#include "platform/WinTypes.h"

// Three 256-entry curves, blue, green, red: channel value v becomes entry v.
struct TChannelCurves {
  std::array<TCurve, 3> Channel{};

  TCurve& operator[](int c) { return Channel[size_t(c)]; }
  const TCurve& operator[](int c) const { return Channel[size_t(c)]; }
  friend bool operator==(const TChannelCurves&, const TChannelCurves&) = default;

  static TChannelCurves Identity();
  // The colour with every channel passed through its curve.
  RGBTRIPLE Map(RGBTRIPLE colour) const;
};

using TCurveList = std::vector<TChannelCurves>;

// One curve set per channel that equals applying `list` in order.
TChannelCurves ComposeCurves(const TCurveList& list);

// A box of the layer colour space: inclusive ranges of the red/green and
// blue/green ratios (percent) and of the brightness (largest channel).
struct TColourBox {
  uint16_t RatioRGLow = 0;
  uint16_t RatioRGHigh = 0;
  uint16_t RatioBGLow = 0;
  uint16_t RatioBGHigh = 0;
  uint16_t ValueLow = 0;
  uint16_t ValueHigh = 0;
  friend bool operator==(const TColourBox&, const TColourBox&) = default;

  // No pixel can lie inside a box whose low end lies above its high end.
  bool IsEmpty() const {
    return RatioRGLow > RatioRGHigh || RatioBGLow > RatioBGHigh || ValueLow > ValueHigh;
  }
};

using TBoxList = std::vector<TColourBox>;

// Suppressed channel numbers: 1 blue, 2 green, 3 red.
enum : int32_t { scBlue = 1, scGreen = 2, scRed = 3 };

// Where a correction aims the colours of its reference regions, for the
// correction report: the white and the black the curves take the white and
// black regions to, the one of the two whose place a gray region took, and
// the collection colour of the colour regions.
struct TCorrectionTargets {
  RGBTRIPLE White{255, 255, 255};
  RGBTRIPLE Black{0, 0, 0};
  RGBTRIPLE Gray{128, 128, 128};
  RGBTRIPLE Colour{0, 0, 0};
};

struct TCorrectionParams {
  bool Auto = false;
  // The limits of a picture corrected in place are mapped through these: the
  // composition of CurveList.
  TChannelCurves Curves = TChannelCurves::Identity();
  TCurveList CurveList;  // applied to every processed pixel, in order
  bool GammaOn = false;
  TFactorTable GammaTable{};
  bool MaskOn = false;
  bool SuppressOn = false;
  int32_t SuppressChannel = scBlue;
  TFactorTable SuppressTable{};
  TBoxList Boxes;
  // Shared between a run and its saved copy, as the layer mask of the last
  // "Correct layer" stays with the saved parameters.
  std::shared_ptr<TMatrix> Mask;
  TCorrectionTargets Targets;  // filled by BuildCorrectionParams
};
