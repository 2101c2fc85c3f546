// The rectangle a pixel routine works on: the given one put in order, or the
// whole picture when none is given. It is also cut to the picture, so that a
// rectangle from outside (a mark of another picture, a stale selection) can
// never address bytes beyond the rows.
#pragma once

#include <algorithm>
#include <optional>

#include "core/DIBImage.h"

inline TRect PictureRect(const TDIBImage& picture, std::optional<TRect> rect) {
  const int32_t width = picture.Width();
  const int32_t height = picture.Height();
  TRect r = rect ? rect->Normalized() : TRect{0, 0, width, height};
  r.Left = std::clamp(r.Left, 0, width);
  r.Right = std::clamp(r.Right, 0, width);
  r.Top = std::clamp(r.Top, 0, height);
  r.Bottom = std::clamp(r.Bottom, 0, height);
  return r;
}
