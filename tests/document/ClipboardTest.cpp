// Pictures to and from the clipboard, as this program and others put them there.
#include "document/Clipboard.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>

#include "platform/ClipboardDib.h"
#include "tests/document/DocumentHost.h"
#include "tests/support/Pictures.h"

namespace {

// Packs a picture as a BMP file for the tests to offer. The header part has to include the colour
// table, since the palette test gets its colours by no other way.
QByteArray BmpBytes(const TDIBImage& picture) {
  std::vector<uint8_t> file;
  EXPECT_TRUE(platform::DibToBmpFile(reinterpret_cast<const uint8_t*>(picture.Info), picture.HeaderSize(),
                                     picture.Bits, picture.ImageSize(), file));
  return QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
}

TEST(Clipboard, ACopiedPicturePastesBackTheSameAndOtherProgramsGetAnImage) {
  const auto picture = MakePhotoLikePicture(31, 17);
  ASSERT_EQ(CopyToClipboard(*picture), ceNone);
  EXPECT_TRUE(ClipboardHasPicture());
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data->hasFormat("image/bmp"));
  const QImage image = qvariant_cast<QImage>(data->imageData());
  ASSERT_EQ(image.size(), QSize(31, 17));
  // The right end of the top row. A row of 31 pixels has 93 bytes and is padded to 96, so a wrong
  // row length or rows in the wrong order would be likely to show here.
  const RGBTRIPLE corner = PixelAt(*picture, 30, 0);
  EXPECT_EQ(image.pixel(30, 0), qRgb(corner.rgbtRed, corner.rgbtGreen, corner.rgbtBlue));

  TClipboardPicture pasted = ReadDibFromClipboard();
  ASSERT_EQ(pasted.Error, ceNone);
  ASSERT_TRUE(pasted.Image);
  EXPECT_TRUE(SamePixels(*pasted.Image, *picture));
  EXPECT_EQ(pasted.Image->BitCount(), 24u);
}

TEST(Clipboard, AStandardImageAloneBecomesATwentyFourBitPictureOverWhite) {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(qRgba(10, 20, 30, 255));
  // With alpha 0 the black of this pixel must not come through; the white below shows instead.
  image.setPixel(1, 1, qRgba(0, 0, 0, 0));  // transparent
  QMimeData data;
  data.setImageData(image);
  TClipboardPicture pasted = PictureFromMimeData(data);
  ASSERT_TRUE(pasted.Image);
  EXPECT_EQ(pasted.Image->BitCount(), 24u);
  // Triples begin with blue, so red 10, green 20, blue 30 is written as 30, 20, 10.
  EXPECT_EQ(PixelAt(*pasted.Image, 0, 0), MakeTriple(30, 20, 10));
  EXPECT_EQ(PixelAt(*pasted.Image, 1, 1), MakeTriple(255, 255, 255));
  EXPECT_TRUE(MimeDataHasPicture(&data));
}

// Gray and palette bitmaps are pasted as 24-bit pictures of the same colours.
TEST(Clipboard, PaletteBitmapsArePastedAsTrueColour) {
  TDIBImage indexed;
  BITMAPINFOHEADER header = MakeHeader24(3, 2);
  header.biBitCount = 8;
  // Only two table entries are present, so the pixel bytes may be just 0 or 1.
  header.biClrUsed = 2;
  ASSERT_TRUE(indexed.CreateFromHeader(header));
  indexed.Info->bmiColors[0] = RGBQUAD{10, 20, 30, 0};
  indexed.Info->bmiColors[1] = RGBQUAD{200, 150, 100, 0};
  std::memset(indexed.Bits, 0, indexed.ImageSize());
  // Every other pixel keeps index 0, so pixel (2, 1) alone has the second colour. Both colours are
  // checked after the conversion.
  indexed.PictureRow(1)[2] = 1;
  QMimeData data;
  data.setData("image/bmp", BmpBytes(indexed));
  TClipboardPicture pasted = PictureFromMimeData(data);
  ASSERT_TRUE(pasted.Image);
  EXPECT_EQ(pasted.Image->BitCount(), 24u);
  EXPECT_EQ(PixelAt(*pasted.Image, 0, 0), (RGBTRIPLE{10, 20, 30}));
  EXPECT_EQ(PixelAt(*pasted.Image, 2, 1), (RGBTRIPLE{200, 150, 100}));
}

// Depths that cannot be expanded keep their message.
TEST(Clipboard, BitmapsThatCannotBeExpandedAreRefused) {
  TDIBImage deep;
  BITMAPINFOHEADER header = MakeHeader24(4, 4);
  // The bitmap is complete and undamaged; it is the depth of 32 bits that gets it refused, with
  // its own error and not ceDamaged.
  header.biBitCount = 32;
  ASSERT_TRUE(deep.CreateFromHeader(header));
  std::memset(deep.Bits, 0x55, deep.ImageSize());
  QMimeData data;
  data.setData("image/bmp", BmpBytes(deep));
  TClipboardPicture pasted = PictureFromMimeData(data);
  EXPECT_FALSE(pasted.Image);
  EXPECT_EQ(pasted.Error, ceNot24Bit);
}

