#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QKeySequence>
#include <QLibraryInfo>

#include "FakeTexts.h"
#include "shell/QtTranslations.h"

namespace {

// German makes Qt's own dialogs and the names of the keys German; English,
// or a code that names no catalogue, leaves them as they are.
TEST(QtTranslations, TheLanguageFileChoosesQtsLanguage) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QDir(folder).exists(QStringLiteral("qtbase_de.qm")))
    GTEST_SKIP() << "Qt's translations (qt6-translations-l10n) are not installed in " << folder.toStdString();
  TFakeTexts texts;
  for (const char* code : {"en", "-", "../de", "xx"}) {
    texts.Set("Locale", 0, code);
    TQtTranslations none;
    EXPECT_FALSE(none.Install(texts)) << code;
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText), "Ctrl+O");
  }
  texts.Set("Locale", 0, "de");
  {
    TQtTranslations german;
    ASSERT_TRUE(german.Install(texts));
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText), "Strg+O");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
  }
  // Gone with its owner.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
}

}  // namespace
