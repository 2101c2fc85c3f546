// The print layout dialog with its widgets: what Start and Cancel store, the
// sheets and Clear, the edits and check boxes, Delete, dragging in the
// preview, and the PDF printer's file.
#include "printing/Print.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <map>

#include "PrintTestSupport.h"
#include "collections/IntEdit.h"
#include "collections/RealEdit.h"
#include "printing/PageFillingFile.h"
#include "printing/PrintPreview.h"
#include "printing/TitleFont.h"

namespace {

// Drives the print dialog through its widgets and checks the layout, the settings and the areas
// file that come out. A test fills Pictures, calls Open, works the widgets, then reads the form,
// Local or the file in the temporary folder. The dialog works on the fixture's own printer,
// settings and picture list, so changes it stores are seen there directly. Anything the dialog
// reads at the start, such as an earlier areas file, has to be in place before Open.
class PrintFormTest : public ::testing::Test {
 protected:
  PrintFormTest() : Printer(MakePdfPrinter(Folder.filePath("sheet.pdf"))) {}

  // Pictures must be filled first, since SetImages gets the list here. The returned reference ends
  // with the next Open, which replaces Form.
  TPrintForm& Open() {
    Form = std::make_unique<TPrintForm>(EnglishTexts(), *Printer, Local, FillingFile());
    Form->SetImages(Pictures.List);
    // Stands in for the file dialog so that Start does not block. It keeps the name suggested and
    // returns Answer, where an empty string means that no file was chosen.
    Form->ChooseOutputFile = [this](QWidget*, const QString& suggested) {
      Suggested = suggested;
      return Answer;
    };
    return *Form;
  }
  std::string FillingFile() const { return Folder.filePath("Tintora.prn").toStdString(); }
  // A missing file and an empty one both give an empty array; tests that need the difference ask
  // QFile::exists.
  QByteArray FileBytes() const {
    QFile file(Folder.filePath("Tintora.prn"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Types `text` into the edit as a user would, replacing what it shows.
  static void Type(TRealEdit* edit, const QString& text) {
    edit->Edit()->selectAll();
    QTest::keyClicks(edit->Edit(), text);
  }

  // Members are initialised in the order declared, and the constructor takes Printer's path from
  // Folder. Form comes after the printer, settings and pictures it works on, so it is destroyed
  // before them.
  QTemporaryDir Folder;
  std::unique_ptr<QPrinter> Printer;
  TLocalSettings Local;
  TPrintPictures Pictures;
  std::unique_ptr<TPrintForm> Form;
  QString Answer;
  QString Suggested;
};

TEST_F(PrintFormTest, ShowsThePdfPrinterAndItsSheet) {
  // 11811 pixels per metre are 300 dpi, the printer's own resolution, so 600 pixels stay 600
  // printer pixels: 2 inches, or 50.80 mm.
  Pictures.Add(600, 300, {0, 0, 255}, 11811);
  TPrintForm& form = Open();
  EXPECT_EQ(form.windowTitle(), "Print");
  EXPECT_EQ(form.lbCurrentPrinter->text(), "PDF file");
  EXPECT_EQ(form.lb_PrinterResolution->text(), "300 x 300 dpi");
  EXPECT_EQ(form.lb_PageSize->text(), "210 x 297 mm");
  EXPECT_EQ(form.lb_ImageSize->text(), "600 x 300 pixels");
  EXPECT_EQ(form.lb_ImageResolution->text(), "300 x 300 dpi");
  EXPECT_EQ(form.edtWidth->Edit()->text(), "50.80");
  EXPECT_EQ(form.edtTitle->text(), "name0.png");
  EXPECT_FALSE(form.btImageDelete->isEnabled());
  // The change of units alters the texts alone: 210 / 25.4 = 8.27 shows as 8.3, and the width
  // reads 2.00 while the layout still holds 600 pixels.
  form.rbInch->click();
  EXPECT_EQ(form.lb_PageSize->text(), "8.3 x 11.7 '' ");
  EXPECT_EQ(form.edtWidth->Edit()->text(), "2.00");
  EXPECT_EQ(form.Layout().Active()->Width, 600);
}

TEST_F(PrintFormTest, ANewPrinterSetupIsReadAgainAndThePicturesKeepTheirPixels) {
  Pictures.Add(600, 300, {0, 0, 255});
  TPrintForm& form = Open();
  // Copied before the change, because the same Max is read again afterwards. A4 upright and A5 on
  // its side are both 210 mm wide, so the width limit barely moves while the height limit falls
  // below 148 mm.
  const long double a4Width = form.Layout().Edit(TPrintLayout::edWidth).Max;
  Printer->setPageSize(QPageSize(QPageSize::A5));
  Printer->setPageOrientation(QPageLayout::Landscape);
  form.PrinterChanged();
  EXPECT_EQ(form.lb_PageSize->text(), "210 x 148 mm");
  EXPECT_GT(form.Layout().Edit(TPrintLayout::edWidth).Max, a4Width - 1);
  EXPECT_LT(form.Layout().Edit(TPrintLayout::edHeight).Max, 148);
  EXPECT_EQ(form.Layout().Active()->Width, 600);
  EXPECT_EQ(form.Preview().Geometry().PaperWidth, 210);
  EXPECT_EQ(form.Preview().Geometry().PaperHeight, 148);
}

TEST_F(PrintFormTest, StartStoresSettingsAndTheAreasOfTheSelectedSheet) {
  Pictures.Add(600, 300, {0, 0, 255});
  Pictures.Add(200, 200, {0, 255, 0});
  TPrintForm& form = Open();
  form.edtCopies->SetValue(3);
  form.rbInch->click();
  // The tab index is the page number stored with the areas, so both pictures are expected with
  // page 2.
  form.PageControl->setCurrentIndex(2);
  QFont font = form.TitleFont();
  font.setPointSize(14);
  font.setBold(true);
  form.ApplyTitleFont(font);
  // Must be set before the click, because the hook reads Answer while Start runs. It differs from
  // the suggested name, which shows that the printer takes the chosen one.
  Answer = Folder.filePath("chosen.pdf");
  form.btStart->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Suggested, Folder.filePath("sheet.pdf"));
  EXPECT_EQ(Printer->outputFileName(), Answer);
  EXPECT_EQ(Local.Copies, 3);
  EXPECT_EQ(Local.PrintUnits, puInches);
  EXPECT_EQ(Local.TitleFontSize, 14);
  // Bold is bit 1 of the style.
  EXPECT_EQ(Local.TitleFontStyle, 1);

  TPageFilling stored;
  ASSERT_TRUE(LoadPageFilling(stored, FillingFile()));
  ASSERT_EQ(stored.Count(), 2);
  const TPrintedImage& first = *Pictures.List[0];
  // Right and bottom are position plus size in printer pixels. Without a resolution of its own the
  // picture keeps 600 x 300, and the title below it adds nothing to the area.
  EXPECT_EQ(*stored[0], (TFilledArea{first.Left, first.Top, first.Left + 600, first.Top + 300, 2}));
  EXPECT_EQ(stored[1]->Page, 2);
}

TEST_F(PrintFormTest, CancelStoresNothing) {
  Pictures.Add(600, 300, {0, 0, 255});
  TPrintForm& form = Open();
  form.edtCopies->SetValue(5);
  form.rbInch->click();
  form.btCancel->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // The widgets changed, but the settings keep their starting values: Start is what carries the
  // dialog's state over to them.
  EXPECT_EQ(Local.Copies, 1);
  EXPECT_EQ(Local.PrintUnits, puMillimetres);
  EXPECT_FALSE(QFile::exists(Folder.filePath("Tintora.prn")));
}

TEST_F(PrintFormTest, ClearThenCancelLeavesTheFileUnchanged) {
  TPageFilling earlier;
  earlier.AddArea({100, 100, 900, 700, 1});
  earlier.AddArea({50, 800, 1200, 1500, 0});
  ASSERT_TRUE(SavePageFilling(earlier, FillingFile()));
  // Read before the dialog opens, so the comparison at the end covers opening, Clear and Cancel
  // together.
  const QByteArray before = FileBytes();
  Pictures.Add(600, 300, {0, 0, 255});
  TPrintForm& form = Open();
  ASSERT_EQ(form.Filling().Count(), 2);
  form.PageControl->setCurrentIndex(1);
  // Clear removes the areas of the selected tab, index 1, from the dialog's copy in memory. The
  // area of page 0 stays, and the file is not written until Start.
  form.btClear->click();
  ASSERT_EQ(form.Filling().Count(), 1);
  EXPECT_EQ(form.Filling()[0]->Page, 0);
  form.btCancel->click();
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(PrintFormTest, DamagedFileOpensWithoutAreas) {
  QFile file(Folder.filePath("Tintora.prn"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The length is given because the zero bytes would otherwise end the string early. The count
  // says 5 areas, 100 bytes, but 7 bytes follow.
  file.write(QByteArray("\x05\x00\x00\x00garbage", 11));
  file.close();
  Pictures.Add(600, 300, {0, 0, 255});
  EXPECT_TRUE(Open().Filling().IsEmpty());
}

TEST_F(PrintFormTest, AnUnansweredFileChoiceKeepsTheDialogOpen) {
  Pictures.Add(600, 300, {0, 0, 255});
  TPrintForm& form = Open();
  // Without show the dialog would be invisible anyway, and the check after Start would say nothing
  // about whether it stayed open.
  form.show();
  Answer.clear();
  form.btStart->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(QFile::exists(Folder.filePath("Tintora.prn")));
}

TEST_F(PrintFormTest, TypedWidthKeepsTheAspectRatio) {
  Pictures.Add(400, 200, {0, 0, 255});
  TPrintForm& form = Open();
  // Switched on before typing, so that the height follows: the picture is 2 to 1, and a width of
  // 80 gives a height of 40.
  form.chbKeepAspectRatio->click();
  Type(form.edtWidth, "80");
  EXPECT_EQ(form.edtWidth->Edit()->text(), "80.00");
  EXPECT_EQ(form.edtHeight->Edit()->text(), "40.00");
  const TPrintedImage& image = *form.Layout().Active();
  EXPECT_EQ(image.Width, UnitsToPixels(80, 300, puMillimetres));
  EXPECT_EQ(image.Height, UnitsToPixels(40, 300, puMillimetres));
  form.chbFitToPage->click();
  EXPECT_FALSE(form.edtWidth->isEnabled());
  // One to one excludes the two other size options, so both boxes go off and the width returns to
  // the picture's 400 pixels.
  form.chb1to1->click();
  EXPECT_FALSE(form.chbKeepAspectRatio->isChecked());
  EXPECT_FALSE(form.chbFitToPage->isChecked());
  EXPECT_EQ(form.Layout().Active()->Width, 400);
}

TEST_F(PrintFormTest, ChoosingAndDeletingImages) {
  Pictures.Add(600, 300, {0, 0, 255});
  Pictures.Add(200, 200, {0, 255, 0});
  Pictures.Add(100, 50, {255, 0, 0});
  TPrintForm& form = Open();
  EXPECT_TRUE(form.btImageDelete->isEnabled());
  // Emits the signal of a user's choice, which setCurrentIndex would not do. The chosen picture
  // moves to the front, giving name2, name0, name1; deleting the front one then makes name0
  // active.
  form.cmb_Images->activated(2);
  EXPECT_EQ(form.cmb_Images->itemText(0), "name2.png");
  EXPECT_EQ(form.cmb_Images->currentIndex(), 0);
  EXPECT_EQ(form.lb_ImageSize->text(), "100 x 50 pixels");
  form.btImageDelete->click();
  EXPECT_EQ(form.cmb_Images->count(), 2);
  EXPECT_EQ(form.cmb_Images->itemText(0), "name0.png");
  form.btImageDelete->click();
  EXPECT_EQ(form.cmb_Images->count(), 1);
  EXPECT_FALSE(form.btImageDelete->isEnabled());
  // The documents' pictures are not touched.
  EXPECT_EQ(Pictures.Pictures.size(), 3u);
}

TEST_F(PrintFormTest, TheTitleFollowsItsEdit) {
  Pictures.Add(600, 300, {0, 0, 255});
  TPrintForm& form = Open();
  form.edtTitle->selectAll();
  QTest::keyClicks(form.edtTitle, "Harbour at dawn");
  EXPECT_EQ(form.Layout().Active()->Title, "Harbour at dawn");
}

TEST_F(PrintFormTest, DraggingInThePreviewMovesTheImageAndSwitchesCentringOff) {
  Pictures.Add(600, 300, {0, 0, 255});
  Pictures.Add(300, 300, {0, 255, 0});
  TPrintForm& form = Open();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The second picture, centred on the sheet, goes to the front when pressed.
  form.cmb_Images->activated(1);
  // Both boxes act on the green picture, which the line before made active. Its left edge goes to
  // about (2480 - 300) / 2 = 1090 printer pixels, clear of the blue picture near the corner.
  form.chbCenterHorizontally->click();
  form.chbCenterVertically->click();
  const TPreviewGeometry& g = form.Preview().Geometry();
  const TPrintedImage& green = *form.Layout().Active();
  // A copy in preview pixels taken before the drag; the picture's own position changes later.
  const TRect before = g.ToPreview(green.Left, green.Top, green.Width, green.Height);
  form.cmb_Images->activated(1);  // the blue one is active again
  QWidget* area = form.Preview().PrintedPage();
  const QPoint grab(before.Left + 5, before.Top + 5);
  QTest::mousePress(area, Qt::LeftButton, {}, grab);
  // The press alone already selects: green lay second in the list and is now first.
  EXPECT_EQ(form.cmb_Images->itemText(0), "name1.png");
  QTest::mouseMove(area, grab + QPoint(10, 20));
  // The release point decides the final place. The move before it went the other way, so a result
  // of +10, +20 would mean that the release was ignored.
  QTest::mouseRelease(area, Qt::LeftButton, {}, grab + QPoint(-30, -40));
  const TPrintedImage& moved = *form.Layout().Active();
  EXPECT_EQ(moved.Image, Pictures.Pictures[1].get());
  EXPECT_FALSE(form.chbCenterHorizontally->isChecked());
  EXPECT_FALSE(moved.Options.CenterVertically);
  const TRect after = g.ToPreview(moved.Left, moved.Top, moved.Width, moved.Height);
  // One preview pixel is about 12 printer pixels here, so the way to printer pixels and back may
  // round by one.
  EXPECT_NEAR(after.Left, before.Left - 30, 1);
  EXPECT_NEAR(after.Top, before.Top - 40, 1);
  EXPECT_TRUE(form.edtLeft->isEnabled());
  EXPECT_EQ(form.edtLeft->Value(), form.Layout().Edit(TPrintLayout::edLeft).Value);
}

}  // namespace

namespace {

TEST_F(PrintFormTest, PreviewDrawsPicturesAndFilledAreasWhereTheyPrint) {
  TPageFilling earlier;
  earlier.AddArea({1000, 1500, 2000, 2500, 1});
  ASSERT_TRUE(SavePageFilling(earlier, FillingFile()));
  Pictures.Add(600, 300, {255, 0, 0});  // blue
  TPrintForm& form = Open();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The picture then ends near 709 + 300 = 1009 printer pixels from the top, above the area's top
  // at 1500, so neither covers the other.
  form.edtLeft->SetValue(40);
  form.edtTop->SetValue(60);
  // Title text would count as black in the searches for the area's frame below. QLineEdit::clear
  // sends textChanged but not textEdited, so the layout's title is emptied directly as well.
  form.edtTitle->clear();
  form.Layout().SetTitle("");
  const TPreviewGeometry& g = form.Preview().Geometry();
  const TPrintedImage& image = *form.Layout().Active();
  const QImage shown = form.Preview().PrintedPage()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const TRect expected = g.ToPreview(image.Left, image.Top, image.Width, image.Height);
  const QRect blue = ColourBounds(shown, qRgb(0, 0, 255), 60);
  EXPECT_NEAR(blue.left(), expected.Left, 1);
  EXPECT_NEAR(blue.top(), expected.Top, 1);
  // QRect::right is the last column inside, while TRect's Right is the one after it, hence the 1.
  EXPECT_NEAR(blue.right() + 1, expected.Right, 1);
  EXPECT_NEAR(blue.bottom() + 1, expected.Bottom, 1);
  // The area of "Page 2" shows only on its own tab.
  const TRect area = g.AreaToPreview(1000, 1500, 2000, 2500);
  const QRect frame(area.Left, area.Top, area.Width(), area.Height());
  // The cut-out reaches 2 pixels beyond the frame on each side, so a frame drawn slightly off
  // would be caught too. An empty rectangle means no black was found.
  EXPECT_EQ(ColourBounds(shown.copy(frame.adjusted(-2, -2, 2, 2)), qRgb(0, 0, 0), 30), QRect());
  form.PageControl->setCurrentIndex(1);
  const QImage second = form.Preview().PrintedPage()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Searched over the whole page: the frame has to be the one black thing on it, at exactly this
  // place.
  EXPECT_EQ(ColourBounds(second, qRgb(0, 0, 0), 30), frame);
}

TEST(TitleFont, TheSettingsFontAndBack) {
  TLocalSettings local;
  const QFont standard = TitleFontFromSettings(local);
  EXPECT_EQ(standard.family(), "Times New Roman");
  EXPECT_EQ(standard.pointSize(), 8);
  EXPECT_FALSE(standard.bold());
  QFont chosen("DejaVu Sans");
  chosen.setPointSize(11);
  chosen.setItalic(true);
  chosen.setStrikeOut(true);
  StoreTitleFont(chosen, local);
  EXPECT_EQ(local.TitleFontNameString(), "DejaVu Sans");
  // Italic is 2 and strikeout 8, so both together are 10.
  EXPECT_EQ(local.TitleFontStyle, 2 | 8);
  EXPECT_EQ(local.TitleFontColor, 0x80000008u);
  const QFont back = TitleFontFromSettings(local);
  EXPECT_EQ(back.pointSize(), 11);
  EXPECT_TRUE(back.italic());
  EXPECT_TRUE(back.strikeOut());
  // A size out of range falls back to the standard 8 points instead of reaching QFont.
  local.TitleFontSize = 1 << 30;  // a damaged block
  EXPECT_EQ(TitleFontFromSettings(local).pointSize(), 8);
  local.TitleFontColor = 0x00FF8000;  // blue 255, green 128, red 0
  EXPECT_EQ(TitleFontColor(local), QColor(0, 128, 255));
  // 12 points at 300 dpi are 50 printer pixels; at a tenth of that scale 5.
  EXPECT_EQ(PreviewFont(back, 300, 0.1L).pixelSize(), 5);
}

// Examples click Start and Cancel from the dialog's corner: they must lie at
// the same place whatever the language.
TEST_F(PrintFormTest, StartAndCancelLieAtTheSamePlaceInEveryLanguage) {
  TLanguage loaded;
  ASSERT_TRUE(loaded.LoadFromFile(TINTORA_GERMAN_INI));
  // The loop's braces need two pairs of the same type, so the German texts have to be seen as
  // const like the English ones.
  const TLanguage& german = loaded;
  std::map<std::string, QRect> english, other;
  for (auto [texts, places] : {std::pair{&EnglishTexts(), &english}, std::pair{&german, &other}}) {
    TPrintForm form(*texts, *Printer, Local, FillingFile());
    form.SetImages(Pictures.List);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Positions are taken relative to the dialog, not the button's own parent, and copied out
    // because the form ends with each pass.
    for (QPushButton* button : {form.btStart, form.btCancel})
      (*places)[button->objectName().toStdString()] =
          QRect(button->mapTo(&form, QPoint(0, 0)), button->size());
  }
  for (const auto& [name, rect] : english) {
    SCOPED_TRACE(name);
    // A button missing in the other language gives an empty rectangle here, and the width check
    // then fails.
    const QRect both = rect.intersected(other[name]);
    EXPECT_GE(both.width(), rect.width() / 2);
    EXPECT_EQ(both.height(), rect.height());
  }
  // Each button is compared with the opposite one of the other language, so that a click meant for
  // Cancel cannot land on Start.
  EXPECT_FALSE(english["btCancel"].intersects(other["btStart"]));
  EXPECT_FALSE(other["btCancel"].intersects(english["btStart"]));
}

}  // namespace
