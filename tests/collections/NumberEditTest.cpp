/*
 * Exercises the real and integer edits by typing, clicking arrows and assigning values, and checks
 * the arrow glyphs pixel by pixel. Typed text is parsed after a keystroke: a number is clamped and
 * rewritten in the edit's format, while text that is no number beeps and is put back. The tests
 * watch the text, the value, the change signal and the beep count together, because one input can
 * affect them differently.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <limits>

#include "WidgetTestSupport.h"
#include "collections/ArrowGlyph.h"
#include "collections/IntEdit.h"
#include "collections/RealEdit.h"

namespace {

// The gamma edit of the main window: 0.01..9.99, step 0.1.
void MakeGammaEdit(TRealEdit& edit) {
  edit.SetMin(0.01L);
  edit.SetMax(9.99L);
  edit.SetIncrement(0.1L);
  edit.SetFlatArrow(true);
  edit.resize(80, edit.height());
  edit.show();
}

// Selecting the whole text makes the first key replace it; later keys go in at the caret the edit
// left.
void Retype(QLineEdit* field, const QString& keys) {
  field->selectAll();
  QTest::keyClicks(field, keys);
}

TEST(RealEdit, Defaults) {
  TRealEdit edit;
  EXPECT_EQ(edit.Value(), 0.5L);
  EXPECT_EQ(edit.Edit()->text(), "0.50");
  EXPECT_EQ(edit.Min(), -1.0L);
  EXPECT_EQ(edit.Max(), 1.0L);
  EXPECT_EQ(edit.Increment(), 0.1L);
  EXPECT_EQ(edit.BeforePoint(), 1);
  EXPECT_EQ(edit.AfterPoint(), 2);
  EXPECT_EQ(edit.ArrowWidth(), 16);
  EXPECT_FALSE(edit.FlatArrow());
}

TEST(RealEdit, TypingAboveTheMaximumShowsTheMaximum) {
  TBeepCounter beeps;
  TRealEdit edit;
  MakeGammaEdit(edit);
  // "1" becomes "1.00" with the caret after the 1; "2" then makes 12.00.
  Retype(edit.Edit(), "12");
  EXPECT_EQ(edit.Edit()->text(), "9.99");
  EXPECT_EQ(edit.Value(), 9.99L);
  // Clamping is silent; the beep is kept for text that does not parse.
  EXPECT_EQ(beeps.Count(), 0);
}

TEST(RealEdit, ALetterBeepsAndRestoresTheText) {
  TBeepCounter beeps;
  TRealEdit edit;
  MakeGammaEdit(edit);
  edit.SetValue(1.4L);
  // The X lands after the point and gives "1.X40", which is no number. The caret must return to 2
  // along with the text.
  edit.Edit()->setCursorPosition(2);
  QSignalSpy changed(&edit, &TRealEdit::OnValueChanged);
  QTest::keyClick(edit.Edit(), Qt::Key_X);
  EXPECT_EQ(beeps.Count(), 1);
  EXPECT_EQ(edit.Edit()->text(), "1.40");
  EXPECT_EQ(edit.Edit()->cursorPosition(), 2);
  EXPECT_EQ(edit.Value(), 1.4L);
  // Once for the restored text, once for the refused keystroke.
  EXPECT_EQ(changed.count(), 2);
}

TEST(RealEdit, ValueChangedFiresForEveryChangeOfTheText) {
  TRealEdit edit;
  MakeGammaEdit(edit);
  edit.SetValue(1.4L);
  QSignalSpy changed(&edit, &TRealEdit::OnValueChanged);

  // A keystroke that leaves a formatted number: one change of the text.
  edit.Edit()->setSelection(3, 1);
  QTest::keyClicks(edit.Edit(), "5");
  EXPECT_EQ(edit.Edit()->text(), "1.45");
  EXPECT_EQ(changed.count(), 1);

  // A keystroke that the edit rewrites: the keystroke and the rewrite.
  changed.clear();
  edit.Edit()->end(false);
  // The text becomes "1.459", which two decimals round to "1.46".
  QTest::keyClicks(edit.Edit(), "9");
  EXPECT_EQ(edit.Edit()->text(), "1.46");
  EXPECT_EQ(changed.count(), 2);

  // Assignments that change the text fire once; the same text or a new
  // limit fire nothing.
  changed.clear();
  edit.SetValue(2.0L);
  EXPECT_EQ(changed.count(), 1);
  edit.SetValue(2.0L);
  // The value 2.00 lies above the new minimum of 0.5, and setting a limit leaves the text alone.
  edit.SetMin(0.5L);
  EXPECT_EQ(changed.count(), 1);
}

TEST(RealEdit, ArrowsStepAndStopAtTheLimits) {
  TRealEdit edit;
  MakeGammaEdit(edit);
  edit.SetValue(9.99L);
  QSignalSpy changed(&edit, &TRealEdit::OnValueChanged);
  // 9.99 + 0.1 = 10.09 is clamped back to 9.99. The text stays the same, so no change is
  // signalled.
  QTest::mouseClick(edit.UpButton(), Qt::LeftButton);
  EXPECT_EQ(edit.Edit()->text(), "9.99");
  EXPECT_EQ(changed.count(), 0);
  QTest::mouseClick(edit.DownButton(), Qt::LeftButton);
  EXPECT_EQ(edit.Edit()->text(), "9.89");
  EXPECT_EQ(changed.count(), 1);
  edit.SetValue(0.05L);
  // 0.05 - 0.1 = -0.05 lies below the minimum, so the step ends at 0.01.
  QTest::mouseClick(edit.DownButton(), Qt::LeftButton);
  EXPECT_EQ(edit.Edit()->text(), "0.01");
}

TEST(RealEdit, MaxBelowTheValueClampsReadingButNotTheText) {
  TRealEdit edit;
  edit.SetValue(0.8L);
  // A lowered maximum acts when the value is read: the text and StoredValue keep 0.80 while Value
  // gives 0.5. The next keystroke makes "0.801", which is then clamped in the text as well.
  edit.SetMax(0.5L);
  EXPECT_EQ(edit.Edit()->text(), "0.80");
  EXPECT_EQ(edit.Value(), 0.5L);
  EXPECT_EQ(edit.StoredValue(), 0.8L);
  edit.Edit()->end(false);
  QTest::keyClicks(edit.Edit(), "1");
  EXPECT_EQ(edit.Edit()->text(), "0.50");
}

TEST(RealEdit, ValuesThatAreNoNumberAreIgnored) {
  TBeepCounter beeps;
  TRealEdit edit;
  edit.SetValue(0.25L);
  // NaN compares false with both limits, so a plain range check would let it through. Infinity
  // would clamp to the maximum of 1.0; the unchanged 0.25 shows that it is ignored instead.
  edit.SetValue(std::numeric_limits<long double>::quiet_NaN());
  edit.SetValue(std::numeric_limits<long double>::infinity());
  EXPECT_EQ(edit.Value(), 0.25L);
  EXPECT_EQ(edit.Edit()->text(), "0.25");
  EXPECT_EQ(beeps.Count(), 0);
}

TEST(RealEdit, ClickIntoTheTextFiresClickEdit) {
  TRealEdit edit;
  MakeGammaEdit(edit);
  QSignalSpy clicked(&edit, &TRealEdit::OnClickEdit);
  QTest::mouseClick(edit.Edit(), Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
  QTest::mouseClick(edit.UpButton(), Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
}

TEST(NumberEdits, IncrementZeroStoresOne) {
  TRealEdit real;
  // A step of zero would leave the arrows without effect. The replacement is 1 for both edits, not
  // the real edit's default of 0.1.
  real.SetIncrement(0);
  EXPECT_EQ(real.Increment(), 1.0L);
  TIntEdit whole;
  whole.SetIncrement(0);
  EXPECT_EQ(whole.Increment(), 1);
  whole.SetIncrement(500);
  EXPECT_EQ(whole.Increment(), 500);
}

TEST(IntEdit, TypingBelowTheMinimumAndTheDownArrowAtIt) {
  TBeepCounter beeps;
  TIntEdit edit;
  EXPECT_EQ(edit.Value(), 5);
  EXPECT_EQ(edit.Edit()->text(), "5");
  edit.SetMin(1);
  edit.SetMax(10);
  edit.show();
  // The typed 0 lies below the minimum of 1 and is rewritten as "1" without a beep.
  Retype(edit.Edit(), "0");
  EXPECT_EQ(edit.Edit()->text(), "1");
  EXPECT_EQ(edit.Value(), 1);
  QTest::mouseClick(edit.DownButton(), Qt::LeftButton);
  EXPECT_EQ(edit.Edit()->text(), "1");
  // A lone minus sign does not parse, so it beeps and the previous text returns.
  Retype(edit.Edit(), "-");
  EXPECT_EQ(beeps.Count(), 1);
  EXPECT_EQ(edit.Edit()->text(), "1");
}

TEST(IntEdit, StepsDoNotOverflow) {
  TIntEdit edit;
  // The limits are widened first, so that the value assigned below lies inside the range.
  edit.SetMin(INT32_MIN);
  edit.SetMax(INT32_MAX);
  edit.SetIncrement(INT32_MAX);
  edit.SetValue(INT32_MAX - 1);
  // The exact sum is 2147483646 + 2147483647 = 4294967293, which does not fit in 32 bits. Signed
  // overflow is undefined in C++, so the step must be limited without forming that sum in an
  // int32_t.
  QTest::mouseClick(edit.UpButton(), Qt::LeftButton);
  EXPECT_EQ(edit.Value(), INT32_MAX);
}

TEST(NumberEdits, ArrowWidthLaysTheButtonsOutAtTheRight) {
  TRealEdit edit;
  edit.resize(100, edit.height());
  edit.SetArrowWidth(20);
  const int h = edit.height();
  EXPECT_EQ(h, edit.Edit()->height());
  EXPECT_EQ(edit.Edit()->geometry(), QRect(0, 0, 80, h));
  EXPECT_EQ(edit.UpButton()->geometry(), QRect(80, 0, 20, h / 2));
  // With an odd height one row stays free between the buttons: for h = 23 both are 11 high and the
  // lower one starts at 12.
  EXPECT_EQ(edit.DownButton()->geometry(), QRect(80, h - h / 2, 20, h / 2));
}

// Black where the triangle is, so that the glyph's shape can be read off.
bool IsBlack(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) == 255; }

// With size s the base is 2s - 1 pixels long and the tip lies s - 1 pixels away from it. For s = 4
// the upward tip is at (3, 0) and the base fills x = 0 to 6 of row 3; for s = 6 the base of the
// left arrow fills y = 0 to 10 of column 6, with the tip at (1, 5).
TEST(ArrowGlyphs, TrianglesOfThePartsSizes) {
  // A numeric edit's button 16 × 11: s = min(5, 4) = 4, bitmap 8 × 5.
  const QImage up = VerticalArrowGlyph(true, 16, 11).toImage();
  ASSERT_EQ(up.size(), QSize(8, 5));
  EXPECT_TRUE(IsBlack(up, 3, 0));
  EXPECT_FALSE(IsBlack(up, 2, 0));
  for (int x = 0; x < 7; ++x) EXPECT_TRUE(IsBlack(up, x, 3)) << x;
  EXPECT_FALSE(IsBlack(up, 7, 3));
  const QImage down = VerticalArrowGlyph(false, 16, 11).toImage();
  EXPECT_TRUE(IsBlack(down, 3, 3));
  EXPECT_TRUE(IsBlack(down, 0, 0));

  // A palette button 13 × 25: s = min(6, 6) = 6, bitmap 8 × 11.
  const QImage left = HorizontalArrowGlyph(true, 13, 25).toImage();
  ASSERT_EQ(left.size(), QSize(8, 11));
  for (int y = 0; y <= 10; ++y) EXPECT_TRUE(IsBlack(left, 6, y)) << y;
  EXPECT_TRUE(IsBlack(left, 1, 5));
  EXPECT_FALSE(IsBlack(left, 1, 4));
  EXPECT_FALSE(IsBlack(left, 0, 5));
  const QImage right = HorizontalArrowGlyph(false, 13, 25).toImage();
  for (int y = 0; y <= 10; ++y) EXPECT_TRUE(IsBlack(right, 1, y)) << y;
  EXPECT_TRUE(IsBlack(right, 6, 5));
  EXPECT_FALSE(IsBlack(right, 6, 4));
}

}  // namespace
