// OpenImageFile and its messages, and pictures through the clipboard.
#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdlib>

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
    // The %s takes the file's path, so the test can tell from the box which file was reported.
    Texts.Set("Common", 33, "missing %s");
  }
  // The boxes that opening `path` shows; `opened` tells the result.
  QStringList Open(const std::string& path, bool& opened) {
    // The lambda writes `opened` before BoxesShownBy returns, so the caller may read it as soon as
    // it has the list. Each box is answered with OK.
    return BoxesShownBy([&] { opened = Window->Files().OpenImageFile(path); });
  }
};

// A null Message stands for the text that is built at run time from the missing file's path.
struct TRefusedFile {
  const char* Name;
  const char* Message;
};

TEST_F(TImageFilesTest, RefusedFilesGiveTheirMessageAndNoWindow) {
  const std::string folder = TestFolder() + "/";
  WriteFlatPicture(folder + "real.bmp", 4, 4, {0, 0, 0});
  QFile damaged(QString::fromStdString(folder + "damaged.png"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // The eight bytes of the PNG signature come first and plain text follows, so the file looks like
  // a PNG only at its start.
  damaged.write("\x89PNG\r\n\x1a\n this is no picture");
  // Closing flushes the bytes to the disk before the file is opened as a picture.
  damaged.close();
  // The copy holds a valid bitmap, so its extension is the only reason to refuse it.
  QFile::copy(QString::fromStdString(folder + "real.bmp"), QString::fromStdString(folder + "real.gif"));

  const std::string missing = folder + "missing.bmp";
  const TRefusedFile table[] = {
      {"missing.bmp", nullptr},         // Common #33 with the name
      {"real.gif", "INPUT_OUTPUT#10"},  // none of the image extensions
  };
  for (const TRefusedFile& row : table) {
    SCOPED_TRACE(row.Name);
    // It starts as true so that the false expected below must come from the call.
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
  // Only the group of the message is checked, as the number depends on how the reader fails.
  EXPECT_TRUE(boxes.front().startsWith("INPUT_OUTPUT#")) << boxes.front().toStdString();
  // This covers all three refused files, since no window was opened before them.
  EXPECT_EQ(Window->Windows().Count(), 0);
}

TEST_F(TImageFilesTest, AnOpenedFileIsShownAsSavedUnderItsFullPath) {
  const std::string path = TestFolder() + "/CAPITALS.BMP";
  WriteFlatPicture(path, 12, 9, {200, 100, 50});
  const QString previous = QDir::currentPath();
  // The file is opened by its bare name, so the full path expected below can only come from the
  // program resolving it against the current folder.
  QDir::setCurrent(QString::fromStdString(TestFolder()));
  bool opened = false;
  EXPECT_TRUE(Open("CAPITALS.BMP", opened).isEmpty());
  // The folder belongs to the whole process, so it is put back before an ASSERT can leave the
  // test.
  QDir::setCurrent(previous);
  ASSERT_TRUE(opened);
  TfrmMDIChild* child = Window->Windows().Active();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Document().FileName,
            QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString());
  EXPECT_TRUE(child->Document().Saved);
  EXPECT_EQ(child->ImageWidth(), 12);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(PixelAt(child->Image(), 3, 3), (RGBTRIPLE{200, 100, 50}));
}

TEST_F(TImageFilesTest, APhotographOpensUprightWithItsMetadataAndADroppedBlockIsNoted) {
  // Stored 8 x 4 as the camera saw it, to be turned clockwise; the profile's
  // second chunk is missing.
  const std::string path = TestFolder() + "/portrait.jpg";
  auto stored = MakePhotoLikePicture(8, 4);
  // The picture is saved as a plain JPEG first, and its bytes are read back so that the metadata
  // segments can be put in.
  ASSERT_EQ(stored->SaveToFile(path, nullptr, nullptr, TSaveOptions{}), 0);
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Orientation 6 in the Exif block asks for a quarter turn clockwise. The profile is marked as
  // chunk 1 of 2 and no chunk 2 follows, which makes it the block to be dropped.
  const std::vector<uint8_t> file =
      JpegWithSegments(jpeg, {ExifSegment(ExifBlock(6, 8, 4)), XmpSegment(kXmpPacket),
                              IccSegment(MakeIccProfile("Adobe RGB"), 1, 2)});
  // The stream is a temporary, so it is closed at the end of this statement and the file is
  // complete before Open reads it.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

  bool opened = false;
  EXPECT_TRUE(Open(path, opened).isEmpty());  // no box: the picture opens
  ASSERT_TRUE(opened);
  TfrmMDIChild* child = Window->Windows().Active();
  ASSERT_NE(child, nullptr);
  // The stored 8 x 4 has become 4 x 8, so the turn was applied to the pixels.
  EXPECT_EQ(child->ImageWidth(), 4);
  EXPECT_EQ(child->ImageHeight(), 8);
  EXPECT_FALSE(child->Document().Metadata.Empty());
  // The dropped block is told in the status bar, not in a box.
  EXPECT_EQ(Window->Status().currentMessage(), "Metadata#0");
}

// ImageMagick's gray and palette files open as 24-bit documents with the
// pixels ImageMagick itself reads from them; the document saves 24 bits.
TEST_F(TImageFilesTest, GrayAndPaletteFilesOpenAsTrueColourDocuments) {
  if (std::system("command -v convert > /dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
  const std::string folder = TestFolder() + "/magick/";
  QDir().mkpath(QString::fromStdString(folder));
  // These are arguments for convert; each case adds its own options and the output name.
  const std::string gray = "-size 40x30 gradient:black-white -colorspace Gray -type Grayscale -depth 8 ";
  const std::string colours =
      "-size 40x30 xc:white -fill '#c86432' -draw 'rectangle 0,0 19,14' -fill '#3264c8' "
      "-draw 'rectangle 20,12 39,29' -fill '#10f010' -draw 'circle 20,15 26,15' -type Palette -depth 8 ";
  const struct {
    const char* name;
    std::string made;
    // The largest difference allowed in one channel. JPEG gets 1 because two decoders may round
    // differently; the lossless files must match exactly.
    int tolerance;
  } cases[] = {
      {"gray.png", gray + "gray.png", 0},
      {"gray4.png", gray + "-depth 4 gray4.png", 0},
      {"gray.jpg", gray + "-quality 90 gray.jpg", 1},
      {"gray.tif", gray + "-compress None gray.tif", 0},
      {"bilevel.tif", "-size 40x30 pattern:checkerboard -type Bilevel bilevel.tif", 0},
      {"palette.png", colours + "PNG8:palette.png", 0},
      {"palette.bmp", colours + "BMP3:palette.bmp", 0},
      {"palette.pcx", colours + "palette.pcx", 0},
      {"palette.tif", colours + "palette.tif", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder + c.name;
    const std::string raw = file + ".rgb";
    // The first convert makes the file, the second writes it out as bare 8-bit RGB triples for
    // comparison. The && chain gives a nonzero status as soon as one step fails.
    ASSERT_EQ(std::system(("cd '" + folder + "' && convert " + c.made + " && convert " + c.name +
                           " -depth 8 rgb:" + c.name + ".rgb")
                              .c_str()),
              0);
    TDIBImage asRead;  // the library itself hands out the file's own depth
    ASSERT_EQ(asRead.LoadFromFile(file), 0);
    // This proves that the case tests a conversion: a file already at 24 bits would pass the
    // checks below without one.
    EXPECT_LT(asRead.BitCount(), 24u);

    bool opened = false;
    EXPECT_TRUE(Open(file, opened).isEmpty());
    ASSERT_TRUE(opened);
    const TDIBImage& picture = Window->Windows().Active()->Image();
    ASSERT_EQ(picture.BitCount(), 24u);
    ASSERT_EQ(picture.Width(), 40);
    ASSERT_EQ(picture.Height(), 30);
    QFile magick(QString::fromStdString(raw));
    ASSERT_TRUE(magick.open(QIODevice::ReadOnly));
    const QByteArray expected = magick.readAll();
    // The raw file has neither header nor row padding, so its size is exactly 3600 bytes.
    ASSERT_EQ(expected.size(), 40 * 30 * 3);
    int worst = 0;
    for (int32_t y = 0; y < 30; ++y)
      for (int32_t x = 0; x < 40; ++x) {
        const RGBTRIPLE p = PixelAt(picture, x, y);
        // Rows follow each other without gaps: pixel (3, 2) is number 83 and its red byte lies at
        // 249.
        const auto* e = reinterpret_cast<const uint8_t*>(expected.constData()) + (y * 40 + x) * 3;
        worst = std::max(
            {worst, std::abs(p.rgbtRed - e[0]), std::abs(p.rgbtGreen - e[1]), std::abs(p.rgbtBlue - e[2])});
      }
    // One wrong channel in one pixel is enough to fail, since the worst difference counts and not
    // an average.
    EXPECT_LE(worst, c.tolerance);

    const std::string saved = file + ".saved.png";
    ASSERT_EQ(picture.SaveToFile(saved, nullptr, nullptr, TSaveOptions{}), 0);
    TDIBImage reread;
    // The saved file is read through the library, which keeps a file's own depth, so 24 here is
    // the depth that was written.
    ASSERT_EQ(reread.LoadFromFile(saved), 0);
    EXPECT_EQ(reread.BitCount(), 24u);
    EXPECT_TRUE(SamePixels(reread, picture));
  }
}

TEST_F(TImageFilesTest, CopyAndPasteMakeAnUntitledWindow) {
  TfrmMDIChild* source = OpenPicture("/pictures/source.bmp", 7, 5);
  // One pixel that differs from the flat colour makes a shifted or mirrored paste visible.
  SetPixel(source->Image(), 2, 1, {1, 2, 3});
  TClipboardCommands& clipboard = Window->Clipboard();
  clipboard.CopyImage();
  clipboard.PasteAsNewImage();
  ASSERT_EQ(Window->Windows().Count(), 2);
  TfrmMDIChild* pasted = Window->Windows().Windows().back();
  // The source was opened under a name of its own and used no untitled number, so the paste gets
  // the first.
  EXPECT_EQ(pasted->Document().FileName, "Untitled0");
  EXPECT_FALSE(pasted->Document().Saved);
  EXPECT_TRUE(SamePixels(pasted->Image(), source->Image()));
  EXPECT_TRUE(pasted->Document().Metadata.Empty());  // a picture from the clipboard has none
}

}  // namespace
