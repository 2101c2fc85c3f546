// The example editor on scripts written as text: what OK writes back, what
// Cancel leaves alone, and the command list's editing and enabling.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "examples/ExampleText.h"
#include "examples/LanguageGroup.h"
#include "examples/MasterEditForm.h"

namespace {

// Puts the initial state in front, so the tests write only languages and commands. A failed ASSERT
// here leaves just this function, not the test that called it.
void Script(TShowList& show, const std::string& text) {
  std::string error;
  ASSERT_TRUE(BuildExample("initial-state empty\n" + text, "/", show, error)) << error;
}

// Commands of other kinds are skipped; the check of Kind() is what makes the cast to TShowCmdDelay
// valid.
std::vector<int32_t> Delays(const TShowList& show) {
  std::vector<int32_t> delays;
  for (int i = 0; i < show.Count(); ++i)
    if (show[i]->Kind() == ckDelay) delays.push_back(static_cast<const TShowCmdDelay*>(show[i])->Delay);
  return delays;
}

QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  return lines;
}

// Each row is added to the selection without dropping the earlier ones, and the last one named
// becomes the current row: {4, 1, 2} selects three rows and leaves row 2 current.
void Select(QListWidget& list, std::initializer_list<int> rows) {
  list.clearSelection();
  for (int row : rows) list.setCurrentRow(row, QItemSelectionModel::Select);
}

// Six different times, so that a list of delays shows which commands are left and in what order.
constexpr char kSixDelays[] = "delay 100\ndelay 200\ndelay 300\ndelay 400\ndelay 500\ndelay 600\n";

}  // namespace

TEST(TMasterEditTest, AScriptWithoutLanguagesGetsEnglishOnOk) {
  TShowList source;
  Script(source, "mouse LBUTTONCLICK snStart 4 5 doc -1 scale 1 1\ndelay 1000\nopen \"cup.png\"\n");
  ASSERT_TRUE(source.Languages.empty());
  TMasterEditForm editor(source);
  EXPECT_EQ(Lines(*editor.lstCommands),
            QStringList({"Mouse: LBUTTONCLICK, snStart", "Delay: 1000 ms", "Open file: cup.png"}));
  // The editor offers one language although the source has none; the source gets its name only
  // through OK.
  EXPECT_EQ(editor.grbLanguage->lstLanguage->count(), 1);
  EXPECT_EQ(editor.grbLanguage->Selected(), 0);
  editor.btOK->click();
  EXPECT_EQ(source.Languages, std::vector<std::string>{"English"});
  EXPECT_EQ(source.Count(), 3);
}

TEST(TMasterEditTest, CancelLeavesTheSourceAsItWas) {
  TShowList source;
  Script(source, std::string("language \"English\"\nnote 2000 \"Press Start\"\n") + kSixDelays);
  source.FileName = "/examples/mine.shw";
  // The dump compares languages and commands in one go; the file name is checked separately.
  const std::string before = DumpExample(source);
  TMasterEditForm editor(source);
  editor.memNote->setPlainText("Another note");
  editor.btAddNote->click();
  Select(*editor.lstCommands, {1, 2});
  editor.btDeleteCommand->click();
  editor.grbLanguage->edtLanguage->setText("Deutsch");
  editor.grbLanguage->btAddLanguage->click();
  // Shows that the edits did reach the working copy. Without this, an unchanged source would prove
  // nothing about Cancel.
  ASSERT_EQ(editor.Work().Languages.size(), 2u);
  editor.btCancel->click();
  EXPECT_EQ(DumpExample(source), before);
  EXPECT_EQ(source.FileName, "/examples/mine.shw");
}

TEST(TMasterEditTest, DeletingThreeSelectedCommandsKeepsTheOrderOfTheRest) {
  TShowList source;
  Script(source, kSixDelays);
  TMasterEditForm editor(source);
  // The rows are named out of order on purpose: they hold 500, 200 and 300. Deleting them one
  // after another by their old numbers would hit wrong commands, since each deletion moves the
  // later rows up.
  Select(*editor.lstCommands, {4, 1, 2});
  ASSERT_TRUE(editor.btDeleteCommand->isEnabled());
  editor.btDeleteCommand->click();
  EXPECT_EQ(Delays(editor.Work()), (std::vector<int32_t>{100, 400, 600}));
  EXPECT_EQ(Lines(*editor.lstCommands), QStringList({"Delay: 100 ms", "Delay: 400 ms", "Delay: 600 ms"}));
  // No selection is left after the deletion, so a second click cannot take further commands.
  EXPECT_FALSE(editor.btDeleteCommand->isEnabled());
  // The working copy has already changed; the source follows only now.
  editor.btOK->click();
  EXPECT_EQ(Delays(source), (std::vector<int32_t>{100, 400, 600}));
}

