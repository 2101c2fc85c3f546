// With the German language file, Qt's own dialogs speak German too: the open
// and save dialogs, the overwrite question, the help window and the names of
// the keys.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "ModalAnswer.h"
#include "localization/Language.h"
#include "platform/ProgramFolder.h"
#include "shell/HelpTopics.h"
#include "shell/HelpWindow.h"
#include "shell/ImageFileDialogs.h"
#include "shell/QtTranslations.h"

namespace {

// Gives each test the German texts and Qt's matching translation, and skips the test where Qt's
// translation file is not installed.
class GermanDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both GTEST_SKIP and a failed ASSERT in SetUp keep the test body from running, so no body
    // meets a half-prepared language.
    if (!QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).exists("qtbase_de.qm"))
      GTEST_SKIP() << "Qt's translations (qt6-translations-l10n) are not installed";
    ASSERT_TRUE(German.LoadFromFile(ProgramDataFolder() + "Language/Deutsch.ini"));
    ASSERT_TRUE(Translations.Install(German));
  }
  static QStringList Labels(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
  }

  TLanguage German;
  TQtTranslations Translations;
  QTemporaryDir Folder;
};

TEST_F(GermanDialogs, TheOpenDialog) {
  TFileDialog open(TFileDialogKind::OpenImage, German, Folder.path(), 1);
  const QStringList labels = Labels(open);
  // The ampersand marks the shortcut letter and is part of the label's text, so the expected
  // string needs it too.
  for (const char* text : {"Suchen in:", "Datei&name:", "Dateien des Typs:"})
    EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text << " in " << labels.join('|').toStdString();
  // Unlike the labels, this text comes from the language file passed to the dialog, not from Qt's
  // translation.
  EXPECT_TRUE(open.nameFilters().first().startsWith("Alle Formate"));
}

TEST_F(GermanDialogs, TheOverwriteQuestion) {
  // The file must exist before saving, or Qt has nothing to ask about.
  QFile existing(Folder.filePath("foto.png"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  QString question;
  // Three answers nest here. Accepting the file dialog opens the question inside accept(), so the
  // second answer is queued before that call. No leads back to the file dialog, and the third
  // answer rejects it; otherwise ChooseImageToSave would go on waiting.
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("foto.png");
    WhenModal([&](QWidget* box) {
      auto* overwrite = qobject_cast<QMessageBox*>(box);
      ASSERT_NE(overwrite, nullptr);
      question = overwrite->text();
      overwrite->button(QMessageBox::No)->click();
      WhenModal([](QWidget* again) { qobject_cast<QDialog*>(again)->reject(); });
    });
    static_cast<QDialog*>(dialog)->accept();
  });
  QString directory = Folder.path();
  int32_t index = 1;
  EXPECT_FALSE(ChooseImageToSave(German, directory, index));
  EXPECT_TRUE(question.contains("existiert bereits")) << question.toStdString();
}

TEST_F(GermanDialogs, TheHelpAndTheKeys) {
  THelpWindow help(QString::fromStdString(ProgramDataFolder() + "Help/"), German);
  help.ShowTopic(kHelpFirstStep);
  EXPECT_TRUE(help.Browser()->source().path().endsWith("/de/first-step.html"));
  EXPECT_EQ(help.windowTitle(), "Tintora-Hilfe - Ihr erster Schritt");
  // NativeText gives the translated key names, whereas PortableText would stay English.
  EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S).toString(QKeySequence::NativeText),
            "Strg+Umschalt+S");
  EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText), "Strg+Return");
}

}  // namespace
