#include "engine/ApplyCorrection.h"

#include <cstring>

#include "core/KernelLevel.h"
#include "engine/CorrectionKernels.h"
#include "engine/RowTransform.h"
#include "engine/SimdKernels.h"
#include "engine/VectorKernels.h"

bool ApplyCorrection(const TDIBImage& Source, TDIBImage& Target, const TCorrectionParams& Params,
                     const TProgressFunc& Progress) {
  const TMatrix* mask =
      Params.MaskOn && Params.Mask && Params.Mask->HasStorage() ? Params.Mask.get() : nullptr;
  if (!SameSize24(Source, Target, mask)) return false;
  const TCorrectionTables tables = BuildCorrectionTables(Params);
  const int32_t width = Source.Width();
  const TKernelLevel level = ActiveKernelLevel();
  // The AVX2 kernel gathers gamma multipliers when every brightness has one.
  const TGammaWords* gammaWords = tables.GammaOn && tables.GammaWordsExact ? &tables.GammaWords : nullptr;

  return TransformRows(
      Source, Target,
      [&](int32_t y, const uint8_t* in, uint8_t* out) {
        const uint8_t* maskRow = mask ? mask->Row(y) : nullptr;
        // A 256-entry table takes sixteen 16-byte shuffles a byte, which
        // is slower than the plain loop's look-ups: below AVX2 the plain
        // loop does the curves.
        if (level < TKernelLevel::Avx2) {
          CorrectRowScalar(tables, in, out, width, maskRow);
          return;
        }
        // Suppression comes before the curves and gamma after them; the
        // vector kernels do the curves.
        if (tables.SuppressOn) {
          SuppressRowScalar(tables, in, out, width, maskRow);
          in = out;
        }
        if (!tables.GammaOn && tables.IdentityCurves) {
          if (in != out) std::memcpy(out, in, 3 * size_t(width));
          return;
        }
        if (level >= TKernelLevel::Avx512Vbmi) {
          const uint8_t* next = y + 1 < Source.Height() ? Source.PictureRow(y + 1) : nullptr;
          if (tables.GammaOn)
            CurvesGammaRowVbmi(tables, in, out, width, maskRow, next);
          else
            CurvesRowVbmi(tables.Curves, in, out, width, maskRow, next);
          return;
        }
        const int32_t done = CurvesRowAvx2(tables.NibbleCurves, gammaWords, in, out, width, maskRow);
        if (tables.GammaOn && !gammaWords) GammaRowScalar(tables, out, done, maskRow);
        if (done < width)
          CurvesRowScalar(tables, in + 3 * size_t(done), out + 3 * size_t(done), width - done,
                          maskRow ? maskRow + done / 8 : nullptr);
      },
      Progress);
}
