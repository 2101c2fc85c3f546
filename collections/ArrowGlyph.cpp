#include "collections/ArrowGlyph.h"

#include <QImage>
#include <algorithm>

namespace {

// The rest of the bitmap is transparent, so that the button's own face (also
// a flat button's hover face) shows around the triangle.
QImage BlankGlyph(int width, int height) {
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

void SetBlack(QImage& image, int x, int y) {
  if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) image.setPixel(x, y, qRgb(0, 0, 0));
}

}  // namespace

QPixmap HorizontalArrowGlyph(bool pointsLeft, int width, int height) {
  const int s = std::max(1, std::min(width / 2, (height / 2) / 2));
  QImage image = BlankGlyph(s + 2, 2 * s - 1);
  // Column step k (0 at the tip, s − 1 at the base) covers rows s−1−k .. s−1+k.
  for (int k = 0; k < s; ++k) {
    const int x = pointsLeft ? 1 + k : s - k;
    for (int y = s - 1 - k; y <= s - 1 + k; ++y) SetBlack(image, x, y);
  }
  return QPixmap::fromImage(image);
}

QPixmap VerticalArrowGlyph(bool pointsUp, int width, int height) {
  const int s = std::max(1, std::min(height / 2, (width / 2) / 2));
  QImage image = BlankGlyph(2 * s, s + 1);
  // Row step k (0 at the tip, s − 1 at the base) covers columns s−1−k .. s−1+k.
  for (int k = 0; k < s; ++k) {
    const int y = pointsUp ? k : s - 1 - k;
    for (int x = s - 1 - k; x <= s - 1 + k; ++x) SetBlack(image, x, y);
  }
  return QPixmap::fromImage(image);
}
