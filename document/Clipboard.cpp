#include "document/Clipboard.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <cstring>
#include <new>

#include "imaging/ImagingLimits.h"
#include "platform/ClipboardDib.h"

using namespace platform;

namespace {

const QString kBmpMime = QStringLiteral("image/bmp");

// The hourglass for as long as the clipboard work takes.
class TWaitCursor {
 public:
  TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

bool BmpFileBytes(const TDIBImage& picture, QByteArray& bytes) {
  const auto fileHeader = BmpFileHeaderFor(picture.HeaderSize(), picture.ImageSize());
  if (!fileHeader) return false;
  try {
    bytes.resize(qsizetype(fileHeader->size() + picture.HeaderSize() + picture.ImageSize()));
  } catch (const std::bad_alloc&) {
    return false;
  }
  char* out = bytes.data();
  std::memcpy(out, fileHeader->data(), fileHeader->size());
  std::memcpy(out + fileHeader->size(), picture.Info, picture.HeaderSize());
  std::memcpy(out + fileHeader->size() + picture.HeaderSize(), picture.Bits, picture.ImageSize());
  return true;
}

// Rows top-down in blue, green, red order, as Format_BGR888 keeps them.
QImage StandardImage(const TDIBImage& picture) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_BGR888);
  if (image.isNull()) return image;
  for (int32_t y = 0; y < picture.Height(); ++y)
    std::memcpy(image.scanLine(y), picture.PictureRow(y), size_t(picture.Width()) * 3);
  return image;
}

TClipboardPicture FromStandardImage(const QImage& source) {
  TClipboardPicture result;
  if (source.isNull()) return result;
  if (!imaging::PictureSizeAllowed(uint64_t(source.width()), uint64_t(source.height()))) {
    result.Error = ceNoMemory;
    return result;
  }
  QImage image;
  if (source.hasAlphaChannel()) {
    image = QImage(source.size(), QImage::Format_BGR888);
    if (!image.isNull()) {
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.drawImage(0, 0, source);
    }
  } else {
    image = source.convertToFormat(QImage::Format_BGR888);
  }
  auto picture = std::make_unique<TDIBImage>();
  if (image.isNull() || !picture->CreateFromHeader(MakeHeader24(image.width(), image.height()))) {
    result.Error = ceNoMemory;
    return result;
  }
  const size_t bytes = size_t(image.width()) * 3;
  for (int32_t y = 0; y < image.height(); ++y) {
    uint8_t* row = picture->PictureRow(y);
    std::memcpy(row, image.constScanLine(y), bytes);
    std::memset(row + bytes, 0, picture->RowSize() - bytes);
  }
  picture->ComputeLimits();
  result.Image = std::move(picture);
  return result;
}

}  // namespace

std::unique_ptr<QMimeData> PictureMimeData(const TDIBImage& picture, TClipboardError& error) {
  error = ceNone;
  QByteArray bytes;
  if (picture.IsEmpty() || !BmpFileBytes(picture, bytes)) {
    error = ceNoMemory;
    return nullptr;
  }
  auto data = std::make_unique<QMimeData>();
  data->setData(kBmpMime, bytes);
  if (picture.BitCount() == 24) {
    const QImage image = StandardImage(picture);
    if (image.isNull()) {
      error = ceNoMemory;
      return nullptr;
    }
    data->setImageData(image);
  }
  return data;
}

TClipboardError CopyToClipboard(const TDIBImage& picture) {
  TWaitCursor wait;
  TClipboardError error;
  std::unique_ptr<QMimeData> data = PictureMimeData(picture, error);
  if (!data) return error;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return ceBusy;
  clipboard->setMimeData(data.release());  // the clipboard owns it now
  return ceNone;
}

TClipboardPicture PictureFromMimeData(const QMimeData& data) {
  TClipboardPicture result;
  if (data.hasFormat(kBmpMime)) {
    const QByteArray bytes = data.data(kBmpMime);
    TBmpReadResult read =
        BmpFileToDib(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    switch (read.Status) {
      case TBmpReadStatus::Ok:
        if (read.Header.biBitCount != 24) {
          result.Error = ceNot24Bit;
          return result;
        }
        // The same limits as for picture files: no larger document is made.
        if (!imaging::PictureSizeAllowed(uint64_t(read.Header.biWidth), uint64_t(read.Header.biHeight))) {
          result.Error = ceNoMemory;
          return result;
        }
        result.Image = std::make_unique<TDIBImage>();
        result.Image->AttachGlobal(read.Dib.release());
        result.Image->ComputeLimits();
        return result;
      case TBmpReadStatus::Unsupported:
        result.Error = ceNot24Bit;
        return result;
      case TBmpReadStatus::NoMemory:
        result.Error = ceNoMemory;
        return result;
      case TBmpReadStatus::Invalid:
      case TBmpReadStatus::TooLarge:
        // A broken bitmap: the standard image, if any, may still be good.
        if (!data.hasImage()) {
          result.Error = read.Status == TBmpReadStatus::TooLarge ? ceNoMemory : ceNot24Bit;
          return result;
        }
        break;
    }
  }
  if (data.hasImage()) return FromStandardImage(qvariant_cast<QImage>(data.imageData()));
  return result;
}

TClipboardPicture ReadDibFromClipboard() {
  TWaitCursor wait;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return {nullptr, ceBusy};
  const QMimeData* data = clipboard->mimeData();
  if (!data) return {};
  return PictureFromMimeData(*data);
}

bool MimeDataHasPicture(const QMimeData* data) {
  return data && (data->hasFormat(kBmpMime) || data->hasImage());
}

bool ClipboardHasPicture() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard && MimeDataHasPicture(clipboard->mimeData());
}