TEST(Clipboard, PicturesBeyondTheFileLimitsAreRefused) {
  TDIBImage wide;  // one row of 70000 pixels: small, but wider than any picture file may be
  ASSERT_TRUE(wide.CreateFromHeader(MakeHeader24(70000, 1)));
  std::memset(wide.Bits, 0, wide.ImageSize());
  QMimeData data;
  data.setData("image/bmp", BmpBytes(wide));
  EXPECT_EQ(PictureFromMimeData(data).Error, ceTooLarge);
  QMimeData image;
  // The same width without BMP bytes, so the limit has to hold for the standard image as well.
  image.setImageData(QImage(70000, 1, QImage::Format_RGB32));
  EXPECT_EQ(PictureFromMimeData(image).Error, ceTooLarge);
}

QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  // The buffer writes straight into `bytes`, which is declared first and so outlives it.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST(Clipboard, BrokenDataFallsBackToAnotherFormatOrIsRefusedWithAMessage) {
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(qRgb(1, 2, 3));
  const auto picture = MakePhotoLikePicture(5, 4);
  // The 70 bytes are 14 + 40 of headers and 16 of pixels: one of the four rows, since 5 pixels
  // take 15 bytes padded to 16. The header is still readable, unlike that of the text "BM this is
  // no bitmap".
  const QByteArray cut = BmpBytes(*picture).left(70);
  // The cases fix the order of preference. Bytes without a readable bitmap header give way to a
  // PNG, but not to a standard image alone. A bitmap with a good header that is cut short ends the
  // search with ceNot24Bit, even beside a good PNG.
  const struct {
    const char* name;
    std::vector<std::pair<QString, QByteArray>> formats;
    bool standardImage;  // a converted image as Qt offers it beside them
    TClipboardError error;
  } cases[] = {
      {"NoBitmap", {{"image/bmp", "BM this is no bitmap"}}, false, ceDamaged},
      {"NoBitmapBesideAGoodPng",
       {{"image/bmp", "BM this is no bitmap"}, {"image/png", PngBytes(image)}},
       false,
       ceNone},
      // Qt would convert the bitmap itself for the standard image.
      {"NoBitmapBesideAStandardImage", {{"image/bmp", "BM this is no bitmap"}}, true, ceDamaged},
      {"BitmapCutShort", {{"image/bmp", cut}, {"image/png", PngBytes(image)}}, true, ceNot24Bit},
      {"BitmapCutShortUnderAnotherName", {{"image/x-MS-bmp", cut}}, true, ceNot24Bit},
      {"PngThatIsNone", {{"image/png", "\x89PNG but no more"}}, false, ceDamaged},
      {"StandardImageThatIsNone", {}, true, ceDamaged},
  };
  const TFakeTexts texts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QMimeData data;
    for (const auto& [format, bytes] : c.formats) data.setData(format, bytes);
    // A null QImage still makes the data claim an image, so the result is an error and not an
    // empty clipboard.
    if (c.standardImage)
      data.setImageData(std::string(c.name) == "StandardImageThatIsNone" ? QImage() : image);
    const TClipboardPicture pasted = PictureFromMimeData(data);
    EXPECT_EQ(pasted.Error, c.error);
    EXPECT_EQ(bool(pasted.Image), c.error == ceNone);
    if (pasted.Image) {
      // The fill was red 1, green 2, blue 3, and PNG is lossless, so the exact colour must come
      // back.
      EXPECT_EQ(PixelAt(*pasted.Image, 1, 1), MakeTriple(3, 2, 1));
    }
    if (c.error != ceNone) {
      EXPECT_FALSE(ClipboardErrorText(texts, c.error).isEmpty());
    }
  }
}

TEST(Clipboard, NoTruncationOfABitmapBecomesAPicture) {
  const QByteArray whole = BmpBytes(*MakePhotoLikePicture(7, 5));
  // The whole file has 14 + 40 + 5 * 24 = 174 bytes, so the lengths run from 0 to 173. At 0 the
  // format is offered without a single byte, and this too has to be an error.
  for (qsizetype size = 0; size < whole.size(); ++size) {
    const QByteArray cut = whole.left(size);
    QMimeData data;
    data.setData("image/bmp", cut);
    // What Qt's own decoder makes of the same bytes, as the platform offers it.
    data.setImageData(QImage::fromData(cut, "BMP"));
    const TClipboardPicture pasted = PictureFromMimeData(data);
    ASSERT_FALSE(pasted.Image) << size;
    EXPECT_NE(pasted.Error, ceNone) << size;
  }
}

TEST(Clipboard, NothingOnTheClipboardIsNoPictureAndNoError) {
  QMimeData text;
  text.setText("hello");
  const TClipboardPicture pasted = PictureFromMimeData(text);
  EXPECT_FALSE(pasted.Image);
  // No picture together with ceNone means that there was nothing to paste, so a caller has to look
  // at Image as well as at Error.
  EXPECT_EQ(pasted.Error, ceNone);
  EXPECT_FALSE(MimeDataHasPicture(&text));
  EXPECT_FALSE(MimeDataHasPicture(nullptr));
}

TEST(Clipboard, TheContextMenuCopyReportsErrorsThroughTheWindow) {
  TDocumentHost host;
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(8, 8));
  EXPECT_EQ(window->CopyToClipboard(), 0);
  window->ContextMenu().mnCopyImage->trigger();
  // Reads from the application's clipboard, which the tests share, so what one test copies stays
  // there until something replaces it.
  const TClipboardPicture pasted = ReadDibFromClipboard();
  ASSERT_TRUE(pasted.Image);
  EXPECT_TRUE(SamePixels(*pasted.Image, window->Image()));
}

}  // namespace
