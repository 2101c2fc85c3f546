// The translation tool on example files of the test's own: the two
// languages side by side, the second language's time, the language
// operations, saving and the question when it closes with changes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "collections/IntEdit.h"
#include "examples/ExampleText.h"
#include "examples/LanguageGroup.h"
#include "examples/TranslateExampleForm.h"
#include "shell/MessageBoxes.h"
#include "tests/shell/services/FakeTexts.h"
#include "tests/shell/services/ModalAnswer.h"

namespace {

// Drives the translation form as a user would: it fills edits, picks rows and clicks buttons, then
// checks the lists, the labels, the example in memory and the file on disk. A test first builds
// its file with Example, then creates a form on the fixture's texts, message boxes and temporary
// folder, and loads the file by LoadFile or Open. An action expected to show a message box runs
// inside Boxes, which presses the button and returns the texts for comparison.
class TTranslateExampleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

  // An example file of the text; its path.
  QString Example(const std::string& name, const std::string& text) {
    // The first line is put in here, so the tests' texts start at their languages. The checks are
    // EXPECT and not ASSERT because a fatal assertion needs a function that returns void.
    TShowList show;
    std::string error;
    EXPECT_TRUE(BuildExample("initial-state empty\n" + text, "/", show, error)) << error;
    const QString path = folder_.filePath(QString::fromStdString(name));
    EXPECT_TRUE(show.SaveToFile(path.toStdString()));
    return path;
  }

  // Runs `action`; each message box it shows is noted and answered.
  QStringList Boxes(const std::function<void()>& action,
                    QMessageBox::StandardButton answer = QMessageBox::Ok) {
    // The texts are in the order the boxes appeared, so comparing the whole list also proves that
    // no further box came. The answer must be a button the box really has, since button() gives
    // null for others. A modal that is no message box is not answered here.
    QStringList texts;
    AnswerModalsWhile(action, [&](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        texts << box->text();
        box->button(answer)->click();
      }
    });
    return texts;
  }

  // Must stay above boxes_, which is built from it: members are constructed in the order of their
  // declaration.
  TFakeTexts texts_;
  TMessageBoxes boxes_{texts_};
  QTemporaryDir folder_;
};

// A note holds a time and a text per language, in the order of the languages. The first note has
// time 0 and no text in German, the second is complete in both. The delay between them is a
// command too, so the notes are commands 0 and 2 but rows 0 and 1 of the list.
constexpr char kTwoLanguages[] =
    "language \"English\"\nlanguage \"Deutsch\"\n"
    "note 3000 \"Press Start\" 0 \"\"\n"
    "delay 1000\n"
    "note 2000 \"Look at the sky\" 2500 \"Sehen Sie den Himmel\"\n";

}  // namespace

TEST_F(TTranslateExampleTest, ASecondLanguageWithoutTimeShowsTheFirstsTimeAndModifyStoresIt) {
  TTranslateExampleForm form(texts_, boxes_, folder_.path());
  ASSERT_TRUE(form.LoadFile(Example("sky.shw", kTwoLanguages)));
  EXPECT_EQ(form.windowTitle(), "Translate Example");  // the caption is Open's
  ASSERT_EQ(form.lstNotes->count(), 2);
  EXPECT_EQ(form.lstNotes->item(0)->text(), "1) 3000 ms, Press Start");
  EXPECT_EQ(form.lstNotes->item(1)->text(), "2) 2000 ms, Look at the sky");
  form.cmbSecondLanguage->setCurrentIndex(1);
  EXPECT_EQ(form.memFirstLanguage->toPlainText(), "Press Start");
  EXPECT_EQ(form.lbDisplayTime1->text(), "Display time: 3000 ms");
  EXPECT_EQ(form.memSecondLanguage->toPlainText(), "");
  // The file has 0 here, so the edit offers the first language's 3000.
  EXPECT_EQ(form.edtSecondTime->Value(), 3000);
  // Offering that time is no change yet: there is nothing to save until Modify is clicked.
  EXPECT_FALSE(form.btSave->isEnabled());
  form.memSecondLanguage->setPlainText("Drücken Sie Start");
  form.btModifySecond->click();
  const TShowCmdNote* note = TShowList::AsNote(form.Example()[0]);
  ASSERT_NE(note, nullptr);
  // The time was never typed: the 3000 offered in the edit is stored along with the text, in place
  // of the 0.
  EXPECT_EQ(*note->Notes[1], (TNoteItem{3000, "Drücken Sie Start"}));
  EXPECT_TRUE(form.Modified());
  EXPECT_TRUE(form.btSave->isEnabled());
  // A note timed in both languages shows its own times.
  form.lstNotes->setCurrentRow(1);
  EXPECT_EQ(form.edtSecondTime->Value(), 2500);
  EXPECT_EQ(form.lbDisplayTime1->text(), "Display time: 2000 ms");
}

