/*
 * Drives the options dialog over settings records and a temporary folder of language files, then
 * reads the records back. The fixture fills the folder, Make builds a dialog on the fixture's
 * records, and the tests reach its widgets by object name. The records and the folder outlive a
 * dialog, so a test can cancel one, make a second and compare what was stored. Choices that are
 * not written to the records, such as the language file and the two limits, are read from the
 * dialog's getters. The modal test goes through ShowOptionsDialog instead and has to schedule its
 * answer before that blocking call.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>

#include "FakeTexts.h"
#include "ModalAnswer.h"
#include "collections/IntEdit.h"
#include "core/UndoHistory.h"
#include "imaging/ImagingLimits.h"
#include "shell/MessageBoxes.h"
#include "shell/OptionsDialog.h"

namespace {

class OptionsDialogTest : public ::testing::Test {
 protected:
  OptionsDialogTest() {
    // Mixed case in names and extensions is deliberate: the list test expects deutsch.ini before
    // English.ini, while plain character order would put the capital E first.
    for (const auto& [file, name] :
         {std::pair{"English.ini", "English"}, {"deutsch.ini", "Deutsch"}, {"Russian.INI", "Russkij"}}) {
      QFile ini(Folder.filePath(file));
      ini.open(QIODevice::WriteOnly);
      // The content reaches the disk when `ini` is destroyed at the end of each pass, before a
      // dialog can read it.
      ini.write(QByteArray("[Language]\nLanguage=") + name + "\n[Common]\nA=x\n");
    }
    // An empty file of another type, which the list test expects not to find among the languages.
    QFile other(Folder.filePath("notes.txt"));
    other.open(QIODevice::WriteOnly);
  }

  // Replaces the dialog of an earlier call, so widget pointers taken from that one are dead
  // afterwards. The name function echoes the path it gets, which lets a test see which file the
  // label asked for without parsing one.
  TOptionsDialog* Make(const QString& stored = "English.ini") {
    Dialog = std::make_unique<TOptionsDialog>(Texts, Config, Local, Folder.path(), stored,
                                              [](const std::string& path) { return "name of " + path; });
    return Dialog.get();
  }
  template <class T>
  T* Child(const char* name) {
    return Dialog->findChild<T*>(name);
  }
  // Searches without a name, so it relies on the dialog having a single button box.
  QPushButton* Button(QDialogButtonBox::StandardButton which) {
    return Dialog->findChild<QDialogButtonBox*>()->button(which);
  }

  TFakeTexts Texts;
  TConfigRecord Config;
  TLocalSettings Local;
  QTemporaryDir Folder;
  // A limit edit shows the machine's default for a stored 0 and answers 0 for
  // a value left at that default, so that the default follows the machine.
  void ExpectLimitChoices(int32_t machine, const char* editName, void (TOptionsDialog::*set)(int32_t),
                          int32_t (TOptionsDialog::*chosen)() const) {
    // Two other values, whatever this machine's memory.
    const int32_t some = machine == 120 ? 121 : 120, small = machine == 7 ? 8 : 7;
    // With a machine default of 4000, the third row stores 120, types 4000 and expects 0; the
    // fourth stores 0, sees 4000, types 7 and expects 7.
    const struct {
      int32_t stored;
      int32_t typed;  // 0: left as shown
      int32_t shown, chosen;
    } cases[] = {
        {0, 0, machine, 0},
        {some, 0, some, some},
        {some, machine, some, 0},  // back to the default
        {0, small, machine, small},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.stored);
      Make();
      (Dialog.get()->*set)(c.stored);
      auto* edit = Child<TIntEdit>(editName);
      EXPECT_EQ(edit->Value(), c.shown);
      if (c.typed) edit->SetValue(c.typed);
      Button(QDialogButtonBox::Ok)->click();
      // OK ends the dialog but does not delete it; `Dialog` still owns it, so the getter can be
      // asked afterwards.
      EXPECT_EQ((Dialog.get()->*chosen)(), c.chosen);
    }
  }

  // Declared last and therefore destroyed first, while the records and texts it was built on still
  // exist.
  std::unique_ptr<TOptionsDialog> Dialog;
};

TEST_F(OptionsDialogTest, CheckBoxesAreStoredOnOkOnly) {
  // Two settings start at 0 so that the four clicks go both ways: PromptToSave and ShowPngOptions
  // are switched on, SaveCollectionOnExit and ShowTechniques off.
  Config.PromptToSave = 0;
  Local.ShowPngOptions = 0;
  Make();
  // A text the test did not set comes back as section#number, so the expected string names the
  // entry the widget asked for.
  EXPECT_EQ(Dialog->windowTitle(), "Options#0");
  EXPECT_FALSE(Child<QCheckBox>("chbPromptToSave")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>("chbShowTechniques")->isChecked());
  EXPECT_EQ(Child<QCheckBox>("chbShowJpegOptions")->text(), "Options#5");
  EXPECT_EQ(Button(QDialogButtonBox::Cancel)->text(), "Common#64");
  EXPECT_EQ(Button(QDialogButtonBox::Help)->text(), "Common#63");

  for (const char* name : {"chbPromptToSave", "chbSaveCollection", "chbShowTechniques", "chbShowPngOptions"})
    Child<QCheckBox>(name)->click();
  Button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(Config.PromptToSave, 0);
  EXPECT_EQ(Local.ShowTechniques, 1);

  // The second dialog starts from the untouched records, so the same four clicks mean the same
  // changes as before; this time OK has to store them.
  Make();
  for (const char* name : {"chbPromptToSave", "chbSaveCollection", "chbShowTechniques", "chbShowPngOptions"})
    Child<QCheckBox>(name)->click();
  Button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(Config.PromptToSave, 1);
  EXPECT_EQ(Config.SaveCollectionOnExit, 0);
  // This setting and ShowJpegOptions were not clicked and must come through OK unchanged.
  EXPECT_EQ(Config.AdjustWindowAfterZoom, 1);
  EXPECT_EQ(Local.ShowTechniques, 0);
  EXPECT_EQ(Local.ShowJpegOptions, 1);
  EXPECT_EQ(Local.ShowPngOptions, 1);
}

// Unlike the check boxes, the delay is written to Config while the dialog is open, and Cancel does
// not bring the old 5 back.
TEST_F(OptionsDialogTest, DelayIsStoredAtOnceEvenOnCancel) {
  Config.ProgressDelay = 5;
  Make();
  auto* delay = Child<TIntEdit>("edtProgressDelay");
  EXPECT_EQ(delay->Edit()->text(), "5");
  delay->UpButton()->click();
  EXPECT_EQ(Config.ProgressDelay, 6);
  // 75 is beyond the largest delay the edit lets through, so 59 is stored.
  delay->Edit()->setText("75");
  EXPECT_EQ(Config.ProgressDelay, 59);
  Button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(Config.ProgressDelay, 59);
}

TEST_F(OptionsDialogTest, LanguageListIsSortedAndOkReturnsTheChoice) {
  Make("deutsch.ini");
  auto* list = Child<QComboBox>("cmbLanguageFiles");
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  EXPECT_EQ(items, (QStringList{"deutsch.ini", "English.ini", "Russian.INI"}));
  EXPECT_EQ(list->currentText(), "deutsch.ini");
  EXPECT_EQ(Child<QLabel>("lbLanguage")->text(), "name of " + Folder.filePath("deutsch.ini"));

  // Index 2 is the last of the three sorted names; the label has to follow the selection at once,
  // before OK.
  list->setCurrentIndex(2);
  EXPECT_EQ(Child<QLabel>("lbLanguage")->text(), "name of " + Folder.filePath("Russian.INI"));
  Button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(Dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Dialog->SelectedLanguageFile(), "Russian.INI");
}

// With no matching entry nothing is selected and the label stays empty, yet the stored name is
// still returned, so a file that is absent for a while does not lose the user's setting.
TEST_F(OptionsDialogTest, StoredFileMissingFromTheFolderIsKept) {
  Make("Klingon.ini");
  EXPECT_EQ(Child<QComboBox>("cmbLanguageFiles")->currentIndex(), -1);
  EXPECT_TRUE(Child<QLabel>("lbLanguage")->text().isEmpty());
  EXPECT_EQ(Dialog->SelectedLanguageFile(), "Klingon.ini");
}

TEST_F(OptionsDialogTest, HelpAsksForTopicThree) {
  Make();
  QSignalSpy help(Dialog.get(), &TOptionsDialog::HelpRequested);
  Button(QDialogButtonBox::Help)->click();
  // Must be an ASSERT: the next line reads the first recorded signal, which does not exist when
  // the count is 0.
  ASSERT_EQ(help.count(), 1);
  EXPECT_EQ(help.at(0).at(0).toInt(), 3);
}

TEST_F(OptionsDialogTest, ShownModallyItReadsTheLanguageNamesFromTheFiles) {
  const TMessageBoxes boxes(Texts);
  QString shownName;
  // Scheduled first, because ShowOptionsDialog returns only after the dialog is closed. The label
  // is read before the click on OK, while the dialog surely exists.
  WhenModal([&shownName](QWidget* modal) {
    modal->findChild<QComboBox*>("cmbLanguageFiles")->setCurrentIndex(0);
    shownName = modal->findChild<QLabel*>("lbLanguage")->text();
    modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  const auto chosen = ShowOptionsDialog(Texts, Config, Local, Folder.path(), "English.ini", 0, 0, boxes, {});
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->LanguageFile, "deutsch.ini");
  EXPECT_EQ(chosen->MaxMegapixels, 0);
  EXPECT_EQ(shownName, "Deutsch");

  // Closing without OK gives no value at all, which the caller can tell from an accepted dialog
  // whose choices did not change.
  WhenModal([](QWidget* modal) { modal->close(); });
  EXPECT_EQ(ShowOptionsDialog(Texts, Config, Local, Folder.path(), "English.ini", 0, 0, boxes, {}),
            std::nullopt);
}

TEST_F(OptionsDialogTest, LargestPictureShowsTheMachinesDefaultAndKeepsAChoice) {
  // Whole millions of pixels, at least 1: a default of 900000 would otherwise divide to 0, the
  // value that stands for the default itself.
  const int32_t machine = int32_t(std::max<uint64_t>(imaging::DefaultMaxPixels() / 1000000, 1));
  ExpectLimitChoices(machine, "edtMaxMegapixels", &TOptionsDialog::SetMaxMegapixels,
                     &TOptionsDialog::MaxMegapixels);
}

TEST_F(OptionsDialogTest, UndoMemoryShowsAQuarterOfTheMachinesMemoryAndKeepsAChoice) {
  // Shifting by 20 turns bytes into megabytes: 4294967296 bytes become 4096.
  const int32_t machine = int32_t(TUndoBudget::DefaultLimit() >> 20);
  ExpectLimitChoices(machine, "edtUndoMemory", &TOptionsDialog::SetUndoMegabytes,
                     &TOptionsDialog::UndoMegabytes);
}

}  // namespace
