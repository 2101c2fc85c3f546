#include "panorama/PanoramaThumbnail.h"

#include <QPainter>
#include <algorithm>
#include <vector>

#include "document/ImageScaler.h"

namespace {

// Every `count`-th pixel along a side of `length`, spread evenly.
std::vector<int32_t> EvenlySpread(int32_t length, int32_t count) {
  std::vector<int32_t> at(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) at[size_t(i)] = int32_t((int64_t(2 * i + 1) * length) / (2 * count));
  return at;
}

}  // namespace

QPixmap PanoramaThumbnail(const TDIBImage& picture) {
  constexpr int kSize = kPanoramaThumbnailSize;
  QPixmap thumbnail(kSize, kSize);
  thumbnail.fill(Qt::white);
  const int32_t w = picture.Width(), h = picture.Height();
  if (w <= 0 || h <= 0) return thumbnail;
  const int tw = w >= h ? kSize : std::max(1, int(int64_t(kSize) * w / h));
  const int th = w >= h ? std::max(1, int(int64_t(kSize) * h / w)) : kSize;
  // Sampled at four times the size and then smoothed: a thumbnail without
  // the sparkle of plain sampling, at the cost of reading a few pixels.
  const int32_t sw = std::min(w, int32_t(4 * tw)), sh = std::min(h, int32_t(4 * th));
  const QImage sample = SamplePixels(picture, EvenlySpread(w, sw), EvenlySpread(h, sh));
  if (sample.isNull()) return thumbnail;
  QPainter painter(&thumbnail);
  painter.drawImage(QPoint((kSize - tw) / 2, (kSize - th) / 2),
                    sample.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return thumbnail;
}
