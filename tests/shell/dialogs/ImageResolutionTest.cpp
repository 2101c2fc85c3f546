/*
 * Exercises the dialog that changes a picture's resolution, and the conversions between dpi and
 * the pixels per metre kept in the header. The fixture supplies made-up display and printer
 * values, so its tests do not depend on the machine. Some build the dialog and work its child
 * widgets by name; others queue an answer and call ChangeImageResolution, which runs it modally.
 * The chosen source travels back through Config, the new resolution through the picture, and a
 * hook counts the beeps.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "EditTyping.h"
#include "FakeTexts.h"
#include "ModalAnswer.h"
#include "collections/SystemBeep.h"
#include "shell/ImageResolution.h"
#include "shell/ImageSizeUnits.h"
#include "shell/MessageBoxes.h"
#include "tests/support/Pictures.h"

namespace {

class ImageResolutionTest : public ::testing::Test {
 protected:
  ImageResolutionTest() {
    // The two axes differ so that swapping them would show up in a test.
    Sources.DisplayDpiX = 96;
    Sources.DisplayDpiY = 97;
    Sources.Printer = TPrinterResolution{600, 600, "Office laser"};
    SetBeepHook([this] { ++Beeps; });
  }
  // The hook holds a pointer to this fixture, so it is removed before the fixture goes and a later
  // beep could reach it.
  ~ImageResolutionTest() override { SetBeepHook({}); }

  TImageResolutionDialog& Make(int32_t dpiX = 72, int32_t dpiY = 72) {
    Dialog = std::make_unique<TImageResolutionDialog>(Texts, Config, dpiX, dpiY, Sources);
    return *Dialog;
  }
  template <class T>
  T* Child(const char* name) {
    return Dialog->findChild<T*>(name);
  }
  void Type(const char* name, const QString& text) { TypeAndLeave(Child<QLineEdit>(name), text); }

  TFakeTexts Texts;
  TConfigRecord Config;
  TResolutionSources Sources;
  std::unique_ptr<TImageResolutionDialog> Dialog;
  int Beeps = 0;
};

TEST_F(ImageResolutionTest, PrinterAt600DpiIsStoredInPixelsPerMetre) {
  auto picture = MakeFlatPicture(8, 4, {9, 9, 9});
  picture->Info->bmiHeader.biXPelsPerMeter = 2835;
  picture->Info->bmiHeader.biYPelsPerMeter = 2835;
  // A copy of the bytes, taken before the change, shows that a new resolution leaves the pixels
  // themselves alone.
  const std::vector<uint8_t> pixels(picture->Bits, picture->Bits + picture->ImageSize());
  const TMessageBoxes boxes(Texts);
  WhenModal([](QWidget* modal) {
    modal->findChild<QRadioButton*>("rbtPrinter")->setChecked(true);
    EXPECT_EQ(modal->findChild<QLineEdit*>("edtHorizontal")->text(), "600");
    EXPECT_FALSE(modal->findChild<QLineEdit*>("edtHorizontal")->isEnabled());
    qobject_cast<QDialog*>(modal)->accept();
  });
  ASSERT_TRUE(ChangeImageResolution(Texts, Config, *picture, boxes, Sources));
  // 600 / 0.0254 = 23622.05, stored as 23622.
  EXPECT_EQ(picture->Header().biXPelsPerMeter, 23622);
  EXPECT_EQ(picture->Header().biYPelsPerMeter, 23622);
  EXPECT_EQ(Config.ResolutionSource, rsPrinter);
  EXPECT_EQ(std::vector<uint8_t>(picture->Bits, picture->Bits + picture->ImageSize()), pixels);
  EXPECT_EQ(Beeps, 0);
}

TEST_F(ImageResolutionTest, SourcesFillTheEdits) {
  Texts.Set("Image Resolution", 1, "Current resolution:");
  Make(72, 150);
  EXPECT_EQ(Child<QLabel>("lbCurrent")->text(), "Current resolution: 72 x 150 dpi");
  EXPECT_EQ(Child<QLabel>("lbDisplayDpi")->text(), "96 x 97 dpi");
  EXPECT_EQ(Child<QLabel>("lbPrinterDpi")->text(), "600 x 600 dpi");
  EXPECT_EQ(Child<QLabel>("lbPrinterName")->text(), "Office laser");
  // The stored source (default "User-Defined") starts with the picture's values.
  EXPECT_TRUE(Child<QRadioButton>("rbtUserDefined")->isChecked());
  EXPECT_TRUE(Child<QLineEdit>("edtHorizontal")->isEnabled());
  EXPECT_EQ(Child<QLineEdit>("edtVertical")->text(), "150");

  // Checking one source unchecks the others, fills the edits with its values and locks them.
  Child<QRadioButton>("rbtDisplay")->setChecked(true);
  EXPECT_EQ(Dialog->NewDpiX(), 96);
  EXPECT_EQ(Dialog->NewDpiY(), 97);
  EXPECT_FALSE(Child<QLineEdit>("edtVertical")->isEnabled());
  // "User-Defined" goes on from the values chosen last.
  Child<QRadioButton>("rbtUserDefined")->setChecked(true);
  EXPECT_EQ(Child<QLineEdit>("edtHorizontal")->text(), "96");
  Type("edtHorizontal", "300");
  EXPECT_EQ(Dialog->NewDpiX(), 300);
  Dialog->accept();
  EXPECT_EQ(Config.ResolutionSource, rsUserDefined);
}

TEST_F(ImageResolutionTest, TypedValuesFollowTheBeepRules) {
  Make(72, 72);
  Type("edtHorizontal", "abc");
  // Three refused letters may beep more than once, so a lower limit is checked; the edit goes back
  // to the last good value.
  EXPECT_GE(Beeps, 1);
  EXPECT_EQ(Child<QLineEdit>("edtHorizontal")->text(), "72");
  EXPECT_EQ(Dialog->NewDpiX(), 72);

  Beeps = 0;
  // 0 is below the smallest value and is raised to 1 with one beep, not reset to the 72 before it.
  Type("edtVertical", "0");
  EXPECT_EQ(Beeps, 1);
  EXPECT_EQ(Child<QLineEdit>("edtVertical")->text(), "1");
  EXPECT_EQ(Dialog->NewDpiY(), 1);

  Beeps = 0;
  Type("edtVertical", "");
  EXPECT_EQ(Beeps, 1);
  EXPECT_EQ(Child<QLineEdit>("edtVertical")->text(), "1");
}

TEST_F(ImageResolutionTest, WithoutPrinterTheStoredPrinterChoiceFallsBack) {
  Sources.Printer.reset();
  Config.ResolutionSource = rsPrinter;
  Make();
  EXPECT_FALSE(Child<QRadioButton>("rbtPrinter")->isEnabled());
  EXPECT_TRUE(Child<QRadioButton>("rbtUserDefined")->isChecked());
  EXPECT_EQ(Child<QLabel>("lbPrinterDpi")->text(), "0 x 0 dpi");
}

TEST_F(ImageResolutionTest, UnknownResolutionStaysUnknownOnPlainOk) {
  auto picture = MakeFlatPicture(4, 4, {0, 0, 0});
  const TMessageBoxes boxes(Texts);
  WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
  ASSERT_TRUE(ChangeImageResolution(Texts, Config, *picture, boxes, Sources));
  // An untouched 0 passes without the beep and the raise to 1 that a typed 0 gets, so a plain OK
  // does not invent a resolution.
  EXPECT_EQ(Beeps, 0);
  EXPECT_EQ(picture->Header().biXPelsPerMeter, 0);
  EXPECT_EQ(picture->Header().biYPelsPerMeter, 0);
}

TEST(ImageResolution, Conversions) {
  EXPECT_EQ(DpiOf(2835), 72);
  EXPECT_EQ(DpiOf(23622), 600);
  EXPECT_EQ(DpiOf(0), 0);
  auto picture = MakeFlatPicture(1, 1, {0, 0, 0});
  // 72 / 0.0254 = 2834.65 rounds to 2835, and 99999 / 0.0254 = 3936968.504 to 3936969.
  SetImageResolution(*picture, 72, 99999);
  EXPECT_EQ(picture->Header().biXPelsPerMeter, 2835);
  EXPECT_EQ(picture->Header().biYPelsPerMeter, 3936969);
}

TEST(ImageResolution, SourcesOfThisMachine) {
  // The real values vary by machine, so the test asks for no more than positive ones and accepts
  // that there may be no printer.
  const TResolutionSources sources = CurrentResolutionSources();
  EXPECT_GE(sources.DisplayDpiX, 1);
  EXPECT_GE(sources.DisplayDpiY, 1);
  if (sources.Printer) {
    EXPECT_GE(sources.Printer->DpiX, 1);
  }
}

}  // namespace
