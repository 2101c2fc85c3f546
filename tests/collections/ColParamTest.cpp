/*
 * Tests the colour correction parameters window against a settings record that it reads and writes
 * directly. The tests drive the lists, boxes and buttons as a user would, then compare the
 * record's bytes with what the widgets show. The fake texts name their own section and number, so
 * an expected string also tells which language text was asked for.
 */
#include "collections/ColParam.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "WidgetTestSupport.h"

namespace {

// The window is declared last because it is constructed from texts and config; members are
// destroyed in reverse order, so both outlive it.
struct TParams {
  TParams() : window(nullptr, texts, config) {}
  TFakeTexts texts;
  TConfigRecord config;
  TColCorParam window;
};

TEST(CorrectionParameters, TakesTheRecordAndTheLanguageTexts) {
  TFakeTexts texts;
  TConfigRecord config;
  // The values differ from each other and from the defaults where it matters: white 4 and black 1
  // would reveal swapped lists, and the two switches set to 0 must show unchecked while the
  // untouched ones stay checked.
  config.WhiteLevel = 4;
  config.BlackLevel = 1;
  config.BlackContrast = 0;
  config.WhiteSheet = 0;
  TColCorParam window(nullptr, texts, config);
  EXPECT_TRUE(window.isHidden());
  EXPECT_TRUE(window.windowFlags() & Qt::Tool);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window.windowTitle(), "Color correction parameters #0");
  EXPECT_EQ(window.WhiteLevelList()->count(), 5);
  // The five level names are texts 10 to 14, so entry 0 shows number 10 and entry 4 number 14, in
  // both lists.
  EXPECT_EQ(window.WhiteLevelList()->itemText(0), "Color correction parameters #10");
  EXPECT_EQ(window.BlackLevelList()->itemText(4), "Color correction parameters #14");
  EXPECT_EQ(window.WhiteLevelList()->currentIndex(), 4);
  EXPECT_EQ(window.BlackLevelList()->currentIndex(), 1);
  EXPECT_TRUE(window.WhiteHuesBox()->isChecked());
  EXPECT_FALSE(window.BlackHuesBox()->isChecked());
  EXPECT_FALSE(window.WhiteSheetBox()->isChecked());
  EXPECT_TRUE(window.BlackPaintBox()->isChecked());
  EXPECT_EQ(window.WhiteSheetBox()->text(), "Color correction parameters #6");
  EXPECT_EQ(window.PhotoButton()->toolTip(), "Color correction parameters #9");
  EXPECT_EQ(window.HelpButton()->text(), "Common #63");
  EXPECT_GE(window.width(), 450);
}

// Level 0 means no correction for that side: its switches are greyed, but their bytes and check
// marks stay, so choosing a level again brings the old switches back. Black and white are
// independent of each other.
TEST(CorrectionParameters, LevelNoneDisablesItsSwitchesKeepingTheirBytes) {
  TParams p;
  p.window.show();
  p.window.WhiteLevelList()->setCurrentIndex(0);
  EXPECT_EQ(p.config.WhiteLevel, 0);
  EXPECT_FALSE(p.window.WhiteHuesBox()->isEnabled());
  EXPECT_FALSE(p.window.WhiteSheetBox()->isEnabled());
  EXPECT_TRUE(p.window.BlackHuesBox()->isEnabled());
  EXPECT_EQ(p.config.WhiteContrast, 1);
  EXPECT_EQ(p.config.WhiteSheet, 1);
  EXPECT_TRUE(p.window.WhiteHuesBox()->isChecked());

  p.window.BlackLevelList()->setCurrentIndex(0);
  EXPECT_FALSE(p.window.BlackPaintBox()->isEnabled());
  // Leaving level 0 enables the white switches again, with WhiteSheet still checked from before.
  p.window.WhiteLevelList()->setCurrentIndex(3);
  EXPECT_EQ(p.config.WhiteLevel, 3);
  EXPECT_TRUE(p.window.WhiteHuesBox()->isEnabled());
  EXPECT_TRUE(p.window.WhiteSheetBox()->isChecked());
}

