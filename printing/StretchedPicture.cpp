#include "printing/StretchedPicture.h"

#include <cstring>
#include <vector>

#include "core/RowGather.h"

namespace {
// The source pixel under the centre of target pixel `d` of `count`.
int32_t SourceIndex(int32_t d, int32_t count, int32_t sourceCount) {
  return int32_t((2 * int64_t(d) + 1) * sourceCount / (2 * int64_t(count)));
}
}  // namespace

QImage StretchedPicture(const TDIBImage& picture, int width, int height) {
  if (picture.IsEmpty() || picture.BitCount() != 24 || width <= 0 || height <= 0) return {};
  const int32_t sourceWidth = picture.Width();
  const int32_t sourceHeight = picture.Height();
  if (sourceWidth <= 0 || sourceHeight <= 0) return {};
  QImage out(width, height, QImage::Format_BGR888);
  if (out.isNull()) return out;
  std::vector<uint32_t> offsets(static_cast<size_t>(width));
  for (int32_t x = 0; x < width; ++x) offsets[size_t(x)] = 3 * uint32_t(SourceIndex(x, width, sourceWidth));
  // A 4-byte read at the last pixel of a row stays in the picture unless the
  // row is the last one in memory (the top row) and has no padding.
  const bool padded = picture.RowSize() > 3 * uint32_t(sourceWidth);
  int32_t previous = -1;
  for (int32_t y = 0; y < height; ++y) {
    const int32_t sourceY = SourceIndex(y, height, sourceHeight);
    uint8_t* line = out.scanLine(y);
    if (sourceY == previous)
      std::memcpy(line, out.constScanLine(y - 1), size_t(width) * 3);
    else
      GatherRow(picture.PictureRow(sourceY), line, offsets.data(), width, 3, padded || sourceY > 0);
    previous = sourceY;
  }
  return out;
}
