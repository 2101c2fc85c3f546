/*
 * Prepares the look-up tables of a correction run and applies them to rows of 3-byte pixels in
 * plain code. BuildCorrectionTables turns the curves and factors into byte tables, and into
 * multiplier and nibble forms that yield the same values by arithmetic or shuffles. The row
 * functions work in the order suppression, curves, gamma, either in one pass or as separate steps
 * that a caller mixes with vector kernels. Input and output may be the same row.
 */
#include "engine/CorrectionKernels.h"

#include <cmath>
#include <cstring>

namespace {

// The pixels of a row that a kernel processes: all of them, or those whose
// mask bit is set; the others are copied unchanged.
template <class PixelFunc>
void ForEachPixel(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow, PixelFunc&& pixel) {
  if (!maskRow) {
    for (int32_t x = 0; x < width; ++x) pixel(in + 3 * x, out + 3 * x);
    return;
  }
  for (int32_t x0 = 0; x0 < width; x0 += 8) {
    // The last mask byte may reach past the row: at width 10 the second group has n = 2 and its
    // other six bits are ignored.
    const int32_t n = width - x0 < 8 ? width - x0 : 8;
    const uint8_t bits = maskRow[x0 >> 3];
    if (bits == 0xFF && n == 8) {
      for (int32_t i = 0; i < 8; ++i) pixel(in + 3 * (x0 + i), out + 3 * (x0 + i));
      continue;
    }
    for (int32_t i = 0; i < n; ++i) {
      const uint8_t* p = in + 3 * (x0 + i);
      uint8_t* q = out + 3 * (x0 + i);
      // The highest bit is the leftmost pixel. In place, an unselected pixel is already where it
      // belongs, and memcpy must not be given overlapping memory.
      if (bits & (0x80 >> i))
        pixel(p, q);
      else if (p != q)
        std::memcpy(q, p, 3);
    }
  }
}

template <bool Suppress, bool Gamma>
void CorrectRowWith(const TCorrectionTables& t, const uint8_t* in, uint8_t* out, int32_t width,
                    const uint8_t* maskRow) {
  const uint8_t* cb = t.Curves[0].data();
  const uint8_t* cg = t.Curves[1].data();
  const uint8_t* cr = t.Curves[2].data();
  const int s = t.SuppressOffset;
  // The two channels other than s: 1 and 2 for s = 0, 0 and 2 for s = 1, 0 and 1 for s = 2.
  const int o1 = s == 0 ? 1 : 0;
  const int o2 = s == 2 ? 1 : 2;
  ForEachPixel(in, out, width, maskRow, [&](const uint8_t* p, uint8_t* q) {
    uint8_t c[3] = {p[0], p[1], p[2]};
    if constexpr (Suppress) {
      // The brighter of the other two channels selects the table row, and the suppressed channel's
      // own value the entry in it.
      const uint8_t v = c[o1] > c[o2] ? c[o1] : c[o2];
      c[s] = t.Suppress[size_t(v) * 256 + c[s]];
    }
    uint8_t b = cb[c[0]], g = cg[c[1]], r = cr[c[2]];
    if constexpr (Gamma) {
      // The row depends on the brightness after the curves, and all three channels use that one
      // row.
      const uint8_t* row = t.Gamma.data() + size_t(Max3(b, g, r)) * 256;
      b = row[b], g = row[g], r = row[r];
    }
    q[0] = b, q[1] = g, q[2] = r;
  });
}

}  // namespace

std::vector<uint8_t> FactorProductTable(const TFactorTable& factors) {
  std::vector<uint8_t> table(256 * 256);
  for (int v = 0; v < 256; ++v) {
    // x * factor is exact in double (8 by 24 significant bits), so rounding it
    // half to even gives what the extended-precision product would.
    const double f = factors[size_t(v)];
    for (int x = 0; x < 256; ++x) {
      const double product = double(x) * f;
      // Written as a negated comparison so that a NaN product also gives 0. With a factor of 1.5,
      // 99 gives 148.5 and becomes 148, 101 gives 151.5 and becomes 152, and 200 is capped at 255.
      table[size_t(v) * 256 + size_t(x)] = !(product > 0)   ? 0
                                           : product >= 255 ? 255
                                                            : uint8_t(std::nearbyint(product));
    }
  }
  return table;
}

// Looks for a 32-bit multiplier per brightness that reproduces its table row as (x * multiplier +
// 2^23) >> 24. Values x above v need no check, because v is the largest channel of the pixel.
TGammaMultipliers GammaMultipliersFor(const TFactorTable& factors, const std::vector<uint8_t>& gamma) {
  TGammaMultipliers m;
  for (int v = 0; v < 256; ++v) {
    const uint8_t* row = gamma.data() + size_t(v) * 256;
    auto fits = [&](uint64_t multiplier) {
      for (uint64_t x = 0; x <= uint64_t(v); ++x) {
        const uint64_t sum = x * multiplier + (1u << 23);
        // The sum has to fit in 32 bits, which also keeps the result within 255.
        if (sum >> 32 || (sum >> 24) != row[x]) return false;
      }
      return true;
    };
    const double f = factors[size_t(v)];
    const int64_t nearest = f >= 0 && f < 256 ? int64_t(std::nearbyint(f * 16777216.0)) : -1;
    bool found = false;
    // Tries offsets 0, 1, -1, 2, -2 and so on to -4. The sum rounds halves up while the table
    // rounds them to even, so the nearest multiplier can miss where a neighbour fits.
    for (int64_t d = 0; nearest >= 0 && d <= 4 && !found; d = d <= 0 ? 1 - d : -d) {
      const int64_t candidate = nearest + d;
      if (candidate < 0 || candidate > int64_t(UINT32_MAX) || !fits(uint64_t(candidate))) continue;
      for (int b = 0; b < 4; ++b) m.Byte[b][v] = uint8_t(uint64_t(candidate) >> (8 * b));
      found = true;
    }
    if (!found) m.Exception[v] = 0xFF;
  }
  return m;
}

