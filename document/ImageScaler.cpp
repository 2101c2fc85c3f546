/*
 * Scales by picking one source pixel for each output pixel. ScaleVisiblePart turns a zoomed
 * rectangle into one source column per output column and one source row per output row;
 * SamplePixels takes those tables, or a caller's own, and fills the image row by row. Only
 * ScaleVisiblePart clamps, so other callers of SamplePixels must pass indexes inside the picture.
 */
#include "document/ImageScaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/PixelReadout.h"
#include "document/ZoomMath.h"

namespace {

// Format_RGB32 expects the top byte to be 0xFF.
inline uint32_t Rgb32(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// Rows of 24-bit pictures: the column table gives the byte offset of the
// source pixel of every output column.
void ScaleRow24(const uint8_t* source, const std::vector<uint32_t>& columns, uint32_t* out) {
  for (size_t i = 0; i < columns.size(); ++i) {
    const uint8_t* p = source + columns[i];
    // The bytes lie blue, green, red.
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
  const TZoomView view{NormalizeZoom(zoom), 0, 0};
  std::vector<int32_t> xs(size_t(part.width()));
  std::vector<int32_t> ys(size_t(part.height()));
  // Clamping keeps a part that reaches past the zoomed picture on its edge pixels instead of
  // reading outside.
  for (int32_t i = 0; i < part.width(); ++i)
    xs[size_t(i)] = std::clamp(view.ToImage(part.left() + i), 0, picture.Width() - 1);
  for (int32_t i = 0; i < part.height(); ++i)
    ys[size_t(i)] = std::clamp(view.ToImage(part.top() + i), 0, picture.Height() - 1);
  return SamplePixels(picture, xs, ys);
}

QImage SamplePixels(const TDIBImage& picture, const std::vector<int32_t>& xs,
                    const std::vector<int32_t>& ys) {
  if (picture.IsEmpty() || xs.empty() || ys.empty()) return {};
  QImage out(int(xs.size()), int(ys.size()), QImage::Format_RGB32);
  if (out.isNull()) return out;
  const bool is24 = picture.BitCount() == 24;
  std::vector<uint32_t> columns(xs.size());
  // Three bytes per pixel, so column 5 starts at byte 15; only the 24-bit path uses the table.
  for (size_t i = 0; i < xs.size(); ++i) columns[i] = uint32_t(xs[i]) * 3;
  for (size_t row = 0; row < ys.size(); ++row) {
    auto* line = reinterpret_cast<uint32_t*>(out.scanLine(int(row)));
    // At 3:1 the rows run 0, 0, 0, 1 and so on, so two of three are copied.
    if (row > 0 && ys[row] == ys[row - 1]) {
      // Magnified rows repeat the row above.
      std::memcpy(line, out.constScanLine(int(row) - 1), xs.size() * 4);
      continue;
    }
    if (is24)
      ScaleRow24(picture.PictureRow(ys[row]), columns, line);
    else
      ScaleRowAnyDepth(picture, ys[row], xs, line);
  }
  return out;
}