TEST_F(TTranslateExampleTest, ClosingWithChangesAsksAndCancelKeepsTheToolOpen) {
  const QString path = Example("sky.shw", kTwoLanguages);
  TTranslateExampleForm form(texts_, boxes_, folder_.path());
  // Stands in for the file dialog. The lambda holds a reference to path, which is declared before
  // the form and so outlives it.
  form.ChooseOpenFile = [&path](const QString&) { return path; };
  form.Open();
  // Open puts the file name in the caption, which LoadFile alone does not do.
  EXPECT_EQ(form.windowTitle(), "Translate Example: sky.shw");
  form.show();
  form.cmbSecondLanguage->setCurrentIndex(1);
  form.memSecondLanguage->setPlainText("Drücken Sie Start");
  form.btModifySecond->click();

  // Cancel has to stop the close itself: the form stays visible and the change is still pending,
  // so the next close asks again.
  EXPECT_EQ(Boxes([&] { form.btExit->click(); }, QMessageBox::Cancel),
            QStringList{"Example was modified. Save it?"});
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(Boxes([&] { form.close(); }, QMessageBox::Yes), QStringList{"Example was modified. Save it?"});
  EXPECT_FALSE(form.isVisible());
  // Reads the file back into a fresh list, so the check sees what Yes wrote to disk and not the
  // form's own copy.
  TShowList saved;
  ASSERT_TRUE(saved.LoadFromFile(path.toStdString()));
  EXPECT_EQ(*TShowList::AsNote(saved[0])->Notes[1], (TNoteItem{3000, "Drücken Sie Start"}));
}

TEST_F(TTranslateExampleTest, LanguagesAddedAndDeletedReachTheDropDownListsAndTheNotes) {
  TTranslateExampleForm form(texts_, boxes_, folder_.path());
  ASSERT_TRUE(form.LoadFile(Example("sky.shw", kTwoLanguages)));
  // The first list leaves its first entry before the language is added, so a refill that lost the
  // selection would show below.
  form.cmbFirstLanguage->setCurrentIndex(1);
  form.grbLanguage->edtLanguage->setText("Français");
  form.grbLanguage->btAddLanguage->click();
  EXPECT_TRUE(form.grbLanguage->edtLanguage->text().isEmpty());
  ASSERT_EQ(form.cmbFirstLanguage->count(), 3);
  EXPECT_EQ(form.cmbFirstLanguage->currentText(), "Deutsch");
  EXPECT_EQ(form.cmbSecondLanguage->currentText(), "English");
  // Command 2 is the second note. It was written with two languages and must get a third entry, or
  // its entries would no longer match the languages.
  EXPECT_EQ(TShowList::AsNote(form.Example()[2])->Notes.Count(), 3);
  EXPECT_TRUE(form.Modified());
  // Deleting the language the first list shows selects that list's first name.
  form.grbLanguage->lstLanguage->setCurrentRow(1);
  EXPECT_EQ(form.lstNotes->item(1)->text(), "2) 2500 ms, Sehen Sie den Himmel");
  form.grbLanguage->btDeleteLanguage->click();
  EXPECT_EQ(form.cmbFirstLanguage->currentText(), "English");
  EXPECT_EQ(form.Example().Languages, (std::vector<std::string>{"English", "Français"}));
  EXPECT_EQ(form.lstNotes->item(1)->text(), "2) 2000 ms, Look at the sky");
  // The last language cannot go.
  form.grbLanguage->lstLanguage->setCurrentRow(1);
  form.grbLanguage->btDeleteLanguage->click();
  EXPECT_FALSE(form.grbLanguage->btDeleteLanguage->isEnabled());
}

TEST_F(TTranslateExampleTest, AnExampleWithoutNotesIsSaidSo) {
  TTranslateExampleForm form(texts_, boxes_, folder_.path());
  const QString path = Example("silent.shw", "language \"English\"\ndelay 500\n");
  // Having no notes is a message and not a failure: LoadFile still returns true and the language
  // list is filled.
  EXPECT_EQ(Boxes([&] { EXPECT_TRUE(form.LoadFile(path)); }), QStringList{"Example has no notes."});
  EXPECT_EQ(form.lstNotes->count(), 0);
  EXPECT_FALSE(form.btModifySecond->isEnabled());
  EXPECT_EQ(form.grbLanguage->lstLanguage->count(), 1);
}

TEST_F(TTranslateExampleTest, AFileThatCannotBeWrittenKeepsTheChangesToAskAbout) {
  TTranslateExampleForm form(texts_, boxes_, folder_.path());
  ASSERT_TRUE(form.LoadFile(Example("sky.shw", kTwoLanguages)));
  form.grbLanguage->edtLanguage->setText("Français");
  form.grbLanguage->btAddLanguage->click();
  // The folder does not exist, so the write fails whatever rights the test runs with.
  form.ChooseSaveFile = [this](const QString&) { return folder_.filePath("missing/folder/sky.shw"); };
  EXPECT_EQ(Boxes([&] { form.btSaveAs->click(); }).size(), 1);
  EXPECT_TRUE(form.Modified());
  // The caption does not take the name of a file that was not written.
  EXPECT_EQ(form.windowTitle(), "Translate Example");
}
