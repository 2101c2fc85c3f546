// The rectangle a pixel routine works on: the given one put in order, or the
// whole picture when none is given. It is also cut to the picture, so that a
// rectangle from outside (a mark of another picture, a stale selection) can
// never address bytes beyond the rows.
#pragma once

#include <algorithm>
#include <optional>

#include "core/DIBImage.h"

// The same for any width x height area (a mask of the picture's size).
inline TRect PictureRect(std::optional<TRect> rect, int32_t width, int32_t height) {
  TRect r = rect ? rect->Normalized() : TRect{0, 0, width, height};
  r.Left = std::clamp(r.Left, 0, width);
  r.Right = std::clamp(r.Right, 0, width);
  r.Top = std::clamp(r.Top, 0, height);
  r.Bottom = std::clamp(r.Bottom, 0, height);
  return r;
}

inline TRect PictureRect(const TDIBImage& picture, std::optional<TRect> rect) {
  return PictureRect(rect, picture.Width(), picture.Height());
}
