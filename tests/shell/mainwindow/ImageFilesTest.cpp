// OpenImageFile and its messages, and pictures through the clipboard.
#include <QDir>
#include <QFile>
#include <QImage>

#include "document/Clipboard.h"
#include "shell/ClipboardCommands.h"
#include "shell/DocumentWindows.h"
#include "shell/ImageFiles.h"
#include "shell/StatusPanels.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"
#include "tests/support/IccProfiles.h"
#include "tests/support/PhotoMetadata.h"
#include "tests/support/Pictures.h"

#include <fstream>

namespace {

class TImageFilesTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    Texts.Set("Common", 0, "Untitled%d");
    Texts.Set("Common", 33, "missing %s");
  }
  // The boxes that opening `path` shows; `opened` tells the result.
  QStringList Open(const std::string& path, bool& opened) {
    return BoxesShownBy([&] { opened = Window->Files().OpenImageFile(path); });
  }
};

struct TRefusedFile {
  const char* Name;
  const char* Message;
};

TEST_F(TImageFilesTest, RefusedFilesGiveTheirMessageAndNoWindow) {
  const std::string folder = TestFolder() + "/";
  WriteFlatPicture(folder + "real.bmp", 4, 4, {0, 0, 0});
  QFile::copy(QString::fromStdString(folder + "real.bmp"), QString::fromStdString(folder + "real.jpeg"));
  QFile damaged(QString::fromStdString(folder + "damaged.png"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("\x89PNG\r\n\x1a\n this is no picture");
  damaged.close();
  QImage palette(6, 4, QImage::Format_Indexed8);
  palette.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  palette.fill(1);
  ASSERT_TRUE(palette.save(QString::fromStdString(folder + "palette.bmp"), "BMP"));

  const std::string missing = folder + "missing.bmp";
  const TRefusedFile table[] = {
      {"missing.bmp", nullptr},          // Common #33 with the name
      {"real.jpeg", "INPUT_OUTPUT#10"},  // only the five extensions
      {"palette.bmp", "Common#58"},      // read, but not 24 bits per pixel
  };
  for (const TRefusedFile& row : table) {
    SCOPED_TRACE(row.Name);
    bool opened = true;
    const QStringList boxes = Open(folder + row.Name, opened);
    EXPECT_FALSE(opened);
    const QString expected = row.Message ? row.Message : QString::fromStdString("missing " + missing);
    EXPECT_EQ(boxes, QStringList{expected});
  }
  bool opened = true;
  const QStringList boxes = Open(folder + "damaged.png", opened);
  EXPECT_FALSE(opened);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.front().startsWith("INPUT_OUTPUT#")) << boxes.front().toStdString();
  EXPECT_EQ(Window->Windows().Count(), 0);
}

TEST_F(TImageFilesTest, AnOpenedFileIsShownAsSavedUnderItsFullPath) {
  const std::string path = TestFolder() + "/CAPITALS.BMP";
  WriteFlatPicture(path, 12, 9, {200, 100, 50});
  const QString previous = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(TestFolder()));
  bool opened = false;
  EXPECT_TRUE(Open("CAPITALS.BMP", opened).isEmpty());
  QDir::setCurrent(previous);
  ASSERT_TRUE(opened);
  TfrmMDIChild* child = Window->Windows().Active();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Document().FileName,
            QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString());
  EXPECT_TRUE(child->Document().Saved);
  EXPECT_EQ(child->ImageWidth(), 12);
  EXPECT_EQ(PixelAt(child->Image(), 3, 3), (RGBTRIPLE{200, 100, 50}));
}

TEST_F(TImageFilesTest, APhotographOpensUprightWithItsMetadataAndADroppedBlockIsNoted) {
  // Stored 8 x 4 as the camera saw it, to be turned clockwise; the profile's
  // second chunk is missing.
  const std::string path = TestFolder() + "/portrait.jpg";
  auto stored = MakePhotoLikePicture(8, 4);
  ASSERT_EQ(stored->SaveToFile(path, nullptr, nullptr, TSaveOptions{}), 0);
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::vector<uint8_t> file =
      JpegWithSegments(jpeg, {ExifSegment(ExifBlock(6, 8, 4)), XmpSegment(kXmpPacket),
                              IccSegment(MakeIccProfile("Adobe RGB"), 1, 2)});
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

  bool opened = false;
  EXPECT_TRUE(Open(path, opened).isEmpty());  // no box: the picture opens
  ASSERT_TRUE(opened);
  TfrmMDIChild* child = Window->Windows().Active();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->ImageWidth(), 4);
  EXPECT_EQ(child->ImageHeight(), 8);
  EXPECT_FALSE(child->Document().Metadata.Empty());
  EXPECT_EQ(Window->Status().currentMessage(), "Metadata#0");
}

TEST_F(TImageFilesTest, CopyAndPasteMakeAnUntitledWindow) {
  TfrmMDIChild* source = OpenPicture("/pictures/source.bmp", 7, 5);
  SetPixel(source->Image(), 2, 1, {1, 2, 3});
  TClipboardCommands& clipboard = Window->Clipboard();
  clipboard.CopyImage();
  clipboard.PasteAsNewImage();
  ASSERT_EQ(Window->Windows().Count(), 2);
  TfrmMDIChild* pasted = Window->Windows().Windows().back();
  EXPECT_EQ(pasted->Document().FileName, "Untitled0");
  EXPECT_FALSE(pasted->Document().Saved);
  EXPECT_TRUE(SamePixels(pasted->Image(), source->Image()));
  EXPECT_TRUE(pasted->Document().Metadata.Empty());  // a picture from the clipboard has none
}

}  // namespace
