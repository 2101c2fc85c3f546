// The SSSE3 and AVX2 row kernels, written once over a vector type V that
// each of their files defines: blocks of V::kPixels pixels are split into
// blue, green and red planes, worked on plane by plane and joined again.
// Only for the files of those kernels (see VectorKernels.h): it uses no
// library code, and everything in it is local to the file that includes it.
//
// V provides the register type R and, as far as the kernels it runs use them,
//   Split(p, plane) / Join(plane, q)     kPixels pixels to and from planes
//   PixelMask(maskBytes)                 0xFF for every pixel whose bit is set
//   Table(t)                             16 bytes in every 16-byte lane
//   Shuffle(table, index)                the byte shuffle of each lane
//   Set1, AddSat, Xor, And, Max, Select(mask, yes, no), SelectTop(v, yes, no)
#pragma once

#include <cstdint>

#include "engine/VectorTables.h"

namespace {

// A curve looked up for every byte of a plane (see TNibbleCurve).
template <class V>
inline typename V::R LookUp(const TNibbleCurve& curve, typename V::R v) {
  using R = typename V::R;
  const R low = V::And(v, V::Set1(0x7F));
  R below = V::Shuffle(V::Table(curve.Step[0]), low);
  R above = V::Shuffle(V::Table(curve.Step[8]), low);
#pragma GCC unroll 16
  for (int k = 1; k < 8; ++k) {
    const R index = V::AddSat(low, V::Set1(uint8_t(16 * k)));
    below = V::Xor(below, V::Shuffle(V::Table(curve.Step[k]), index));
    above = V::Xor(above, V::Shuffle(V::Table(curve.Step[8 + k]), index));
  }
  return V::SelectTop(v, above, below);
}

// Runs block(planes) over the whole blocks of a row and writes the planes
// back, keeping the pixels whose mask bit is clear. Answers the pixels done.
template <class V, class Block>
inline int32_t ForEachBlock(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow,
                            const Block& block) {
  using R = typename V::R;
  int32_t x = 0;
  for (; x + V::kPixels <= width; x += V::kPixels) {
    R plane[3];
    V::Split(in + 3 * x, plane);
    R result[3] = {plane[0], plane[1], plane[2]};
    block(result);
    if (maskRow) {
      const R keep = V::PixelMask(maskRow + x / 8);
#pragma GCC unroll 16
      for (int c = 0; c < 3; ++c) result[c] = V::Select(keep, result[c], plane[c]);
    }
    V::Join(result, out + 3 * x);
  }
  return x;
}

template <class V>
struct TCurvesBlock {
  const TNibbleCurves& Curves;
  void operator()(typename V::R plane[3]) const {
#pragma GCC unroll 16
    for (int c = 0; c < 3; ++c) plane[c] = LookUp<V>(Curves.Channel[c], plane[c]);
  }
};

template <class V>
struct TGrayByMaxBlock {
  void operator()(typename V::R plane[3]) const {
    plane[0] = plane[1] = plane[2] = V::Max(plane[0], V::Max(plane[1], plane[2]));
  }
};

// Controls of the byte shuffles that take 16 pixels (48 bytes, three 16-byte
// parts) apart into planes and put them together again; 0x80 gives 0.
struct TSplitControls {
  uint8_t Gather[3][3][16];  // [channel][part]: plane bytes from that part
  uint8_t Spread[3][3][16];  // [part][channel]: part bytes from that plane
  constexpr TSplitControls() : Gather(), Spread() {
    for (int channel = 0; channel < 3; ++channel)
      for (int part = 0; part < 3; ++part)
        for (int i = 0; i < 16; ++i) {
          const int at = 3 * i + channel;  // where pixel i's byte lies in the 48
          Gather[channel][part][i] = at / 16 == part ? uint8_t(at % 16) : uint8_t(0x80);
          const int byte = 16 * part + i;  // the byte of this part, and its pixel
          Spread[part][channel][i] = byte % 3 == channel ? uint8_t(byte / 3) : uint8_t(0x80);
        }
  }
};
constexpr TSplitControls kSplit;

}  // namespace
