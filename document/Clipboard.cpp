/*
 * Carries pictures between the program's own bitmaps and the system clipboard. Copying packs a
 * bitmap as the bytes of a BMP file and adds a Qt image for 24-bit pictures. Reading tries BMP
 * bytes first, then the image Qt offers, then other image formats, and ends in a 24-bit bitmap, an
 * error code or, without any picture, an empty result. The MIME data functions do this work
 * without touching the clipboard; the clipboard functions add the access to it and, for copying
 * and reading, the wait cursor.
 */
#include "document/Clipboard.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <cstring>
#include <new>

#include "core/TrueColor.h"
#include "imaging/ImagingLimits.h"
#include "localization/LanguageText.h"
#include "platform/ClipboardDib.h"

using namespace platform;

namespace {

const QString kBmpMime = QStringLiteral("image/bmp");

// The names other programs give BMP bytes on the clipboard; all of them are
// read by our own reader, never by a decoder that would leave the rows a
// short bitmap lacks as they were in memory.
bool IsBmpMime(const QString& format) {
  static const QStringList kNames = {kBmpMime, QStringLiteral("image/x-bmp"),
                                     QStringLiteral("image/x-ms-bmp"), QStringLiteral("image/x-win-bitmap")};
  return kNames.contains(format, Qt::CaseInsensitive);
}

// The hourglass for as long as the clipboard work takes.
class TWaitCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs one restore; the destructor gives it
  // on every return path.
  TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

bool BmpFileBytes(const TDIBImage& picture, QByteArray& bytes) {
  const auto fileHeader = BmpFileHeaderFor(picture.HeaderSize(), picture.ImageSize());
  if (!fileHeader) return false;
  try {
    // The full size is set first, so the three copies below fill the bytes without a gap: file
    // header, info header, pixels.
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
  // Row by row, since both sides may pad their rows; only the width times three pixel bytes are
  // copied.
  for (int32_t y = 0; y < picture.Height(); ++y)
    std::memcpy(image.scanLine(y), picture.PictureRow(y), size_t(picture.Width()) * 3);
  return image;
}

TClipboardPicture FromStandardImage(const QImage& source) {
  TClipboardPicture result;
  if (source.isNull()) {
    result.Error = ceDamaged;
    return result;
  }
  // Checked before any conversion, so an oversized picture costs no second large buffer.
  if (!imaging::PictureSizeAllowed(uint64_t(source.width()), uint64_t(source.height()))) {
    result.Error = ceTooLarge;
    return result;
  }
  QImage image;
  if (source.hasAlphaChannel()) {
    image = QImage(source.size(), QImage::Format_BGR888);
    if (!image.isNull()) {
      // Transparent parts come out white; a plain conversion could drop the alpha and show the
      // colours stored beneath.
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
    // Fills the row's padding with zeros: 5 pixels take 15 bytes, a DIB row is a multiple of four,
    // so one byte is cleared.
    std::memset(row + bytes, 0, picture->RowSize() - bytes);
  }
  picture->ComputeLimits();
  result.Image = std::move(picture);
  return result;
}

}  // namespace

// Null is returned exactly when `error` is not ceNone; an empty picture counts as ceNoMemory too.
std::unique_ptr<QMimeData> PictureMimeData(const TDIBImage& picture, TClipboardError& error) {
  error = ceNone;
  QByteArray bytes;
  if (picture.IsEmpty() || !BmpFileBytes(picture, bytes)) {
    error = ceNoMemory;
    return nullptr;
  }
  auto data = std::make_unique<QMimeData>();
  data->setData(kBmpMime, bytes);
  // StandardImage copies three bytes per pixel, so other depths go out as BMP bytes only.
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
  // The data is complete before the clipboard is touched, so a failure here leaves its old
  // contents.
  if (!data) return error;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return ceBusy;
  clipboard->setMimeData(data.release());  // the clipboard owns it now
  return ceNone;
}

QString ClipboardErrorText(const TTextSource& texts, TClipboardError error) {
  switch (error) {
    case ceNone:
      return {};
    case ceTooLarge:
      return LanguageText(texts, ioTooLarge);
    case ceDamaged:
      return LanguageText(texts, ioClipboardDamaged);
    default:
      // The other codes serve directly as text numbers, so their values must stay equal to those
      // in TCommonText.
      return LanguageText(texts, TCommonText(error));
  }
}

namespace {

bool HasImageFormat(const QMimeData& data) {
  for (const QString& format : data.formats())
    if (format.startsWith(QStringLiteral("image/"), Qt::CaseInsensitive)) return true;
  return false;
}

// A picture in another format that a broken bitmap came with, decoded from
// its own bytes; a null image when there is none.
QImage OtherThanBmp(const QMimeData& data) {
  // The first format that decodes wins, in the order the data lists them.
  for (const QString& format : data.formats()) {
    if (!format.startsWith(QStringLiteral("image/"), Qt::CaseInsensitive) || IsBmpMime(format)) continue;
    const QImage image = QImage::fromData(data.data(format));
    if (!image.isNull()) return image;
  }
  return {};
}

// Only an invalid bitmap falls back to another format in `data`; the other failures are reported
// at once.
TClipboardPicture FromBmpBytes(const QByteArray& bytes, const QMimeData& data) {
  TClipboardPicture result;
  TBmpReadResult read =
      BmpFileToDib(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
  switch (read.Status) {
    case TBmpReadStatus::Ok: {
      // The same limits as for picture files: no larger document is made.
      if (!imaging::PictureSizeAllowed(uint64_t(read.Header.biWidth), uint64_t(read.Header.biHeight))) {
        result.Error = ceTooLarge;
        return result;
      }
      auto image = std::make_unique<TDIBImage>();
      // release() gives up the reader's hold on the memory and hands it to the image.
      image->AttachGlobal(read.Dib.release());
      // Gray and palette bitmaps become 24-bit documents, as files do.
      if (const TExpandResult expanded = ExpandToTrueColor(*image); expanded != TExpandResult::Done) {
        result.Error = expanded == TExpandResult::NoMemory ? ceNoMemory : ceNot24Bit;
        return result;
      }
      result.Image = std::move(image);
      result.Image->ComputeLimits();
      return result;
    }
    case TBmpReadStatus::Unsupported:
    case TBmpReadStatus::Truncated:
      result.Error = ceNot24Bit;
      return result;
    case TBmpReadStatus::NoMemory:
      result.Error = ceNoMemory;
      return result;
    case TBmpReadStatus::TooLarge:
      result.Error = ceTooLarge;
      return result;
    case TBmpReadStatus::Invalid:
      break;
  }
  // A broken bitmap: a picture in another format may still be good.
  const QImage other = OtherThanBmp(data);
  if (other.isNull()) {
    result.Error = ceDamaged;
    return result;
  }
  return FromStandardImage(other);
}

}  // namespace

TClipboardPicture PictureFromMimeData(const QMimeData& data) {
  // The first BMP name decides, and comes before hasImage so that our own reader gets the bytes
  // rather than Qt's decoder.
  for (const QString& format : data.formats())
    if (IsBmpMime(format)) return FromBmpBytes(data.data(format), data);
  if (data.hasImage()) return FromStandardImage(qvariant_cast<QImage>(data.imageData()));
  // Image bytes that no conversion turned into an image yet.
  if (HasImageFormat(data)) return FromStandardImage(OtherThanBmp(data));
  return {};
}

TClipboardPicture ReadDibFromClipboard() {
  TWaitCursor wait;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return {nullptr, ceBusy};
  // The clipboard keeps ownership of this object, so it must not be deleted here.
  const QMimeData* data = clipboard->mimeData();
  if (!data) return {};
  return PictureFromMimeData(*data);
}

// Looks at the offered formats without decoding, so a true answer can still be followed by a read
// error; null data gives false.
bool MimeDataHasPicture(const QMimeData* data) { return data && (data->hasImage() || HasImageFormat(*data)); }

bool ClipboardHasPicture() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard && MimeDataHasPicture(clipboard->mimeData());
}