TNibbleCurves NibbleCurvesFor(const TChannelCurves& curves) {
  TNibbleCurves n;
  for (size_t c = 0; c < 3; ++c) {
    const auto& curve = curves[c];
    for (int half = 0; half < 2; ++half) {
      // Rows 7..0 (half 0) or 15..8 (half 1), each as the difference from the row above it.
      const int top = 8 * half + 7;
      for (int k = 0; k < 8; ++k)
        for (int l = 0; l < 16; ++l) {
          // XORing steps 0 to k of a half gives back row top - k: in half 0, steps 0, 1 and 2
          // together yield row 5.
          const uint8_t row = curve[size_t(16 * (top - k) + l)];
          n.Channel[c].Step[8 * half + k][l] =
              k == 0 ? row : uint8_t(row ^ curve[size_t(16 * (top - k + 1) + l)]);
        }
    }
  }
  return n;
}

TCorrectionTables BuildCorrectionTables(const TCorrectionParams& params) {
  TCorrectionTables t;
  t.Curves = ComposeCurves(params.CurveList);
  t.IdentityCurves = t.Curves == TChannelCurves::Identity();
  t.NibbleCurves = NibbleCurvesFor(t.Curves);
  t.GammaOn = params.GammaOn;
  if (t.GammaOn) {
    t.Gamma = FactorProductTable(params.GammaTable);
    t.GammaMultipliers = GammaMultipliersFor(params.GammaTable, t.Gamma);
    t.GammaWordsExact = true;
    for (int v = 0; v < 256; ++v) {
      const TGammaMultipliers& m = t.GammaMultipliers;
      // A single brightness without a multiplier clears the flag, and ApplyCorrection then
      // withholds the words from the AVX2 kernel.
      t.GammaWordsExact = t.GammaWordsExact && !m.Exception[v];
      t.GammaWords.Multiplier[v] = uint32_t(m.Byte[0][v]) | uint32_t(m.Byte[1][v]) << 8 |
                                   uint32_t(m.Byte[2][v]) << 16 | uint32_t(m.Byte[3][v]) << 24;
    }
  }
  // A channel outside the range switches suppression off, which keeps the offset a valid index
  // into a pixel.
  t.SuppressOn = params.SuppressOn && params.SuppressChannel >= scBlue && params.SuppressChannel <= scRed;
  if (t.SuppressOn) {
    t.SuppressOffset = params.SuppressChannel - 1;
    t.Suppress = FactorProductTable(params.SuppressTable);
  }
  return t;
}

void CorrectRowScalar(const TCorrectionTables& t, const uint8_t* in, uint8_t* out, int32_t width,
                      const uint8_t* maskRow) {
  if (t.SuppressOn)
    t.GammaOn ? CorrectRowWith<true, true>(t, in, out, width, maskRow)
              : CorrectRowWith<true, false>(t, in, out, width, maskRow);
  else
    t.GammaOn ? CorrectRowWith<false, true>(t, in, out, width, maskRow)
              : CorrectRowWith<false, false>(t, in, out, width, maskRow);
}

// Leaves out suppression even when SuppressOn is set: ApplyCorrection has already run it over the
// whole row, and the ramp would otherwise apply twice.
void CurvesRowScalar(const TCorrectionTables& t, const uint8_t* in, uint8_t* out, int32_t width,
                     const uint8_t* maskRow) {
  t.GammaOn ? CorrectRowWith<false, true>(t, in, out, width, maskRow)
            : CorrectRowWith<false, false>(t, in, out, width, maskRow);
}

void SuppressRowScalar(const TCorrectionTables& t, const uint8_t* in, uint8_t* out, int32_t width,
                       const uint8_t* maskRow) {
  const int s = t.SuppressOffset;
  const int o1 = s == 0 ? 1 : 0;
  const int o2 = s == 2 ? 1 : 2;
  ForEachPixel(in, out, width, maskRow, [&](const uint8_t* p, uint8_t* q) {
    const uint8_t v = p[o1] > p[o2] ? p[o1] : p[o2];
    // Copied before the writes, since q may be the same pixel as p.
    const uint8_t c[3] = {p[0], p[1], p[2]};
    q[0] = c[0], q[1] = c[1], q[2] = c[2];
    q[s] = t.Suppress[size_t(v) * 256 + c[s]];
  });
}

// Works in place on pixels that have been through the curves. ApplyCorrection passes only the
// count the vector kernel finished, because CurvesRowScalar applies gamma to the rest itself.
void GammaRowScalar(const TCorrectionTables& t, uint8_t* row, int32_t width, const uint8_t* maskRow) {
  ForEachPixel(row, row, width, maskRow, [&](const uint8_t*, uint8_t* q) {
    const uint8_t* g = t.Gamma.data() + size_t(Max3(q[0], q[1], q[2])) * 256;
    q[0] = g[q[0]], q[1] = g[q[1]], q[2] = g[q[2]];
  });
}
