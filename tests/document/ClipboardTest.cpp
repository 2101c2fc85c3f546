// Pictures to and from the clipboard, as this program and others put them there.
#include "document/Clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>

#include "platform/ClipboardDib.h"
#include "tests/document/DocumentHost.h"
#include "tests/support/Pictures.h"

namespace {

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
  image.setPixel(1, 1, qRgba(0, 0, 0, 0));  // transparent
  QMimeData data;
  data.setImageData(image);
  TClipboardPicture pasted = PictureFromMimeData(data);
  ASSERT_TRUE(pasted.Image);
  EXPECT_EQ(pasted.Image->BitCount(), 24u);
  EXPECT_EQ(PixelAt(*pasted.Image, 0, 0), MakeTriple(30, 20, 10));
  EXPECT_EQ(PixelAt(*pasted.Image, 1, 1), MakeTriple(255, 255, 255));
  EXPECT_TRUE(MimeDataHasPicture(&data));
}

TEST(Clipboard, BitmapsThatAreNotTwentyFourBitAreRefused) {
  TDIBImage deep;
  BITMAPINFOHEADER header = MakeHeader24(4, 4);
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
  EXPECT_EQ(PictureFromMimeData(data).Error, ceNoMemory);
  QMimeData image;
  image.setImageData(QImage(70000, 1, QImage::Format_RGB32));
  EXPECT_EQ(PictureFromMimeData(image).Error, ceNoMemory);
}

TEST(Clipboard, ABrokenBitmapFallsBackToTheStandardImageOrIsRefused) {
  QMimeData data;
  data.setData("image/bmp", QByteArray("BM this is no bitmap"));
  EXPECT_EQ(PictureFromMimeData(data).Error, ceNot24Bit);
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(qRgb(1, 2, 3));
  data.setImageData(image);
  TClipboardPicture pasted = PictureFromMimeData(data);
  ASSERT_TRUE(pasted.Image);
  EXPECT_EQ(PixelAt(*pasted.Image, 1, 1), MakeTriple(3, 2, 1));
}

TEST(Clipboard, NothingOnTheClipboardIsNoPictureAndNoError) {
  QMimeData text;
  text.setText("hello");
  const TClipboardPicture pasted = PictureFromMimeData(text);
  EXPECT_FALSE(pasted.Image);
  EXPECT_EQ(pasted.Error, ceNone);
  EXPECT_FALSE(MimeDataHasPicture(&text));
  EXPECT_FALSE(MimeDataHasPicture(nullptr));
}

TEST(Clipboard, TheContextMenuCopyReportsErrorsThroughTheWindow) {
  TDocumentHost host;
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(8, 8));
  EXPECT_EQ(window->CopyToClipboard(), 0);
  window->ContextMenu().mnCopyImage->trigger();
  const TClipboardPicture pasted = ReadDibFromClipboard();
  ASSERT_TRUE(pasted.Image);
  EXPECT_TRUE(SamePixels(*pasted.Image, window->Image()));
}

}  // namespace