TEST(TMasterEditTest, MoveUpAndDownTakeExactlyOneLineThatHasANeighbour) {
  TShowList source;
  Script(source, kSixDelays);
  TMasterEditForm editor(source);
  struct TCase {
    std::initializer_list<int> Rows;
    bool Up, Down;
  };
  // The first row has nothing above it and the last nothing below it; two rows together cannot
  // move, even with neighbours on both sides; row 3 can go either way.
  const TCase cases[] = {{{0}, false, true}, {{5}, true, false}, {{1, 2}, false, false}, {{3}, true, true}};
  for (const TCase& c : cases) {
    Select(*editor.lstCommands, c.Rows);
    EXPECT_EQ(editor.btMoveUp->isEnabled(), c.Up) << "first selected " << *c.Rows.begin();
    EXPECT_EQ(editor.btMoveDown->isEnabled(), c.Down) << "first selected " << *c.Rows.begin();
  }
  Select(*editor.lstCommands, {3});
  editor.btMoveUp->click();
  EXPECT_EQ(Delays(editor.Work()), (std::vector<int32_t>{100, 200, 400, 300, 500, 600}));
  // The selection goes along with the moved command. The two clicks on Move Down below depend on
  // this: they take 400 from row 2 to 3 and then to 4, past 300 and 500.
  EXPECT_EQ(editor.lstCommands->currentRow(), 2);
  EXPECT_TRUE(editor.lstCommands->item(2)->isSelected());
  EXPECT_EQ(editor.lstCommands->item(2)->text(), "Delay: 400 ms");
  editor.btMoveDown->click();
  editor.btMoveDown->click();
  EXPECT_EQ(Delays(editor.Work()), (std::vector<int32_t>{100, 200, 300, 500, 400, 600}));
}

TEST(TMasterEditTest, NotesAndDelaysAreAddedInsertedAndModifiedInTheCurrentLanguage) {
  TShowList source;
  Script(source, "language \"English\"\nlanguage \"Deutsch\"\ndelay 100\ndelay 200\n");
  TMasterEditForm editor(source);
  // Without text there is no note to add; without a changed time no delay to modify.
  EXPECT_FALSE(editor.btAddNote->isEnabled());
  // Making a row current loads its time into the field, so 200 appears and there is no change to
  // apply yet.
  editor.lstCommands->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(editor.speDelay->value(), 200);
  EXPECT_FALSE(editor.btModifyDelay->isEnabled());
  editor.speDelay->setValue(1500);
  editor.btModifyDelay->click();
  editor.memNote->setPlainText("Drücken Sie Start");
  editor.speNoteDelay->setValue(2500);
  // The note is written in the second language, Deutsch; what is inserted belongs to the language
  // selected at that moment.
  editor.grbLanguage->lstLanguage->setCurrentRow(1);
  // Insert puts the note before the current row: row 1 held the delay of 1500, which moves to row
  // 2.
  editor.btInsertNote->click();
  EXPECT_EQ(Lines(*editor.lstCommands),
            QStringList({"Delay: 100 ms", "Note: 2500 ms, Drücken Sie Start", "Delay: 1500 ms"}));
  EXPECT_FALSE(editor.btModifyNote->isEnabled());
  // In English the note has no text yet.
  editor.grbLanguage->lstLanguage->setCurrentRow(0);
  // The time belongs to the language just as the text does, so English starts with 0 ms and not
  // with the 2500 of the German note.
  EXPECT_EQ(editor.lstCommands->item(1)->text(), "Note: 0 ms, ");
  EXPECT_EQ(editor.grbLanguage->edtLanguage->text(), "English");
  editor.memNote->setPlainText("Press Start");
  editor.speNoteDelay->setValue(2000);
  ASSERT_TRUE(editor.btModifyNote->isEnabled());
  editor.btModifyNote->click();
  EXPECT_EQ(editor.lstCommands->item(1)->text(), "Note: 2000 ms, Press Start");
  editor.btOK->click();
  int32_t time = 0;
  std::string text;
  // Reading the German note after the English one was changed to 2000 ms shows that neither
  // overwrites the other.
  source.SetLanguageIndex(1);
  source.GetNote(source[1], time, text);
  EXPECT_EQ(time, 2500);
  EXPECT_EQ(text, "Drücken Sie Start");
  EXPECT_EQ(Delays(source), (std::vector<int32_t>{100, 1500}));
}

TEST(TMasterEditTest, TheStopwatchesPutTheTimeTheyRanIntoTheirFields) {
  TShowList source;
  TMasterEditForm editor(source);
  int now = 10'000;
  // The clock is a variable the test moves on itself, so the measured times are exact and nothing
  // has to wait. The note's stopwatch runs from 10000 to 13250 and gives 3250; the other runs from
  // 13250 to 13950 and gives 700.
  editor.TimeOfDay = [&now] { return now; };
  editor.btNoteTimer->click();
  EXPECT_EQ(editor.btNoteTimer->text(), "Stop Timer");
  now += 3'250;
  // Starting the other stopwatch stops the first.
  editor.btTimer->click();
  EXPECT_FALSE(editor.btNoteTimer->isChecked());
  EXPECT_EQ(editor.btNoteTimer->text(), "Start Timer");
  EXPECT_EQ(editor.speNoteDelay->value(), 3'250);
  now += 700;
  editor.btTimer->click();
  EXPECT_EQ(editor.speDelay->value(), 700);
  EXPECT_EQ(editor.btTimer->text(), "Start Timer");
}
