/*
 * Runs TImageSaver against a fake host and a fake window, writes real files into a temporary
 * folder, and then reads those files back to see what arrived in them. The saver shares the
 * settings record, the image folder and the host with the fixture, so a test changes them before a
 * save and inspects them after it. A save that brings up a dialog blocks until the dialog closes,
 * so its answer has to be queued before the save is called. Chosen options are checked twice, in
 * the settings record and in the written file, through libtiff, libjpeg, raw header bytes or a
 * reload into TDIBImage.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <tiffio.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "FakeTexts.h"
#include "FileDialogAnswer.h"
#include "ModalAnswer.h"
#include "imaging/ImportExport.h"
#include "imaging/MetadataParts.h"
#include "imaging/MetadataSummary.h"
#include "shell/FormatOptionDialogs.h"
#include "shell/SaveImage.h"
#include "tests/support/IccProfiles.h"
#include "tests/support/PhotoMetadata.h"
#include "tests/support/Pictures.h"

namespace {

// Records what the saver reports instead of showing it. Texts and counters add up over all saves
// of a test, so a test with several saves clears what it wants to compare exactly.
class FakeHost : public TSaveImageHost {
 public:
  void BeginBusy(const QString& text, bool cancellable) override {
    BusyTexts << text;
    Cancellable = cancellable;
  }
  void EndBusy() override { ++Ended; }
  // True lets the save go on. The step is counted before the comparison: with CancelAtStep 1 the
  // first call computes 1 < 1 and cancels at once, with 3 the first two calls pass and the third
  // cancels. With 0 the second condition lets all steps pass.
  bool ProgressStep(float) override { return ++Steps < CancelAtStep || CancelAtStep == 0; }
  void ShowError(const QString& text) override { Errors << text; }

  QStringList BusyTexts;
  QStringList Errors;
  bool Cancellable = false;
  int Ended = 0;
  int Steps = 0;
  int CancelAtStep = 0;  // 0: never
};

// Owns its document by value and counts caption changes. The name "Untitled0" and the unset Saved
// flag are the state that refused, failed and cancelled saves have to leave as it was.
class FakeWindow : public TSavedWindow {
 public:
  explicit FakeWindow(std::unique_ptr<TDIBImage> picture) {
    Doc.Image = std::move(picture);
    Doc.FileName = "Untitled0";
  }
  TDocument& Document() override { return Doc; }
  void CaptionChanged() override { ++Captions; }
  TDocument Doc;
  int Captions = 0;
};

// Answers the option dialog that comes up: `check` picks the choice by
// object name (a radio button, or a row of the quality list), then OK, or
// Cancel when `ok` is false.
void AnswerOptions(const char* dialogName, const char* check, bool ok, bool display = true, int row = -1) {
  // The lambda runs after this function has returned, while the dialog is up, so it captures by
  // value. The names it holds are pointers to string literals, which outlive the call.
  WhenModal([=](QWidget* modal) {
    ASSERT_EQ(modal->objectName(), dialogName);
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (check) modal->findChild<QRadioButton*>(check)->setChecked(true);
    if (row >= 0) modal->findChild<QListWidget*>("lstQuality")->setCurrentRow(row);
    // Set on each answer, because a cleared box, once accepted, keeps the dialog from coming up
    // for the next save.
    modal->findChild<QCheckBox*>("chbDisplay")->setChecked(display);
    ok ? dialog->accept() : dialog->reject();
  });
}

// Returns 0 when the file cannot be opened. That differs from the schemes the tests expect, as
// COMPRESSION_NONE is 1, so an absent file cannot pass for an uncompressed one.
uint16_t TiffCompressionOf(const QString& path) {
  TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!tiff) return 0;
  uint16_t compression = 0;
  TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
  TIFFClose(tiff);
  return compression;
}

// The interlace method is the last IHDR byte: 8 signature bytes, 4 of length and 4 of type make
// 16, and 12 bytes of IHDR data precede it, so it stands at offset 28. The result is 0 for none, 1
// for Adam7, and -1 when the file is missing or shorter than 29 bytes.
int PngInterlaceOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray head = file.read(29);  // signature, IHDR length and type, 13 IHDR bytes
  return head.size() == 29 ? uint8_t(head[28]) : -1;
}

// The first luminance quantisation table of a JPEG file, and the one libjpeg
// makes for a quality in percent.
std::vector<unsigned> JpegTableOf(const QString& path) {
  std::FILE* in = std::fopen(QFile::encodeName(path).constData(), "rb");
  if (!in) return {};
  jpeg_decompress_struct d;
  jpeg_error_mgr error;
  // libjpeg reports through this handler from the create call on, so it has to be in place first.
  d.err = jpeg_std_error(&error);
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, in);
  // Reading the header runs up to the first scan, which is far enough for the quantisation tables;
  // no pixels need decoding.
  jpeg_read_header(&d, TRUE);
  // Copied before the destroy call, since the tables belong to the decompressor and go with it.
  std::vector<unsigned> table(d.quant_tbl_ptrs[0]->quantval, d.quant_tbl_ptrs[0]->quantval + DCTSIZE2);
  jpeg_destroy_decompress(&d);
  std::fclose(in);
  return table;
}
// A JPEG file does not store its quality in percent, so a test compares its table with the one
// made here. Nothing is compressed: setting the parameters is enough to fill the tables.
std::vector<unsigned> JpegTableForQuality(int percent) {
  jpeg_compress_struct c;
  jpeg_error_mgr error;
  c.err = jpeg_std_error(&error);
  jpeg_create_compress(&c);
  c.in_color_space = JCS_RGB;
  c.input_components = 3;
  // The defaults depend on the colour space set above and bring a quality of their own, so the
  // wanted quality has to be set after them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, percent, TRUE);
  std::vector<unsigned> table(c.quant_tbl_ptrs[0]->quantval, c.quant_tbl_ptrs[0]->quantval + DCTSIZE2);
  jpeg_destroy_compress(&c);
  return table;
}

// Each test starts with a 48 x 32 picture and fresh settings. Saver is declared after the objects
// handed to it, so they are constructed before it and destroyed after it.
class SaveImageTest : public ::testing::Test {
 protected:
  SaveImageTest() : Window(MakePhotoLikePicture(48, 32)), Saver(Texts, Local, ImageDirectory, Host) {
    Texts.Set("Common", 61, "Saving %s");
  }
  QString Path(const QString& name) const { return Folder.filePath(name); }
  bool Exists(const QString& name) const { return QFile::exists(Path(name)); }

  TFakeTexts Texts;
  TLocalSettings Local;
  // A made-up folder that shows whether a save touched the setting: success replaces it, refusal
  // or cancelling leaves it.
  QString ImageDirectory = "/where/it/was";
  FakeHost Host;
  FakeWindow Window;
  TImageSaver Saver;
  QTemporaryDir Folder;
};

// The radio button is clicked before Cancel, so TiffCompression staying 0 shows that the dialog
// stores its choice on OK alone. The empty BusyTexts shows that the options are asked before the
// progress box opens.
TEST_F(SaveImageTest, CancelledTiffOptionsSaveNothing) {
  AnswerOptions("TiffOptionsDialog", "rbtPackbits", false);
  EXPECT_FALSE(Saver.SaveImage(Window, Path("scan.tif")));
  EXPECT_FALSE(Exists("scan.tif"));
  EXPECT_FALSE(Window.Doc.Saved);
  EXPECT_EQ(Window.Doc.FileName, "Untitled0");
  EXPECT_EQ(Local.TiffCompression, 0);
  EXPECT_TRUE(Host.BusyTexts.isEmpty());
  EXPECT_EQ(ImageDirectory, "/where/it/was");
}

TEST_F(SaveImageTest, PackbitsFromTheDialogReachesTheFile) {
  AnswerOptions("TiffOptionsDialog", "rbtPackbits", true);
  ASSERT_TRUE(Saver.SaveImage(Window, Path("scan.tif")));
  EXPECT_EQ(Local.TiffCompression, 1);
  EXPECT_EQ(ipWriteFlags + SaveFormatBits("scan.tif", SaveOptionsOf(Local)), 970u);
  EXPECT_EQ(TiffCompressionOf(Path("scan.tif")), COMPRESSION_PACKBITS);

  EXPECT_TRUE(Window.Doc.Saved);
  // The document takes the absolute path of the file, while the busy text below names the file
  // without its folder.
  EXPECT_EQ(QString::fromStdString(Window.Doc.FileName), QFileInfo(Path("scan.tif")).absoluteFilePath());
  EXPECT_EQ(Window.Captions, 1);
  // Both sides are made canonical because the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QDir(ImageDirectory).canonicalPath(), QDir(Folder.path()).canonicalPath());
  EXPECT_EQ(Host.BusyTexts, QStringList{"Saving scan.tif"});
  EXPECT_TRUE(Host.Cancellable);
  EXPECT_EQ(Host.Ended, 1);
  EXPECT_GT(Host.Steps, 0);
}

// Rows count from 0 and the stored quality from 1, so row 7 is stored as 8 and means 80%. The
// record starts at 3 to make the change visible.
TEST_F(SaveImageTest, JpegQualityFromTheList) {
  Local.JpegQuality = 3;
  AnswerOptions("JpegOptionsDialog", nullptr, true, true, 7);  // "80%"
  ASSERT_TRUE(Saver.SaveImage(Window, Path("photo.JPG")));
  EXPECT_EQ(Local.JpegQuality, 8);
  EXPECT_EQ(ipWriteFlags + SaveFormatBits("photo.JPG", SaveOptionsOf(Local)), 0x830Au);
  EXPECT_EQ(JpegTableOf(Path("photo.JPG")), JpegTableForQuality(80));
}

// Each queued answer serves one dialog, so the second save needs its own. The first answer leaves
// the display box checked, otherwise the second dialog would stay away.
TEST_F(SaveImageTest, PngInterlacingFromTheDialog) {
  AnswerOptions("PngOptionsDialog", "rbtNoninterlaced", true);
  ASSERT_TRUE(Saver.SaveImage(Window, Path("plain.png")));
  EXPECT_EQ(PngInterlaceOf(Path("plain.png")), 0);
  AnswerOptions("PngOptionsDialog", "rbtInterlaced", true);
  ASSERT_TRUE(Saver.SaveImage(Window, Path("adam7.png")));
  EXPECT_EQ(PngInterlaceOf(Path("adam7.png")), 1);
}

TEST_F(SaveImageTest, DisplayOffKeepsTheDialogAway) {
  AnswerOptions("TiffOptionsDialog", "rbtUncompressed", true, false);
  ASSERT_TRUE(Saver.SaveImage(Window, Path("first.tif")));
  EXPECT_EQ(Local.ShowTiffOptions, 0);
  // No dialog now: a modal one would never be answered.
  ASSERT_TRUE(Saver.SaveImage(Window, Path("second.tif")));
  // With the dialog gone, the choice stored by the first save still applies.
  EXPECT_EQ(TiffCompressionOf(Path("second.tif")), COMPRESSION_NONE);
}

TEST_F(SaveImageTest, OptionDialogsShowTheStoredChoice) {
  Local.TiffCompression = 1;
  Local.PngInterlaced = 0;
  Local.JpegQuality = 42;  // a damaged block shows its nearest quality
  TTiffOptionsDialog tiff(Texts, Local);
  EXPECT_TRUE(tiff.findChild<QRadioButton*>("rbtPackbits")->isChecked());
  // A text that the test did not set comes back as its section and number, which shows which entry
  // the dialog asked for.
  EXPECT_EQ(tiff.windowTitle(), "INPUT_OUTPUT#14");
  EXPECT_EQ(tiff.findChild<QRadioButton*>("rbtUncompressed")->text(), "INPUT_OUTPUT#16");
  TPngOptionsDialog png(Texts, Local);
  EXPECT_TRUE(png.findChild<QRadioButton*>("rbtNoninterlaced")->isChecked());
  TJpegOptionsDialog jpeg(Texts, Local);
  auto* list = jpeg.findChild<QListWidget*>("lstQuality");
  ASSERT_EQ(list->count(), 9);
  EXPECT_EQ(list->item(0)->text(), "10%");
  // The nearest quality to 42 is 9, the last of the nine, and it stands in row 8.
  EXPECT_EQ(list->currentRow(), 8);
  EXPECT_EQ(jpeg.findChild<QCheckBox*>("chbDisplay")->text(), "INPUT_OUTPUT#11");
}

TEST_F(SaveImageTest, SavedFilesOpenWithTheSamePixels) {
  Local.ShowJpegOptions = Local.ShowPngOptions = Local.ShowTiffOptions = 0;
  const TDIBImage& original = *Window.Doc.Image;
  struct Case {
    const char* name;
    int tiffCompression;
    int tolerance;
  };
  // TIFF appears twice, once for each compression. Tolerance 0 asks for identical pixels; the JPEG
  // case allows a mean difference of 4 per channel.
  for (const Case& c : {Case{"a.bmp", 0, 0}, Case{"a.pcx", 0, 0}, Case{"a.png", 0, 0}, Case{"a.tif", 0, 0},
                        Case{"b.tif", 1, 0}, Case{"a.jpg", 0, 4}}) {
    Local.TiffCompression = c.tiffCompression;
    Local.JpegQuality = 9;
    ASSERT_TRUE(Saver.SaveImage(Window, Path(c.name)))
        << c.name << " " << Host.Errors.join(",").toStdString();
    TDIBImage loaded;
    ASSERT_EQ(loaded.LoadFromFile(QFile::encodeName(Path(c.name)).toStdString()), 0) << c.name;
    ASSERT_EQ(loaded.BitCount(), 24u) << c.name;
    if (c.tolerance == 0) {
      EXPECT_TRUE(SamePixels(original, loaded)) << c.name;
      continue;
    }
    ASSERT_EQ(loaded.Width(), original.Width());
    // JPEG is lossy: on average close to the original.
    double difference = 0;
    for (int32_t y = 0; y < original.Height(); ++y)
      for (int32_t x = 0; x < original.Width(); ++x) {
        const RGBTRIPLE a = PixelAt(original, x, y), b = PixelAt(loaded, x, y);
        difference += std::abs(a.rgbtRed - b.rgbtRed) + std::abs(a.rgbtGreen - b.rgbtGreen) +
                      std::abs(a.rgbtBlue - b.rgbtBlue);
      }
    // The sum covers three channels of each pixel, here 3 * 48 * 32 = 4608 values, so a tolerance
    // of 4 allows a total of 18432.
    EXPECT_LE(difference / (3.0 * original.Width() * original.Height()), c.tolerance) << c.name;
  }
}

// JPEG, TIFF and PNG have to return both the colour profile and the XMP packet. The BMP save has
// to succeed as well, although its file brings neither back.
TEST_F(SaveImageTest, TheDocumentsMetadataGoesIntoTheFilesThatHoldIt) {
  Local.ShowJpegOptions = Local.ShowPngOptions = Local.ShowTiffOptions = 0;
  imaging::TMetadataParts parts;
  parts.Icc = MakeIccProfile("Adobe RGB (1998)");
  parts.Xmp = kXmpPacket;
  Window.Doc.Metadata = TPictureMetadata(imaging::PackMetadata(parts));
  for (const char* name : {"kept.jpg", "kept.tif", "kept.png", "none.bmp"}) {
    ASSERT_TRUE(Saver.SaveImage(Window, Path(name))) << name;
    TDIBImage loaded;
    TFoundMetadata found;
    ASSERT_EQ(loaded.LoadFromFile(QFile::encodeName(Path(name)).toStdString(), nullptr, nullptr, &found), 0);
    const std::vector<uint8_t>& packed = found.Metadata.Packed();
    const imaging::TMetadataSummary summary = imaging::SummarizeMetadata(packed.data(), packed.size());
    // The file name carries the expectation: names starting with "kept" must return the metadata.
    const bool holds = QString(name).startsWith("kept");
    EXPECT_EQ(summary.ProfileName, holds ? "Adobe RGB (1998)" : "") << name;
    EXPECT_EQ(summary.Xmp, holds) << name;
  }
}

// The other spellings of JPEG and TIFF, in any case, are written by their
// codecs with their options, and read back.
TEST_F(SaveImageTest, OtherSpellingsOfTheExtensionsUseTheirCodecs) {
  Local.ShowJpegOptions = Local.ShowPngOptions = Local.ShowTiffOptions = 0;
  const struct {
    const char* name;
    const char* magic;
  } cases[] = {{"a.jpeg", "\xFF\xD8\xFF"}, {"b.JPE", "\xFF\xD8\xFF"}, {"c.Jpeg", "\xFF\xD8\xFF"},
               {"d.tiff", "II*"},          {"e.TIFF", "II*"},         {"f.PNG", "\x89PNG"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Saver.SaveImage(Window, Path(c.name)))
        << c.name << " " << Host.Errors.join(",").toStdString();
    QFile file(Path(c.name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The comparison covers the length of the expected signature, at most four bytes, so the eight
    // bytes read are enough.
    EXPECT_TRUE(file.read(8).startsWith(c.magic)) << c.name;
    TDIBImage loaded;
    ASSERT_EQ(loaded.LoadFromFile(QFile::encodeName(Path(c.name)).toStdString()), 0) << c.name;
    EXPECT_EQ(loaded.Width(), Window.Doc.Image->Width()) << c.name;
  }
  // The JPEG options come up for ".JPEG" too, and their quality is used.
  Local.ShowJpegOptions = 1;
  // Row 4 stands for 50%.
  AnswerOptions("JpegOptionsDialog", nullptr, true, true, 4);
  ASSERT_TRUE(Saver.SaveImage(Window, Path("g.JPEG")));
  EXPECT_EQ(JpegTableOf(Path("g.JPEG")), JpegTableForQuality(50));
  Local.ShowTiffOptions = 1;
  AnswerOptions("TiffOptionsDialog", "rbtPackbits", true);
  ASSERT_TRUE(Saver.SaveImage(Window, Path("h.tiff")));
  EXPECT_EQ(TiffCompressionOf(Path("h.tiff")), COMPRESSION_PACKBITS);
}

TEST_F(SaveImageTest, RefusedAndFailedSavesChangeNothing) {
  Texts.Set("INPUT_OUTPUT", 10, "not an image type");
  // No case expects this text. It is set so that a failed creation reported as a failed opening
  // would show up as a different message.
  Texts.Set("INPUT_OUTPUT", 3, "cannot open");
  Texts.Set("INPUT_OUTPUT", 18, "cannot create");
  struct Case {
    QString name;
    QString error;
  };
  const Case cases[] = {
      {Path("photo.gif"), "not an image type"},
      {Path("picture"), "not an image type"},
      {Path("no/such/folder/a.bmp"), "cannot create"},
  };
  for (const Case& c : cases) {
    Host.Errors.clear();
    EXPECT_FALSE(Saver.SaveImage(Window, c.name));
    // Comparing the whole list also checks that one failure gives exactly one message.
    EXPECT_EQ(Host.Errors, QStringList{c.error}) << c.name.toStdString();
    EXPECT_FALSE(QFile::exists(c.name));
  }
  EXPECT_FALSE(Window.Doc.Saved);
  EXPECT_EQ(Window.Doc.FileName, "Untitled0");
  EXPECT_EQ(Window.Captions, 0);
  EXPECT_EQ(ImageDirectory, "/where/it/was");
}

// The first progress step already cancels. The busy state must still be ended once and no file may
// remain, but cancelling is not reported as an error.
TEST_F(SaveImageTest, CancelInTheProgressBoxIsSilent) {
  Host.CancelAtStep = 1;
  EXPECT_FALSE(Saver.SaveImage(Window, Path("a.bmp")));
  EXPECT_TRUE(Host.Errors.isEmpty());
  EXPECT_EQ(Host.Ended, 1);
  EXPECT_FALSE(Exists("a.bmp"));
  EXPECT_FALSE(Window.Doc.Saved);
}

// The second of the two filters is stored as index 2, so the index counts from 1. The typed name
// "copy" has no folder and no extension: it lands in ImageDirectory and takes .pcx from the chosen
// filter.
TEST_F(SaveImageTest, SaveAsStoresFilterIndexAndFolder) {
  Texts.Set("Main Dialogs", 0, "Bitmaps (*.bmp)|*.bmp|PCX (*.pcx)|*.pcx");
  ImageDirectory = Folder.path();
  AnswerFileDialog("PCX (*.pcx)", "copy");
  ASSERT_TRUE(Saver.SaveImageAs(Window));
  EXPECT_EQ(Local.SaveFilterIndex, 2);
  EXPECT_TRUE(Exists("copy.pcx"));
  EXPECT_TRUE(Window.Doc.Saved);

  // Cancel in the dialog: nothing at all.
  Window.Doc.Saved = false;
  AnswerFileDialog({}, {});
  EXPECT_FALSE(Saver.SaveImageAs(Window));
  EXPECT_FALSE(Window.Doc.Saved);
  EXPECT_EQ(Local.SaveFilterIndex, 2);
}

}  // namespace
