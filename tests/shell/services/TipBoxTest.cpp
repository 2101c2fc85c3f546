/*
 * Checks the box that offers one numbered technique at the start: what it shows for a number, how
 * the stored number moves on, and when an example is played. StartAndPress schedules a button
 * press and then makes the blocking start call; the new number ends up in Settings and the name of
 * a played example in Played. Other tests build the box directly and click it without a modal
 * loop. The layout test loads the shipped languages to measure real texts, and the last test
 * checks the number rules without a window.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "FakeTexts.h"
#include "ModalAnswer.h"
#include "localization/Language.h"
#include "localization/TipBox.h"
#include "platform/ProgramFolder.h"

namespace {

class TipBoxTest : public ::testing::Test {
 protected:
  TipBoxTest() {
    Texts.Set("Techniques Dialog", 0, "Technique");
    // Only %d is to be replaced and %% to become a single percent sign. The %s has to survive as
    // it stands, which shows that a stray placeholder in a language file is not taken for an
    // argument.
    Texts.Set("Techniques Dialog", 1, "Shall I show example %d? (100%% automatic, %s stays)");
  }

  // Starts the box as the main window does and presses `button` in it.
  bool StartAndPress(const char* button) {
    // Runs inside the event loop of the start call below. The heading is copied before the click,
    // since the click ends the box.
    WhenModal([this, button](QWidget* modal) {
      ShownHeading = modal->findChild<QLabel*>("lbTipNumber")->text();
      modal->findChild<QPushButton*>(button)->click();
    });
    return ShowTechniquesAtStartup(Texts, Settings, [this](const QString& name) { Played << name; });
  }

  void Click(TTipBox& box, const char* button) { box.findChild<QPushButton*>(button)->click(); }

  TFakeTexts Texts;
  TLocalSettings Settings;
  QStringList Played;
  QString ShownHeading;
};

TEST_F(TipBoxTest, ShowsTheStoredTechnique) {
  Settings.TechniqueNumber = 15;
  TTipBox box(Texts, Settings);
  EXPECT_EQ(box.windowTitle(), "Techniques Dialog#17");
  EXPECT_EQ(box.HeadingText(), "Technique 15");
  // The technique's text is entry number + 1, here 16 for technique 15, followed by a blank line
  // and the question with the number filled in.
  EXPECT_EQ(box.TipText(), "Techniques Dialog#16\n\nShall I show example 15? (100% automatic, %s stays)");
  EXPECT_EQ(box.findChild<QLabel*>("lbComment")->text(), "Techniques Dialog#19");
  EXPECT_EQ(box.findChild<QCheckBox*>("chbDisplay")->text(), "Techniques Dialog#18");
  EXPECT_EQ(box.findChild<QPushButton*>("btYes")->text(), "Common#65");
  EXPECT_EQ(box.findChild<QPushButton*>("btNo")->text(), "Common#66");
  EXPECT_EQ(box.findChild<QPushButton*>("btNext")->text(), "Common#67");
}

// Closing moves the stored number from 15 round to 1, but Yes must still play the technique that
// was on show, Example15.
TEST_F(TipBoxTest, FifteenClosesToOneAndYesPlaysFifteen) {
  Settings.TechniqueNumber = 15;
  EXPECT_TRUE(StartAndPress("btYes"));
  EXPECT_EQ(ShownHeading, "Technique 15");
  EXPECT_EQ(Settings.TechniqueNumber, 1);
  EXPECT_EQ(Played, QStringList{"Example15"});
}

// Two presses of Next go from 14 to 15 and on to 1. Yes then plays Example1, and closing advances
// the stored number once more, to 2.
TEST_F(TipBoxTest, NextTwiceFromFourteenWrapsAndYesPlaysTheOneShown) {
  Settings.TechniqueNumber = 14;
  WhenModal([this](QWidget* modal) {
    auto* box = static_cast<TTipBox*>(modal);
    Click(*box, "btNext");
    EXPECT_EQ(box->HeadingText(), "Technique 15");
    Click(*box, "btNext");
    EXPECT_EQ(box->HeadingText(), "Technique 1");
    EXPECT_EQ(box->TipText(), "Techniques Dialog#2\n\nShall I show example 1? (100% automatic, %s stays)");
    Click(*box, "btYes");
  });
  EXPECT_TRUE(ShowTechniquesAtStartup(Texts, Settings, [this](const QString& name) { Played << name; }));
  EXPECT_EQ(Settings.TechniqueNumber, 2);
  EXPECT_EQ(Played, QStringList{"Example1"});
}

// For a number outside 1 to 15 the heading repeats it and the text stays empty. Next then goes to
// 1, not to 21 from 20, and writes it to Settings while the box is still open.
TEST_F(TipBoxTest, NumbersOutsideTheRangeShowNoTextAndGoOnToOne) {
  for (const int stored : {0, 20, -3}) {
    Settings.TechniqueNumber = stored;
    TTipBox box(Texts, Settings);
    EXPECT_EQ(box.HeadingText(), "Technique " + QString::number(stored));
    EXPECT_TRUE(box.TipText().isEmpty()) << stored;
    Click(box, "btNext");
    EXPECT_EQ(Settings.TechniqueNumber, 1) << stored;
    EXPECT_EQ(box.HeadingText(), "Technique 1");
  }
}

// No and the close box both count as seen: the number goes from 3 to 4 to 5, one step per start,
// and nothing is played.
TEST_F(TipBoxTest, AnyCloseAdvancesOnceAndOnlyYesPlays) {
  Settings.TechniqueNumber = 3;
  EXPECT_FALSE(StartAndPress("btNo"));
  EXPECT_EQ(Settings.TechniqueNumber, 4);

  WhenModal([](QWidget* modal) { modal->close(); });  // the close box counts as No
  EXPECT_FALSE(ShowTechniquesAtStartup(Texts, Settings, [this](const QString& name) { Played << name; }));
  EXPECT_EQ(Settings.TechniqueNumber, 5);
  EXPECT_TRUE(Played.isEmpty());
}

TEST_F(TipBoxTest, ClearedCheckBoxAndNoMeansNoBoxNextTime) {
  WhenModal([](QWidget* modal) {
    modal->findChild<QCheckBox*>("chbDisplay")->click();
    modal->findChild<QPushButton*>("btNo")->click();
  });
  ShowTechniquesAtStartup(Texts, Settings, {});
  EXPECT_EQ(Settings.ShowTechniques, 0);
  // Taken after the first start has advanced the number; the second start shows no box and so must
  // not advance it again.
  const int numberBefore = Settings.TechniqueNumber;
  bool shown = false;
  // The short deadline matters: no box is expected, and with the default of a minute the polling
  // would outlive this test and its local `shown`.
  WhenModal(
      [&shown](QWidget* modal) {
        shown = true;
        modal->close();
      },
      200);
  EXPECT_FALSE(ShowTechniquesAtStartup(Texts, Settings, [this](const QString& name) { Played << name; }));
  EXPECT_EQ(Settings.TechniqueNumber, numberBefore);
  EXPECT_TRUE(Played.isEmpty());
  // 300 ms outlasts the 200 ms deadline, so the polling is over before `shown` is checked and goes
  // out of scope.
  QTest::qWait(300);  // a box would have been answered by now
  EXPECT_FALSE(shown);
}

// Every technique of the shipped languages fits its field whichever
// technique the box opened with, and Next never resizes the box.
TEST(TipBoxLayout, EveryShippedTechniqueFitsAfterNext) {
  for (const char* file : {"English.ini", "Deutsch.ini"}) {
    TLanguage language;
    ASSERT_TRUE(language.LoadFromFile(ProgramDataFolder() + "Language/" + file)) << file;
    TLocalSettings settings;
    settings.TechniqueNumber = 1;
    TTipBox box(language, settings);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Measured once the window is exposed, when the layout has settled; each later technique is
    // compared with this size.
    const QSize size = box.size();
    auto* tip = box.findChild<QLabel*>("lbTip");
    auto* next = box.findChild<QPushButton*>("btNext");
    for (int shown = 1; shown <= kTechniqueCount; ++shown) {
      // The last word of the heading is the number in either language, so the check does not
      // depend on the translated word before it.
      EXPECT_EQ(box.HeadingText().section(' ', -1), QString::number(shown));
      // The height the wrapped text needs at the label's present width must not exceed the height
      // the label has.
      EXPECT_LE(tip->heightForWidth(tip->width()), tip->height()) << file << " technique " << shown;
      EXPECT_EQ(box.size(), size) << file << " technique " << shown;
      next->click();
    }
  }
}

TEST(TechniqueNumbers, NextAndExampleName) {
  const std::pair<int, int> next[] = {{1, 2}, {14, 15}, {15, 1}, {0, 1}, {20, 1}, {-7, 1}};
  for (const auto& [from, to] : next) EXPECT_EQ(NextTechnique(from), to) << from;
  // The example name belongs to the number after the advance: 2 gives Example1, and 1 wraps back
  // to Example15.
  EXPECT_EQ(TechniqueExampleName(1), "Example15");
  EXPECT_EQ(TechniqueExampleName(2), "Example1");
  EXPECT_EQ(TechniqueExampleName(16), "Example15");
}

}  // namespace