// Clicks BlackPaint twice to see both directions, 1 to 0 and back; the programmatic setChecked on
// the other box must store its byte too.
TEST(CorrectionParameters, SwitchesStoreTheirBytes) {
  TParams p;
  p.window.show();
  QTest::mouseClick(p.window.BlackPaintBox(), Qt::LeftButton);
  EXPECT_EQ(p.config.BlackPaint, 0);
  QTest::mouseClick(p.window.BlackPaintBox(), Qt::LeftButton);
  EXPECT_EQ(p.config.BlackPaint, 1);
  p.window.WhiteHuesBox()->setChecked(false);
  EXPECT_EQ(p.config.WhiteContrast, 0);
}

TEST(CorrectionParameters, PhotoFiresFirstThenSetsThePreset) {
  TParams p;
  p.config.WhiteLevel = 0;
  p.config.BlackLevel = 4;
  // Everything starts away from the preset, so each value checked after the click must have been
  // set by it.
  p.config.WhiteContrast = p.config.BlackContrast = p.config.WhiteSheet = p.config.BlackPaint = 0;
  // The window read the record when it was constructed, so later changes to the record need this
  // call to reach the widgets.
  p.window.UpdateControls();
  p.window.show();
  int photos = 0;
  QObject::connect(&p.window, &TColCorParam::OnPhoto, [&] {
    ++photos;
    // A listener still sees the old record: WhiteLevel is 0 inside the signal and 2 once the click
    // has been handled.
    EXPECT_EQ(p.config.WhiteLevel, 0) << "OnPhoto comes before the preset";
  });
  QTest::mouseClick(p.window.PhotoButton(), Qt::LeftButton);
  EXPECT_EQ(photos, 1);
  EXPECT_EQ(p.config.WhiteLevel, 2);
  EXPECT_EQ(p.config.BlackLevel, 2);
  for (uint8_t flag :
       {p.config.WhiteContrast, p.config.BlackContrast, p.config.WhiteSheet, p.config.BlackPaint})
    EXPECT_EQ(flag, 1);
  EXPECT_EQ(p.window.WhiteLevelList()->currentIndex(), 2);
  EXPECT_EQ(p.window.BlackLevelList()->currentIndex(), 2);
  for (QCheckBox* box : {p.window.WhiteHuesBox(), p.window.BlackHuesBox(), p.window.WhiteSheetBox(),
                         p.window.BlackPaintBox()}) {
    EXPECT_TRUE(box->isChecked());
    // The white switches were disabled by level 0 before the click, so this also shows that the
    // preset refreshes the enabling.
    EXPECT_TRUE(box->isEnabled());
  }
}

TEST(CorrectionParameters, HelpAsksForTopicTwo) {
  TParams p;
  p.window.show();
  QSignalSpy help(&p.window, &TColCorParam::OnHelp);
  QTest::mouseClick(p.window.HelpButton(), Qt::LeftButton);
  ASSERT_EQ(help.count(), 1);
  // The signal's first argument is the help topic.
  EXPECT_EQ(help.at(0).at(0).toInt(), 2);
}

TEST(CorrectionParameters, ReportsItsVisibility) {
  TParams p;
  // The spy is attached before show, so the list holds exactly one true for showing and one false
  // for closing.
  QSignalSpy visibility(&p.window, &TColCorParam::OnVisibilityChanged);
  p.window.show();
  p.window.close();
  ASSERT_EQ(visibility.count(), 2);
  EXPECT_TRUE(visibility.at(0).at(0).toBool());
  EXPECT_FALSE(visibility.at(1).at(0).toBool());
}

// The list has indexes 0 to 4, so a stored 9 is shown as 4. Merely displaying it must not write
// the 4 back to the record.
TEST(CorrectionParameters, ADamagedLevelShowsAsDeepAndKeepsItsByte) {
  TParams p;
  p.config.BlackLevel = 9;
  p.window.UpdateControls();
  EXPECT_EQ(p.window.BlackLevelList()->currentIndex(), 4);
  EXPECT_EQ(p.config.BlackLevel, 9);
}

}  // namespace
