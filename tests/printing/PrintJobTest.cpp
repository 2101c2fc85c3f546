// The print job end to end into PDF files, which pdftoppm rasterizes at the
// printer's 300 dpi: pictures and titles where the dialog's preview shows
// them, the active picture on top, no text for an empty title, and Cancel
// leaving no document.
#include "printing/PrintJob.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "PrintTestSupport.h"
#include "collections/RealEdit.h"
#include "printing/AbortPrint.h"
#include "printing/Print.h"
#include "printing/PrintPreview.h"

namespace {

// Prints arranged pictures to a PDF, turns it back into an image and measures where the colours
// lie. A test adds Pictures, lets Arrange lay them out through the dialog and click Start, then
// calls Print and Sheet. The dialog and the job share the picture list, the printer and the
// settings, so Arrange has to come before Print. Because the image is made at the printer's 300
// dpi, a picture's layout position can be compared with image pixels directly.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 160, 0);
// RGBTRIPLE lists blue first and red last, the reverse of qRgb, so each pixel constant mirrors the
// colour of the same name above.
constexpr RGBTRIPLE kRedPixel{0, 0, 255};
constexpr RGBTRIPLE kBluePixel{255, 0, 0};
constexpr RGBTRIPLE kGreenPixel{0, 160, 0};

class PrintJobTest : public ::testing::Test {
 protected:
  // Works because Folder, Pdf and Printer are declared in this order: each is made from the one
  // before.
  PrintJobTest() : Pdf(Folder.filePath("sheet.pdf")), Printer(MakePdfPrinter(Pdf)) {}

  // A skip in SetUp also keeps the test body from running, so the tests need no check of their
  // own.
  void SetUp() override {
    if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  }

  // The dialog over the pictures, its layout made by `arrange`, then Start.
  void Arrange(const std::function<void(TPrintForm&)>& arrange) {
    Form = std::make_unique<TPrintForm>(EnglishTexts(), *Printer, Local,
                                        Folder.filePath("Tintora.prn").toStdString());
    Form->ChooseOutputFile = [this](QWidget*, const QString&) { return Pdf; };
    Form->SetImages(Pictures.List);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    arrange(*Form);
    // Start comes after the arranging, because it is what accepts the dialog and stores its
    // settings for the job.
    Form->btStart->click();
    ASSERT_EQ(Form->result(), QDialog::Accepted);
  }
  TPrintResult Print(const TPrintImageShown& shown = {}) {
    return PrintImages(Pictures.List, *Printer, Local, EnglishTexts(), "Tintora test", nullptr, shown);
  }
  QImage Sheet() {
    QString why;
    QImage sheet = RasterizePdf(Pdf, 300, &why);
    // An ASSERT cannot be used in a function that returns a value, so callers check for a null
    // image again before measuring.
    EXPECT_FALSE(sheet.isNull()) << why.toStdString();
    return sheet;
  }
  static QRect Placed(const TPrintedImage& image) {
    return QRect(image.Left, image.Top, image.Width, image.Height);
  }
  static void ExpectWithinAPixel(const QRect& printed, const QRect& expected) {
    EXPECT_NEAR(printed.left(), expected.left(), 1);
    EXPECT_NEAR(printed.top(), expected.top(), 1);
    EXPECT_NEAR(printed.right(), expected.right(), 1);
    EXPECT_NEAR(printed.bottom(), expected.bottom(), 1);
  }
  // Ink in the band of the title's height under the picture, and where.
  static QRect TitleInk(const QImage& sheet, const TPrintedImage& image, QRgb picture) {
    // The band starts 2 pixels below the picture to miss its blurred edge, and reaches 200 pixels
    // further on each side for titles wider than the picture.
    const QRect band(image.Left - 200, image.Top + image.Height + 2, image.Width + 400, 60);
    QImage inked = sheet.copy(band);
    for (int y = 0; y < inked.height(); ++y)
      for (int x = 0; x < inked.width(); ++x)
        if (InkPixels(inked, QRect(x, y, 1, 1), picture) == 0) inked.setPixel(x, y, qRgb(255, 255, 255));
    const QRect ink = ColourBounds(inked, qRgb(0, 0, 0), 200);
    // The search ran in the band's own coordinates; the shift gives coordinates of the sheet.
    return ink.isNull() ? ink : ink.translated(band.topLeft());
  }

