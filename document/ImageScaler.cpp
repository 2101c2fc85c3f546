#include "document/ImageScaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/PixelReadout.h"
#include "document/ZoomMath.h"

namespace {

inline uint32_t Rgb32(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// Rows of 24-bit pictures: the column table gives the byte offset of the
// source pixel of every output column.
void ScaleRow24(const uint8_t* source, const std::vector<uint32_t>& columns, uint32_t* out) {
  for (size_t i = 0; i < columns.size(); ++i) {
    const uint8_t* p = source + columns[i];
    out[i] = Rgb32(p[2], p[1], p[0]);
  }
}

// Other depths are never documents; they are drawn correctly, if slowly.
void ScaleRowAnyDepth(const TDIBImage& picture, int32_t y, const std::vector<int32_t>& xs, uint32_t* out) {
  for (size_t i = 0; i < xs.size(); ++i) {
    const auto c = ReadDibPixel(picture, xs[i], y);
    out[i] = c ? Rgb32(c->R, c->G, c->B) : Rgb32(0, 0, 0);
  }
}

}  // namespace

QImage ScaleVisiblePart(const TDIBImage& picture, int32_t zoom, const QRect& part) {
  if (picture.IsEmpty() || part.isEmpty()) return {};
  QImage out(part.size(), QImage::Format_RGB32);
  if (out.isNull()) return out;
  const TZoomView view{NormalizeZoom(zoom), 0, 0};
  const int32_t width = part.width();
  const bool is24 = picture.BitCount() == 24;
  std::vector<int32_t> xs(static_cast<size_t>(width));
  std::vector<uint32_t> columns(static_cast<size_t>(width));
  for (int32_t i = 0; i < width; ++i) {
    xs[size_t(i)] = std::clamp(view.ToImage(part.left() + i), 0, picture.Width() - 1);
    columns[size_t(i)] = uint32_t(xs[size_t(i)]) * 3;
  }
  int32_t previous = -1;
  for (int32_t row = 0; row < part.height(); ++row) {
    const int32_t y = std::clamp(view.ToImage(part.top() + row), 0, picture.Height() - 1);
    auto* line = reinterpret_cast<uint32_t*>(out.scanLine(row));
    if (y == previous) {
      // Magnified rows repeat the row above.
      std::memcpy(line, out.constScanLine(row - 1), size_t(width) * 4);
      continue;
    }
    if (is24)
      ScaleRow24(picture.PictureRow(y), columns, line);
    else
      ScaleRowAnyDepth(picture, y, xs, line);
    previous = y;
  }
  return out;
}
