/*
 * Tests the colour chooser, where red, green, blue, their complements and the brightness are seven
 * views of one colour. Most tests open a TChooser with a starting colour, change one field or
 * slider, compare the resulting RGB, and let ExpectConsistent check that every other view
 * followed. Typed numbers get special attention, because they take effect only on Enter, on
 * leaving the field, after a pause, or when the dialog is accepted.
 */
#include "collections/ColSelect.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "WidgetTestSupport.h"

namespace {

using TRgb = std::array<int, 3>;

// How a typed number is finished.
enum class TFinish { Enter, Leave, Pause };

// Shows a real dialog on construction, so every test gets fresh state. The fake texts are declared
// before the dialog, which is constructed from them and destroyed first.
struct TChooser {
  TChooser(uint8_t r, uint8_t g, uint8_t b, const std::string& comment = {})
      : dialog(nullptr, texts, "Edit colour", r, g, b, comment) {
    dialog.show();
    dialog.activateWindow();
    // Focus changes and key presses need an active window; without this wait, leaving a field
    // might not be noticed.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  QString Text(TfrmColor::TField field) const { return dialog.Field(field)->text(); }
  TRgb Rgb() const { return {dialog.Red(), dialog.Green(), dialog.Blue()}; }
  // Every field and slider agrees with the colour.
  void ExpectConsistent() const {
    const TRgb c = Rgb();
    // Listed in the order of TField: the three channels, their complements to 255, and the largest
    // channel as brightness. For 200, 100, 50 that is 200, 100, 50, 55, 155, 205 and 200.
    const int shown[TfrmColor::kFieldCount] = {
        c[0], c[1], c[2], 255 - c[0], 255 - c[1], 255 - c[2], std::max({c[0], c[1], c[2]})};
    for (int i = 0; i < TfrmColor::kFieldCount; ++i) {
      const auto field = TfrmColor::TField(i);
      EXPECT_EQ(Text(field), QString::number(shown[i])) << i;
      EXPECT_EQ(dialog.Slider(field)->value(), shown[i]) << i;
    }
  }
  // Types over the field's text and leaves the field.
  void Retype(TfrmColor::TField field, const QString& keys, TFinish finish = TFinish::Leave) {
    QLineEdit* edit = dialog.Field(field);
    edit->setFocus();
    edit->selectAll();
    // Typing an empty string sends no keys, so the selected text has to be deleted explicitly.
    if (keys.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, keys);
    Finish(edit, finish);
  }
  void Finish(QLineEdit* edit, TFinish finish) {
    switch (finish) {
      case TFinish::Enter:
        QTest::keyClick(edit, Qt::Key_Return);
        break;
      case TFinish::Leave:
        // Moving the focus to the comment box is what makes the number field lose it.
        dialog.Memo()->setFocus();
        break;
      case TFinish::Pause: {
        const TRgb before = Rgb();
        // Waits for the colour to change rather than for a fixed time, so this finish suits only
        // numbers that give a different colour. Four times the typing pause leaves room for a slow
        // machine.
        QTRY_VERIFY_WITH_TIMEOUT(Rgb() != before, 4 * TfrmColor::kTypingPauseMs);
        break;
      }
    }
  }

  TFakeTexts texts;
  TfrmColor dialog;
};

// Black is the extreme case, with each complement at 255. The second chooser shows that the
// comment holds plain line feeds in the edit box but comes back with CR LF.
TEST(ColorChooser, OpensWithTheColourInEveryField) {
  TChooser black(0, 0, 0);
  black.ExpectConsistent();
  EXPECT_EQ(black.Text(TfrmColor::fCyan), "255");
  TChooser brick(200, 100, 50, "Brick\r\nwall");
  brick.ExpectConsistent();
  EXPECT_EQ(brick.dialog.Memo()->toPlainText(), "Brick\nwall");
  EXPECT_EQ(brick.dialog.Comment(), "Brick\r\nwall");
  EXPECT_EQ(brick.dialog.ColorBox()->palette().color(QPalette::Window), QColor(200, 100, 50));
}

TEST(ColorChooser, TextsComeFromTheLanguageAndTheCaller) {
  TChooser chooser(1, 2, 3);
  EXPECT_EQ(chooser.dialog.windowTitle(), "Edit colour");
  EXPECT_EQ(chooser.dialog.findChild<QLabel*>("lbR")->text(), "Color Dialog #2");
  EXPECT_EQ(chooser.dialog.findChild<QLabel*>("lbBrightness")->text(), "Color Dialog #8");
  EXPECT_EQ(chooser.dialog.findChild<QPushButton*>("btGray")->text(), "Color Dialog #10");
  EXPECT_EQ(chooser.dialog.findChild<QPushButton*>("btCancel")->text(), "Common #64");
  EXPECT_EQ(chooser.dialog.Field(TfrmColor::fRed)->maxLength(), 3);
}

// A number above 255, an empty field and a letter each count as invalid. The steps build on one
// another: red becomes 255, then green, then blue, which ends in white. Each Take expects only the
// beep of the step just before it.
TEST(ColorChooser, InvalidNumbersBeepAndBecome255) {
  TBeepCounter beeps;
  TChooser chooser(10, 20, 30);
  chooser.Retype(TfrmColor::fRed, "300");
  EXPECT_EQ(beeps.Take(), 1);
  EXPECT_EQ(chooser.Text(TfrmColor::fRed), "255");
  EXPECT_EQ(chooser.Rgb(), (TRgb{255, 20, 30}));
  chooser.ExpectConsistent();

  chooser.Retype(TfrmColor::fGreen, "");
  EXPECT_EQ(beeps.Take(), 1);
  EXPECT_EQ(chooser.Text(TfrmColor::fGreen), "255");

  chooser.Retype(TfrmColor::fBlue, "a");
  EXPECT_EQ(beeps.Take(), 1);
  EXPECT_EQ(chooser.Rgb(), (TRgb{255, 255, 255}));
  chooser.ExpectConsistent();
}

// Each channel is multiplied by the new brightness and divided by the old one, the largest
// channel. From 200, 100, 50 to 255, blue is 50 * 255 / 200 = 63.75, so 64. Black has no
// proportions to keep, so all its channels take the brightness itself.
TEST(ColorChooser, BrightnessScalesWithHalvesToEven) {
  const struct {
    TRgb from;
    int brightness;
    TRgb to;
  } cases[] = {
      {{200, 100, 50}, 255, {255, 128, 64}},  // 127.5 goes to 128
      {{0, 0, 0}, 255, {255, 255, 255}},     {{200, 100, 50}, 0, {0, 0, 0}},
      {{200, 100, 50}, 100, {100, 50, 25}},  {{200, 50, 10}, 10, {10, 2, 0}},  // 2.5 goes to 2, 0.5 to 0
      {{200, 150, 10}, 30, {30, 22, 2}},                                       // 22.5 goes to 22, 1.5 to 2
  };
  for (const auto& c : cases) {
    TChooser chooser(uint8_t(c.from[0]), uint8_t(c.from[1]), uint8_t(c.from[2]));
    chooser.dialog.Slider(TfrmColor::fBrightness)->setValue(c.brightness);
    EXPECT_EQ(chooser.Rgb(), c.to) << c.brightness;
    chooser.ExpectConsistent();
  }
}

// Every field applies a typed number only once it is complete: the digits on
// the way ("2", "25") never reach the colour, and the Brightness field scales
// the colour it had before typing began.
TEST(ColorChooser, TypedNumbersApplyWhenComplete) {
  const struct {
    TfrmColor::TField field;
    const char* typed;
    TRgb to;
  } cases[] = {
      {TfrmColor::fRed, "255", {255, 100, 50}},        {TfrmColor::fGreen, "255", {200, 255, 50}},
      {TfrmColor::fBlue, "128", {200, 100, 128}},      {TfrmColor::fCyan, "100", {155, 100, 50}},
      {TfrmColor::fMagenta, "200", {200, 55, 50}},     {TfrmColor::fYellow, "105", {200, 100, 150}},
      {TfrmColor::fBrightness, "255", {255, 128, 64}}, {TfrmColor::fBrightness, "100", {100, 50, 25}},
  };
  for (const auto& c : cases) {
    for (const TFinish finish : {TFinish::Enter, TFinish::Leave}) {
      TChooser chooser(200, 100, 50);
      QLineEdit* edit = chooser.dialog.Field(c.field);
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, c.typed);
      // All digits are in the field, yet the colour must be untouched until the number is
      // finished.
      EXPECT_EQ(chooser.Rgb(), (TRgb{200, 100, 50})) << c.field << " while typing";
      chooser.Finish(edit, finish);
      EXPECT_EQ(chooser.Rgb(), c.to) << c.field << " " << c.typed;
      chooser.ExpectConsistent();
    }
    // A pause after the first digit shows it; the whole number still gives
    // the same colour (the scaling field and one other suffice).
    if (c.field != TfrmColor::fBrightness && c.field != TfrmColor::fCyan) continue;
    TChooser chooser(200, 100, 50);
    const QString typed = QString::fromLatin1(c.typed);
    // For brightness 255 the pause applies the 2 and gives 2, 1, 0. Scaling on from there would
    // end at 255, 128, 0, so reaching 255, 128, 64 proves that the colour from before typing is
    // still the base.
    chooser.Retype(c.field, typed.left(1), TFinish::Pause);
    QTest::keyClicks(chooser.dialog.Field(c.field), typed.mid(1));
    chooser.Finish(chooser.dialog.Field(c.field), TFinish::Enter);
    EXPECT_EQ(chooser.Rgb(), c.to) << c.field << " " << c.typed << " after a pause";
    chooser.ExpectConsistent();
  }
}

TEST(ColorChooser, OkAppliesTheNumberBeingTyped) {
  TChooser chooser(200, 100, 50);
  QLineEdit* edit = chooser.dialog.Field(TfrmColor::fBrightness);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "255");
  // Accepts without leaving the field first, so accept itself has to take over the pending number.
  chooser.dialog.accept();
  EXPECT_EQ(chooser.Rgb(), (TRgb{255, 128, 64}));
}