  QTemporaryDir Folder;
  QString Pdf;
  std::unique_ptr<QPrinter> Printer;
  TLocalSettings Local;
  TPrintPictures Pictures;
  std::unique_ptr<TPrintForm> Form;
};

TEST_F(PrintJobTest, TwoPicturesComeOutWhereThePreviewShowsThemWithTheirTitles) {
  Pictures.Add(600, 300, kRedPixel);
  Pictures.Add(300, 450, kBluePixel);
  // 14 points at 300 dpi are 14 / 72 x 300 = 58 pixels, which fits the band of 60 that TitleInk
  // searches.
  Local.TitleFontSize = 14;
  QImage preview;
  Arrange([&](TPrintForm& form) {
    form.edtLeft->SetValue(30);
    form.edtTop->SetValue(40);
    form.edtTitle->selectAll();
    QTest::keyClicks(form.edtTitle, "Red roofs");
    // The blue one goes to the lower right by dragging.
    form.cmb_Images->activated(1);
    const TPreviewGeometry& g = form.Preview().Geometry();
    const TPrintedImage& blue = *form.Layout().Active();
    const TRect r = g.ToPreview(blue.Left, blue.Top, blue.Width, blue.Height);
    QWidget* area = form.Preview().PrintedPage();
    const QPoint grab(r.Left + 3, r.Top + 3);
    QTest::mousePress(area, Qt::LeftButton, {}, grab);
    QTest::mouseMove(area, grab + QPoint(60, 90));
    // The drag ends 100 and 150 preview pixels from the grab point, which takes blue clear of red.
    QTest::mouseRelease(area, Qt::LeftButton, {}, grab + QPoint(100, 150));
    preview = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
  });
  ASSERT_EQ(Print(), TPrintResult::Printed);
  const QImage sheet = Sheet();
  ASSERT_FALSE(sheet.isNull());
  // Choosing blue moved it to the front of the list, so the order is the reverse of the one in
  // which they were added.
  const TPrintedImage& blue = *Pictures.List[0];
  const TPrintedImage& red = *Pictures.List[1];
  EXPECT_EQ(red.Title, "Red roofs");
  // 30 mm and 40 mm from the corner of the sheet at 300 dpi.
  EXPECT_NEAR(red.Left, 354, 1);
  EXPECT_NEAR(red.Top, 472, 1);
  ExpectWithinAPixel(ColourBounds(sheet, kRed), Placed(red));
  ExpectWithinAPixel(ColourBounds(sheet, kBlue), Placed(blue));

  // The preview showed both where they came out, within one preview pixel.
  const TPreviewGeometry& g = Form->Preview().Geometry();
  for (const auto& [colour, image] : {std::pair{kRed, &red}, std::pair{kBlue, &blue}}) {
    const QRect shown = ColourBounds(preview, colour, 60);
    const QRect printed = ColourBounds(sheet, colour);
    // Brings the printed position into the preview's measure: take off the unprintable margin,
    // then scale. The tolerance leaves room for rounding on both sides.
    EXPECT_NEAR(shown.left(), (printed.left() - g.OffsetX) * g.Sx, 1.5) << image->Name;
    EXPECT_NEAR(shown.top(), (printed.top() - g.OffsetY) * g.Sy, 1.5) << image->Name;
  }

  // Each title lies centred under its picture.
  for (const TPrintedImage* image : {&red, &blue}) {
    const QRect ink = TitleInk(sheet, *image, image == &red ? kRed : kBlue);
    ASSERT_FALSE(ink.isNull()) << image->Name;
    EXPECT_NEAR(ink.center().x(), image->Left + image->Width / 2, 6) << image->Name;
    EXPECT_LT(ink.top(), image->Top + image->Height + 30) << image->Name;
  }
}

TEST_F(PrintJobTest, TheActivePictureLiesOnTop) {
  Pictures.Add(400, 400, kRedPixel);
  Pictures.Add(400, 400, kBluePixel);
  Pictures.Add(400, 400, kGreenPixel);
  Arrange([](TPrintForm& form) {
    form.cmb_Images->activated(1);  // blue, green's neighbour, is active
  });
  ASSERT_EQ(Print(), TPrintResult::Printed);
  const QImage sheet = Sheet();
  ASSERT_FALSE(sheet.isNull());
  // The cascade overlaps all three; the active picture shows whole.
  const TPrintedImage& active = *Pictures.List[0];
  ASSERT_EQ(active.Image, Pictures.Pictures[1].get());
  ExpectWithinAPixel(ColourBounds(sheet, kBlue), Placed(active));
  // With steps of 20 pixels, red alone lies under this point, while all three pictures cover the
  // one at 200, 200. Equal colours show that blue is on top of both.
  const QPoint overlap(active.Left + 10, active.Top + 10);
  EXPECT_EQ(sheet.pixel(overlap), sheet.pixel(active.Left + 200, active.Top + 200));
}

TEST_F(PrintJobTest, AnEmptyTitlePrintsOnlyThePicture) {
  Pictures.Add(500, 300, kRedPixel);
  Arrange([](TPrintForm& form) {
    form.edtTitle->selectAll();
    QTest::keyClick(form.edtTitle, Qt::Key_Delete);
  });
  ASSERT_EQ(Pictures.List[0]->Title, "");
  ASSERT_EQ(Print(), TPrintResult::Printed);
  const QImage sheet = Sheet();
  ASSERT_FALSE(sheet.isNull());
  // Counted over the whole sheet, so stray text anywhere would show, not just under the picture.
  EXPECT_EQ(InkPixels(sheet, sheet.rect(), kRed), 0);
  ExpectWithinAPixel(ColourBounds(sheet, kRed), Placed(*Pictures.List[0]));
}

TEST_F(PrintJobTest, CancelDuringTheSecondOfThreeLeavesNoDocument) {
  {
    // The braces close the file, and so flush it, before printing starts.
    QFile earlier(Pdf);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier sheet");
  }
  Pictures.Add(300, 300, kRedPixel);
  Pictures.Add(300, 300, kBluePixel);
  Pictures.Add(300, 300, kGreenPixel);
  Arrange([](TPrintForm&) {});
  std::vector<int> shown;
  const TPrintResult result = Print([&](TAbortPrintForm& dialog, int index) {
    shown.push_back(index);
    EXPECT_EQ(dialog.lbImageName->text().toStdString(), Pictures.List[index]->Name);
    EXPECT_EQ(dialog.lbPrinterName->text(), "on PDF file");
    // The second call is for list index 1, so one picture has already been drawn when Cancel is
    // clicked.
    if (shown.size() == 2) QTest::mouseClick(dialog.btCancel, Qt::LeftButton);
  });
  EXPECT_EQ(result, TPrintResult::Cancelled);
  // Pictures are drawn from the end of the list to the front, which is what puts the active one on
  // top. Index 0 is not reached after the Cancel.
  EXPECT_EQ(shown, (std::vector<int>{2, 1}));
  QFile earlier(Pdf);
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), "an earlier sheet");
  // Hidden files are listed too, so a partly written PDF with a leading dot would be noticed.
  EXPECT_EQ(QDir(Folder.path()).entryList({"*.pdf"}, QDir::Files | QDir::Hidden), QStringList{"sheet.pdf"});
}

