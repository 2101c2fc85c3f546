/*
 * Removes the pixels outside every colour box from a mask, row by row through ParallelRows. The
 * overload with a box list wraps it in a TBoxMembership and calls the other one, which does the
 * work.
 */
#include "engine/LayerMask.h"

#include <algorithm>

#include "core/PictureRect.h"
#include "engine/RowPool.h"

namespace {

// Only the right and bottom edges are clipped, so a mask that ends at or before r.Left gives an
// empty rectangle.
TRect MaskRect(const TDIBImage& picture, const TMatrix& mask, std::optional<TRect> rect) {
  TRect r = PictureRect(picture, rect);
  r.Right = std::min(r.Right, mask.Width);
  r.Bottom = std::min(r.Bottom, mask.Height);
  return r;
}

}  // namespace

bool BuildLayerMask(const TDIBImage& Picture, const TBoxList& Boxes, TMatrix& Mask, std::optional<TRect> Rect,
                    const TProgressFunc& Progress) {
  const TRect r = MaskRect(Picture, Mask, Rect);
  // Widened before multiplying: 70000 x 70000 is 4,900,000,000, beyond 32 bits.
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
          // The last row of the rectangle gets no row below it.
          Boxes.FilterRow(Picture.PictureRow(y), Mask.Row(y), r.Left, r.Right,
                          y + 1 < r.Bottom ? Picture.PictureRow(y + 1) : nullptr);
        }
      },
      Progress);
}
