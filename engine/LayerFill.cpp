/*
 * Recolours, fills or whitens pixels by their mask bit. LayerFill works out the recolouring for
 * all 256 brightness values first, so that each pixel costs one look-up, then walks the rows
 * through TransformRows.
 */
#include "engine/LayerFill.h"

#include <array>
#include <cstring>

#include "core/MathProcs.h"
#include "engine/Colour.h"
#include "engine/CorrectionKernels.h"
#include "engine/RowTransform.h"

namespace {

// The colour every brightness v turns into under "Replace layer color":
// s = v / m in single precision, then each channel Trunc(C[c] * s).
std::array<RGBTRIPLE, 256> RecolourTable(RGBTRIPLE colour) {
  const uint8_t max = MaxChannel(colour);
  // Black would divide by zero; with 1 instead, every entry stays black.
  const long double m = max == 0 ? 1 : max;
  std::array<RGBTRIPLE, 256> table{};
  for (int v = 0; v < 256; ++v) {
    // Colour red 200, green 100, blue 50 at v = 100 gives s = 0.5 and the entry 100, 50, 25. No
    // channel exceeds the largest one, so the products stay within a byte.
    const float s = float(v / m);
    for (int c = 0; c < 3; ++c)
      Channel(table[size_t(v)], c) = uint8_t(Trunc((long double)Channel(colour, c) * s));
  }
  return table;
}

void Put(uint8_t* q, RGBTRIPLE c) {
  q[0] = c.rgbtBlue;
  q[1] = c.rgbtGreen;
  q[2] = c.rgbtRed;
}

}  // namespace

bool LayerFill(const TDIBImage& Source, TDIBImage& Target, const TMatrix& Mask, uint8_t Operation,
               RGBTRIPLE Colour, const TProgressFunc& Progress) {
  if (!SameSize24(Source, Target, &Mask)) return false;
  const std::array<RGBTRIPLE, 256> recolour = RecolourTable(Colour);
  const int32_t width = Source.Width();
  const bool hasMask = Mask.HasStorage();
  return TransformRows(
      Source, Target,
      [&](int32_t y, const uint8_t* in, uint8_t* out) {
        const uint8_t* maskRow = hasMask ? Mask.Row(y) : nullptr;
        for (int32_t x = 0; x < width; ++x) {
          const uint8_t* p = in + 3 * x;
          uint8_t* q = out + 3 * x;
          // Without mask storage no pixel counts as set: operations 2 and 3 then only copy, and 4
          // turns the whole picture white.
          const bool set = hasMask && MaskBit(maskRow, x);
          if (Operation == 2 && set)
            Put(q, recolour[Max3(p[0], p[1], p[2])]);
          else if (Operation == 3 && set)
            Put(q, Colour);
          else if (Operation == 4 && !set)
            Put(q, Gray(255));
          else if (p != q)
            std::memcpy(q, p, 3);
        }
      },
      Progress);
}
