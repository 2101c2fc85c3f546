#include "shell/PreviewImage.h"

#include <QFile>
#include <QFileInfo>

#include "core/PictureFile.h"
#include "document/PixelReadout.h"
#include "platform/DibLayout.h"
#include "shell/ImageFileTypes.h"

namespace {

// The colour of a pixel; indices beyond the colour table are black. The
// read-out of the document window knows 4, 8 and 24 bits; scanned line art
// comes with 1 bit.
QRgb PixelColour(const TDIBImage& picture, int32_t x, int32_t y) {
  if (picture.BitCount() == 1) {
    const uint32_t index = (picture.PictureRow(y)[x / 8] >> (7 - x % 8)) & 1;
    if (index >= DibColourEntries(picture.Header())) return qRgb(0, 0, 0);
    const RGBQUAD& entry = picture.Info->bmiColors[index];
    return qRgb(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
  }
  const TPixelColour colour = ReadDibPixel(picture, x, y).value_or(TPixelColour{});
  return qRgb(colour.R, colour.G, colour.B);
}

QSize FittedSize(QSize picture, QSize box) {
  if (picture.width() <= box.width() && picture.height() <= box.height()) return picture;
  return picture.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

}  // namespace

QImage ScaledPreview(const TDIBImage& picture, QSize box) {
  const uint32_t bits = picture.BitCount();
  if (picture.IsEmpty() || picture.Width() <= 0 || picture.Height() <= 0 || box.isEmpty() ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24))
    return {};
  const QSize source(picture.Width(), picture.Height());
  const QSize target = FittedSize(source, box);
  // Point samples at twice the final size, then one smooth step down: only
  // a few hundred thousand pixels are ever read, however large the picture.
  const QSize sampled = (target * 2).boundedTo(source);
  QImage image(sampled, QImage::Format_RGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < sampled.height(); ++y) {
    const int32_t sy = int32_t(int64_t(y) * source.height() / sampled.height());
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < sampled.width(); ++x)
      out[x] = PixelColour(picture, int32_t(int64_t(x) * source.width() / sampled.width()), sy);
  }
  return sampled == target ? image : image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage LoadPreview(const QString& path, QSize box, const std::atomic<bool>& stop) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kMaxPreviewFileBytes) return {};
  const std::string name = QFile::encodeName(path).toStdString();
  if (!IsImageFileName(name)) return {};
  auto keepGoing = [](int32_t, int32_t, void* context) -> int32_t {
    return static_cast<const std::atomic<bool>*>(context)->load() ? -1 : 0;
  };
  // Upright, as the picture will open.
  TOpenedPicture picture;
  if (OpenPictureFile(name, keepGoing, const_cast<std::atomic<bool>*>(&stop), picture) != 0) return {};
  if (stop.load()) return {};
  return ScaledPreview(*picture.Image, box);
}
