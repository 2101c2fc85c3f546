/*
 * Checks how a picture's size is shown, typed and accepted in pixels, inches or centimetres. The
 * dialog keeps width and height in pixels and derives the edit texts from them, so changing the
 * unit or leaving an untouched edit loses nothing. The first tests call the conversion functions;
 * the fixture builds a dialog for a 1000 x 500 picture at 2835 pixels per metre, which is 72.009
 * dpi. Config has to be set before Make, as the dialog starts from it and writes the unit back on
 * accept.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "EditTyping.h"
#include "FakeTexts.h"
#include "ModalAnswer.h"
#include "collections/SystemBeep.h"
#include "shell/ImageSize.h"
#include "shell/ImageSizeUnits.h"
#include "shell/MessageBoxes.h"
#include "tests/support/Pictures.h"

namespace {

TEST(ImageSizeUnits, ShownValues) {
  struct Case {
    int32_t pixels;
    int32_t resolution;
    TSizeUnit unit;
    const char* shown;
  };
  // Values are cut, not rounded: 13.887 becomes "13.88". In centimetres 1000 / 28.35 = 35.273
  // gives "35.27".
  const Case cases[] = {
      {1000, 2835, suInches, "13.88"},  // 1000 / 72.009 = 13.887..., cut to five characters
      {500, 2835, suInches, "6.943"},  {1000, 2835, suCentimetres, "35.27"}, {1000, 2835, suPixels, "1000"},
      {7, 11811, suInches, "0.023"},   {60000, 100, suCentimetres, "60000"},  // 60000.0000 cut
  };
  for (const Case& c : cases) EXPECT_EQ(SizeValueText(c.pixels, c.resolution, c.unit), c.shown) << c.shown;
}

TEST(ImageSizeUnits, TypedValues) {
  struct Case {
    const char* text;
    TSizeUnit unit;
    int32_t pixels;
  };
  // -1 stands for text that is refused, including numbers too large for an int32_t. A decimal
  // comma counts like a point, so 2,54 cm x 28.35 = 72.009 gives 72, and 1e2 cm is one metre, 2835
  // pixels.
  const Case cases[] = {
      {"300", suPixels, 300},        {" 42 ", suPixels, 42},      {"+7", suPixels, 7},
      {"3.5", suPixels, -1},         {"abc", suPixels, -1},       {"", suPixels, -1},
      {"99999999999", suPixels, -1}, {"13.88", suInches, 999},  // Round(13.88 x 0.0254 x 2835)
      {"10", suInches, 720},         {"2,54", suCentimetres, 72}, {"1e2", suCentimetres, 2835},
      {"x1", suInches, -1},          {"inf", suInches, -1},       {"1e30", suInches, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SizeValueFromText(c.text, 2835, c.unit), c.pixels) << c.text;
  // A resolution of 0 or less cannot give a length, so 2835 takes its place.
  EXPECT_EQ(SizeResolution(0), 2835);
  EXPECT_EQ(SizeResolution(-5), 2835);
  EXPECT_EQ(SizeResolution(3937), 3937);
  EXPECT_EQ(RoundToPixels(2.5L), 2);  // halves to the even neighbour
  EXPECT_EQ(RoundToPixels(3.5L), 4);
}

class ImageSizeTest : public ::testing::Test {
 protected:
  ImageSizeTest() : Picture(MakeFlatPicture(1000, 500, {0, 0, 0})) {
    Picture->Info->bmiHeader.biXPelsPerMeter = 2835;
    Picture->Info->bmiHeader.biYPelsPerMeter = 2835;
    SetBeepHook([this] { ++Beeps; });
  }
  // Takes the hook away, because it refers to this fixture and would otherwise outlive it.
  ~ImageSizeTest() override { SetBeepHook({}); }

  TImageSizeDialog& Make() {
    Dialog = std::make_unique<TImageSizeDialog>(Texts, Config, *Picture);
    return *Dialog;
  }
  QLineEdit* Edit(const char* name) { return Dialog->findChild<QLineEdit*>(name); }
  // Types into the edit as the user does and leaves it.
  void Type(const char* name, const QString& text) { TypeAndLeave(Edit(name), text); }

  TFakeTexts Texts;
  TConfigRecord Config;
  std::unique_ptr<TDIBImage> Picture;
  std::unique_ptr<TImageSizeDialog> Dialog;
  int Beeps = 0;
};

TEST_F(ImageSizeTest, ShowsThePictureInTheStoredUnits) {
  Config.SizeUnits = suInches;
  Texts.Set("Common", 76, "pixels");
  Make();
  EXPECT_EQ(Edit("edtWidth")->text(), "13.88");
  EXPECT_EQ(Edit("edtHeight")->text(), "6.943");
  EXPECT_EQ(Edit("edtWidth")->maxLength(), 5);
  EXPECT_EQ(Dialog->findChild<QLabel*>("lbCurWidth")->text(), "1000 pixels");
  EXPECT_EQ(Dialog->findChild<QLabel*>("lbCurResolution")->text(), "72x72 dpi");
  // The position in the list is also the unit's value, which is why setCurrentIndex below can take
  // suPixels directly.
  EXPECT_EQ(Dialog->findChild<QComboBox*>("cmbUnits")->currentIndex(), 1);
  EXPECT_EQ(Dialog->findChild<QPushButton*>("btOK")->text(), "Common#68");

  // Leaving an edit whose cut value was not touched changes nothing.
  emit Edit("edtWidth")->editingFinished();
  // Reading "13.88" back would give 999, since 13.88 x 72.009 = 999.48, so an unchanged text must
  // not be converted again.
  EXPECT_EQ(Dialog->CurWidth(), 1000);

  Dialog->findChild<QComboBox*>("cmbUnits")->setCurrentIndex(suPixels);
  EXPECT_EQ(Edit("edtWidth")->text(), "1000");
  EXPECT_EQ(Edit("edtHeight")->text(), "500");
}

TEST_F(ImageSizeTest, ProportionsFollowTheWidth) {
  Make();
  ASSERT_TRUE(Dialog->findChild<QCheckBox*>("chbProportions")->isChecked());
  // The picture is 2 to 1: a width of 300 gives 150, and a height of 25 then gives 50, so either
  // edit can lead.
  Type("edtWidth", "300");
  EXPECT_EQ(Dialog->CurWidth(), 300);
  EXPECT_EQ(Dialog->CurHeight(), 150);
  EXPECT_EQ(Edit("edtWidth")->text(), "300");
  EXPECT_EQ(Edit("edtHeight")->text(), "150");
  Type("edtHeight", "25");
  EXPECT_EQ(Dialog->CurWidth(), 50);
  EXPECT_EQ(Edit("edtHeight")->text(), "25");
  EXPECT_EQ(Beeps, 0);
}

TEST_F(ImageSizeTest, FreeSizesAndTheProportionsBox) {
  Config.SizeProportions = 0;
  Make();
  auto* proportions = Dialog->findChild<QCheckBox*>("chbProportions");
  ASSERT_FALSE(proportions->isChecked());
  Type("edtWidth", "300");
  EXPECT_EQ(Dialog->CurHeight(), 500);
  // Checking the box fits the height to the width.
  proportions->setChecked(true);
  // The width is kept and leads: 300 x 500 / 1000 = 150.
  EXPECT_EQ(Dialog->CurHeight(), 150);
  EXPECT_EQ(Edit("edtHeight")->text(), "150");
}

TEST_F(ImageSizeTest, BadValuesBeepAndRestore) {
  Make();
  // Letters are refused as they are typed, numbers below 1 when the edit is left.
  for (const char* bad : {"0", "abc", "-4", ""}) {
    // The cases share one dialog, as each must leave it at 1000 x 500; the beeps are counted
    // afresh.
    Beeps = 0;
    Type("edtWidth", bad);
    EXPECT_GE(Beeps, 1) << bad;
    EXPECT_EQ(Edit("edtWidth")->text(), "1000") << bad;
    EXPECT_EQ(Dialog->CurWidth(), 1000) << bad;
    EXPECT_EQ(Dialog->CurHeight(), 500) << bad;
  }
}

TEST_F(ImageSizeTest, DecimalsMayStartWithZero) {
  Config.SizeUnits = suInches;
  Make();
  Type("edtWidth", "0.5");  // "0" and "0." on the way must not beep
  EXPECT_EQ(Beeps, 0);
  // 0.5 x 72.009 = 36.0045 gives 36, and half of that is the height.
  EXPECT_EQ(Dialog->CurWidth(), 36);
  EXPECT_EQ(Dialog->CurHeight(), 18);
}

TEST_F(ImageSizeTest, StartStoresUnitsButNotProportions) {
  Make();
  Dialog->findChild<QComboBox*>("cmbUnits")->setCurrentIndex(suCentimetres);
  Dialog->findChild<QCheckBox*>("chbProportions")->setChecked(false);
  Dialog->accept();
  EXPECT_EQ(Dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Config.SizeUnits, suCentimetres);
  // Still the value from before: unchecking the box is not stored on accept.
  EXPECT_EQ(Config.SizeProportions, 1);
}

TEST_F(ImageSizeTest, StartTakesWhatIsBeingTyped) {
  Make();
  // Type is not used here: without editingFinished, accept itself has to read and check the text
  // in the edit.
  QTest::keyClicks(Edit("edtWidth"), "x");  // refused at once: the edit shows 1000 again
  EXPECT_EQ(Beeps, 1);
  Edit("edtWidth")->selectAll();
  QTest::keyClicks(Edit("edtWidth"), "0");
  Dialog->accept();  // "0" is refused and the dialog stays
  EXPECT_EQ(Beeps, 2);
  EXPECT_NE(Dialog->result(), QDialog::Accepted);
  Edit("edtWidth")->selectAll();
  QTest::keyClicks(Edit("edtWidth"), "640");
  Dialog->accept();
  EXPECT_EQ(Dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Dialog->CurWidth(), 640);
  EXPECT_EQ(Dialog->CurHeight(), 320);
}

TEST_F(ImageSizeTest, SizesNoPictureMayHaveAreRefusedWithTheReason) {
  Config.SizeProportions = 0;
  const TMessageBoxes boxes(Texts);
  const struct {
    const char* width;
    const char* height;
    bool refused;
  } cases[] = {
      {"65501", "10", true},
      {"10", "65501", true},
      {"65500", "65500", true},  // each side fits, the picture does not
      {"65500", "8", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    // A new dialog for each case, so that no size typed for one carries into the next.
    Dialog = std::make_unique<TImageSizeDialog>(Texts, Config, *Picture, nullptr, &boxes);
    Type("edtWidth", c.width);
    Type("edtHeight", c.height);
    QString shown;
    // An answer is queued only when a box is due; closing the box lets accept() return without
    // accepting the size.
    if (c.refused)
      WhenModal([&shown](QWidget* modal) {
        shown = qobject_cast<QMessageBox*>(modal)->text();
        modal->close();
      });
    Dialog->accept();
    EXPECT_EQ(Dialog->result() == QDialog::Accepted, !c.refused);
    EXPECT_EQ(shown, c.refused ? "INPUT_OUTPUT#21" : "");
  }
  EXPECT_EQ(Beeps, 0);
}

TEST_F(ImageSizeTest, PictureWithoutResolutionCountsAt72Dpi) {
  Picture->Info->bmiHeader.biXPelsPerMeter = 0;
  Picture->Info->bmiHeader.biYPelsPerMeter = 0;
  Config.SizeUnits = suInches;
  Make();
  EXPECT_EQ(Edit("edtWidth")->text(), "13.88");
  // The header's 0 is shown as it is, although the inches above were worked out with 2835.
  EXPECT_EQ(Dialog->findChild<QLabel*>("lbCurResolution")->text(), "0x0 dpi");
}

}  // namespace
