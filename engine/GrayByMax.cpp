/*
 * Turns the chosen pixels gray at their largest channel. GrayByMax picks a row kernel by the
 * active level and runs it over the rows through TransformRows. The SSSE3 and AVX2 kernels return
 * how many pixels they did, and the scalar kernel finishes the row from there.
 */
#include <cstring>

#include "core/KernelLevel.h"
#include "core/MathProcs.h"
#include "engine/CorrectionKernels.h"
#include "engine/LayerFill.h"
#include "engine/RowTransform.h"
#include "engine/SimdKernels.h"
#include "engine/VectorKernels.h"

namespace {

void GrayByMaxRowScalar(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow) {
  for (int32_t x = 0; x < width; ++x) {
    const uint8_t* p = in + 3 * x;
    uint8_t* q = out + 3 * x;
    if (maskRow && !MaskBit(maskRow, x)) {
      // In place the pixel is already there, and memcpy must not be given overlapping memory.
      if (p != q) std::memcpy(q, p, 3);
      continue;
    }
    // Blue 10, green 200, red 90 becomes 200 in all three channels.
    const uint8_t v = Max3(p[0], p[1], p[2]);
    q[0] = q[1] = q[2] = v;
  }
}

}  // namespace

bool GrayByMax(const TDIBImage& Source, TDIBImage& Target, const TMatrix& Mask,
               const TProgressFunc& Progress) {
  if (!SameSize24(Source, Target, &Mask)) return false;
  const bool hasMask = Mask.HasStorage();
  const int32_t width = Source.Width();
  const TKernelLevel level = ActiveKernelLevel();
  return TransformRows(
      Source, Target,
      [&](int32_t y, const uint8_t* in, uint8_t* out) {
        const uint8_t* maskRow = hasMask ? Mask.Row(y) : nullptr;
        int32_t done = 0;
        if (level >= TKernelLevel::Avx512Vbmi)
          GrayByMaxRowVbmi(in, out, width, maskRow,
                           y + 1 < Source.Height() ? Source.PictureRow(y + 1) : nullptr);
        else if (level >= TKernelLevel::Avx2)
          done = GrayByMaxRowAvx2(in, out, width, maskRow);
        else if (level >= TKernelLevel::Ssse3)
          done = GrayByMaxRowSsse3(in, out, width, maskRow);
        if (level >= TKernelLevel::Avx512Vbmi || done == width) return;
        // The count done must be a multiple of 8, since the remainder reads its mask from bit 7 of
        // a byte: 32 pixels done continue at mask byte 4 and row byte 96.
        GrayByMaxRowScalar(in + 3 * size_t(done), out + 3 * size_t(done), width - done,
                           maskRow ? maskRow + done / 8 : nullptr);
      },
      Progress);
}
