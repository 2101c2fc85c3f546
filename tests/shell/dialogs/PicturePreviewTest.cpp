#include <gtest/gtest.h>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "shell/PicturePreview.h"
#include "shell/PreviewImage.h"
#include "tests/support/Pictures.h"

namespace {

constexpr RGBTRIPLE kRed{0, 0, 255};
constexpr RGBTRIPLE kBlue{255, 0, 0};

// Left half red, right half blue.
std::unique_ptr<TDIBImage> TwoHalves(int32_t width, int32_t height) {
  return MakePicture(width, height, [width](int32_t x, int32_t) { return x < width / 2 ? kRed : kBlue; });
}

// A palette picture of `bits` whose index of pixel x is x % 2 (entry 0 green, entry 1 yellow).
std::unique_ptr<TDIBImage> PalettePicture(uint16_t bits, int32_t width, int32_t height) {
  BITMAPINFOHEADER header = MakeHeader24(width, height);
  header.biBitCount = bits;
  auto picture = std::make_unique<TDIBImage>();
  if (!picture->CreateFromHeader(header)) return nullptr;
  std::memset(picture->Info->bmiColors, 0, 4 * DibColourEntries(header));
  picture->Info->bmiColors[0] = {0, 200, 0, 0};
  picture->Info->bmiColors[1] = {0, 255, 255, 0};
  std::memset(picture->Bits, 0, picture->ImageSize());
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 1; x < width; x += 2) {
      uint8_t* row = picture->PictureRow(y);
      if (bits == 8) row[x] = 1;
      if (bits == 4) row[x / 2] |= 0x01;
      if (bits == 1) row[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
  return picture;
}

TEST(ScaledPreview, FitsTheBoxKeepingAspectAndColours) {
  const QImage preview = ScaledPreview(*TwoHalves(1000, 500), {192, 192});
  ASSERT_EQ(preview.size(), QSize(192, 96));
  EXPECT_EQ(preview.pixelColor(10, 48), QColor(255, 0, 0));
  EXPECT_EQ(preview.pixelColor(181, 48), QColor(0, 0, 255));
  // Small pictures are not blown up.
  EXPECT_EQ(ScaledPreview(*TwoHalves(10, 5), {192, 192}).size(), QSize(10, 5));
  // A thin picture keeps at least one pixel of height.
  EXPECT_EQ(ScaledPreview(*TwoHalves(5000, 2), {192, 192}).size(), QSize(192, 1));
}

TEST(ScaledPreview, PalettePicturesShowTheirTable) {
  for (const uint16_t bits : {1, 4, 8}) {
    const QImage preview = ScaledPreview(*PalettePicture(bits, 16, 4), {192, 192});
    ASSERT_EQ(preview.size(), QSize(16, 4)) << bits;
    EXPECT_EQ(preview.pixelColor(0, 0), QColor(0, 200, 0)) << bits;
    EXPECT_EQ(preview.pixelColor(1, 3), QColor(255, 255, 0)) << bits;
  }
  BITMAPINFOHEADER header = MakeHeader24(4, 4);
  header.biBitCount = 16;
  TDIBImage other;
  ASSERT_TRUE(other.CreateFromHeader(header));
  EXPECT_TRUE(ScaledPreview(other, {192, 192}).isNull());
  EXPECT_TRUE(ScaledPreview(TDIBImage(), {192, 192}).isNull());
}

class PicturePreviewTest : public ::testing::Test {
 protected:
  QString Write(const QString& name, const TDIBImage& picture) {
    const QString path = Folder.filePath(name);
    EXPECT_EQ(picture.SaveToFile(QFile::encodeName(path).toStdString(), nullptr, nullptr, {}), 0)
        << name.toStdString();
    return path;
  }
  QString WriteBytes(const QString& name, const QByteArray& bytes, qint64 size = -1) {
    const QString path = Folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    if (size >= 0) file.resize(size);
    return path;
  }
  // Shows the file and waits until the preview reports it.
  QImage Shown(TPicturePreview& preview, const QString& path) {
    QSignalSpy spy(&preview, &TPicturePreview::PictureShown);
    preview.ShowFile(path);
    EXPECT_TRUE(spy.wait(5000)) << path.toStdString();
    EXPECT_EQ(preview.File(), path);
    return preview.Picture();
  }

  QTemporaryDir Folder;
};

TEST_F(PicturePreviewTest, ShowsImageFilesAndNothingForOthers) {
  TPicturePreview preview;
  EXPECT_EQ(Shown(preview, Write("halves.bmp", *TwoHalves(400, 100))).size(), QSize(192, 48));
  EXPECT_EQ(Shown(preview, Write("halves.png", *TwoHalves(40, 10))).pixelColor(30, 5), QColor(0, 0, 255));
  EXPECT_FALSE(Shown(preview, Write("photo.jpg", *MakePhotoLikePicture(64, 48))).isNull());

  EXPECT_TRUE(Shown(preview, Folder.filePath("missing.bmp")).isNull());
  EXPECT_TRUE(Shown(preview, WriteBytes("text.bmp", "no picture in here")).isNull());
  EXPECT_TRUE(Shown(preview, WriteBytes("notes.txt", "BM")).isNull());
  // Too large to read for a preview: nothing is read at all.
  EXPECT_TRUE(Shown(preview, WriteBytes("huge.bmp", "BM", kMaxPreviewFileBytes + 1)).isNull());
  EXPECT_TRUE(Shown(preview, QString()).isNull());
}

TEST_F(PicturePreviewTest, OnlyTheLastSelectionIsShown) {
  const QString first = Write("first.bmp", *MakePhotoLikePicture(2500, 2000));
  const QString second = Write("second.bmp", *TwoHalves(20, 10));
  TPicturePreview preview;
  QSignalSpy spy(&preview, &TPicturePreview::PictureShown);
  // Running through the list: only where the selection stops is read.
  preview.ShowFile(first);
  preview.ShowFile(second);
  ASSERT_TRUE(spy.wait(5000));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), second);

  // A selection that moves on while a file is being read (or just after):
  // the older file never shows up after the newer one.
  spy.clear();
  preview.ShowFile(first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Reading(); }, 5000));
  preview.ShowFile(second);
  const auto secondShown = [&] {
    for (const QList<QVariant>& shown : spy)
      if (shown.at(0).toString() == second) return true;
    return false;
  };
  ASSERT_TRUE(QTest::qWaitFor(secondShown, 5000));
  ASSERT_FALSE(preview.Reading());
  EXPECT_EQ(spy.last().at(0).toString(), second);
  EXPECT_EQ(preview.Picture().size(), QSize(20, 10));
}

TEST_F(PicturePreviewTest, ClosingWhileReadingWaitsForNothing) {
  const QString large = Write("large.bmp", *MakePhotoLikePicture(2000, 1500));
  auto preview = std::make_unique<TPicturePreview>();
  int shown = 0;
  QObject receiver;
  QObject::connect(preview.get(), &TPicturePreview::PictureShown, &receiver, [&] { ++shown; });
  preview->ShowFile(large);
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview->Reading(); }, 5000));
  preview.reset();  // stops the read and joins the worker
  // The worker's report, posted or not, finds nobody.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, 0);
}

}  // namespace
