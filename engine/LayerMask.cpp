#include "engine/LayerMask.h"

#include <algorithm>

#include "engine/RowPool.h"

namespace {

TRect MaskRect(const TDIBImage& picture, const TMatrix& mask, std::optional<TRect> rect) {
  TRect r = rect ? rect->Normalized() : TRect{0, 0, picture.Width(), picture.Height()};
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::min({r.Right, picture.Width(), mask.Width});
  r.Bottom = std::min({r.Bottom, picture.Height(), mask.Height});
  return r;
}

}  // namespace

bool BuildLayerMask(const TDIBImage& Picture, const TBoxList& Boxes, TMatrix& Mask, std::optional<TRect> Rect,
                    const TProgressFunc& Progress) {
  const TRect r = MaskRect(Picture, Mask, Rect);
  const int64_t pixels = r.IsEmpty() ? 0 : int64_t(r.Width()) * r.Height();
  return BuildLayerMask(Picture, TBoxMembership(Boxes, pixels), Mask, Rect, Progress);
}

bool BuildLayerMask(const TDIBImage& Picture, const TBoxMembership& Boxes, TMatrix& Mask,
                    std::optional<TRect> Rect, const TProgressFunc& Progress) {
  if (!Mask.HasStorage()) return true;
  const TRect r = MaskRect(Picture, Mask, Rect);
  if (r.IsEmpty()) return true;
  return ParallelRows(
      r.Height(), int64_t(r.Width()) * 3,
      [&](int32_t first, int32_t end) {
        for (int32_t i = first; i < end; ++i) {
          const int32_t y = r.Top + i;
          Boxes.FilterRow(Picture.PictureRow(y), Mask.Row(y), r.Left, r.Right,
                          y + 1 < r.Bottom ? Picture.PictureRow(y + 1) : nullptr);
        }
      },
      Progress);
}