TEST_F(PrintJobTest, TheFileHasTheModeOfANewFileOrOfTheOneItReplaces) {
  Pictures.Add(300, 300, kRedPixel);
  Arrange([](TPrintForm&) {});
  // With this mask a new file gets 0666 less 022, which is 0644. The mask belongs to the whole
  // process, so the old one is put back at the end.
  const mode_t before = ::umask(022);
  ASSERT_EQ(Print(), TPrintResult::Printed);
  struct stat made {};
  ASSERT_EQ(::stat(QFile::encodeName(Pdf).constData(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0644u);
  // The file now exists with a narrower mode, and the second print has to keep 0600 rather than
  // apply the mask again.
  ASSERT_EQ(::chmod(QFile::encodeName(Pdf).constData(), 0600), 0);
  ASSERT_EQ(Print(), TPrintResult::Printed);
  ASSERT_EQ(::stat(QFile::encodeName(Pdf).constData(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0600u);
  ::umask(before);
}

TEST_F(PrintJobTest, AnUnwritableFileFails) {
  Pictures.Add(300, 300, kRedPixel);
  Arrange([](TPrintForm&) {});
  // Set after Arrange, because Start gives the printer the chosen file name and would overwrite
  // this one.
  Printer->setOutputFileName(Folder.filePath("missing/folder/sheet.pdf"));
  EXPECT_EQ(Print(), TPrintResult::Failed);
}

}  // namespace
