#include "engine/ApplyCorrection.h"

#include <cstring>

#include "core/KernelLevel.h"
#include "engine/CorrectionKernels.h"
#include "engine/RowTransform.h"
#include "engine/SimdKernels.h"

bool ApplyCorrection(const TDIBImage& Source, TDIBImage& Target, const TCorrectionParams& Params,
                     const TProgressFunc& Progress) {
  const TMatrix* mask =
      Params.MaskOn && Params.Mask && Params.Mask->HasStorage() ? Params.Mask.get() : nullptr;
  if (!SameSize24(Source, Target, mask)) return false;
  const TCorrectionTables tables = BuildCorrectionTables(Params);
  const int32_t width = Source.Width();
  const bool vbmi = ActiveKernelLevel() == TKernelLevel::Avx512Vbmi;

  return TransformRows(
      Source, Target,
      [&](int32_t y, const uint8_t* in, uint8_t* out) {
        const uint8_t* maskRow = mask ? mask->Row(y) : nullptr;
        if (!vbmi) {
          CorrectRowScalar(tables, in, out, width, maskRow);
          return;
        }
        // Suppression comes before the curves and gamma after them; the byte
        // permutes do the curves.
        if (tables.SuppressOn) {
          SuppressRowScalar(tables, in, out, width, maskRow);
          in = out;
        }
        const uint8_t* next = y + 1 < Source.Height() ? Source.PictureRow(y + 1) : nullptr;
        if (tables.GammaOn)
          CurvesGammaRowVbmi(tables, in, out, width, maskRow, next);
        else if (!tables.IdentityCurves)
          CurvesRowVbmi(tables.Curves, in, out, width, maskRow, next);
        else if (in != out)
          std::memcpy(out, in, 3 * size_t(width));
      },
      Progress);
}