// A single slider step changes the colour immediately, with no Enter or pause as typing needs.
TEST(ColorChooser, ArrowsActAtOnce) {
  TChooser chooser(200, 100, 50);
  chooser.dialog.Slider(TfrmColor::fRed)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(chooser.Rgb(), (TRgb{201, 100, 50}));
  chooser.ExpectConsistent();
}

// Red becomes 255 - 0, which also makes it the largest channel, so the brightness must follow to
// 255.
TEST(ColorChooser, CyanZeroMakesRedFull) {
  TChooser chooser(200, 100, 50);
  chooser.Retype(TfrmColor::fCyan, "0");
  EXPECT_EQ(chooser.Rgb(), (TRgb{255, 100, 50}));
  EXPECT_EQ(chooser.Text(TfrmColor::fBrightness), "255");
  chooser.ExpectConsistent();
}

TEST(ColorChooser, SlidersAndMakeGray) {
  TChooser chooser(200, 100, 50);
  // Yellow 5 means blue 250, now the largest channel. The gray made afterwards therefore takes 250
  // for all three, not the 200 that red had.
  chooser.dialog.Slider(TfrmColor::fYellow)->setValue(5);
  EXPECT_EQ(chooser.Rgb(), (TRgb{200, 100, 250}));
  chooser.ExpectConsistent();
  QTest::mouseClick(chooser.dialog.findChild<QPushButton*>("btGray"), Qt::LeftButton);
  EXPECT_EQ(chooser.Rgb(), (TRgb{250, 250, 250}));
  chooser.ExpectConsistent();
  EXPECT_EQ(chooser.dialog.ColorBox()->palette().color(QPalette::Window), QColor(250, 250, 250));
}

// Gray uses the largest channel, 200, rather than an average of the three.
TEST(ColorChooser, MakeGrayKeepsTheBrightness) {
  TChooser chooser(200, 100, 50);
  chooser.dialog.MakeGray();
  EXPECT_EQ(chooser.Rgb(), (TRgb{200, 200, 200}));
}

TEST(ColorChooser, TypedCommentIsStoredWithCrLf) {
  TChooser chooser(1, 2, 3);
  // The text has a letter outside ASCII and a bare line feed, so the expected comment checks both
  // the UTF-8 encoding and the change to CR LF.
  chooser.dialog.Memo()->setPlainText(QString::fromUtf8("Röt\nline"));
  EXPECT_EQ(chooser.dialog.Comment(), "R\xC3\xB6t\r\nline");
}

}  // namespace
