/*
 * Loads Qt's own catalogue for the language named in the program's texts and installs it for the
 * whole application. Qt keeps only a pointer to the translator, so this object must live as long
 * as the translations are wanted.
 */
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "localization/LocaleChoice.h"

bool TQtTranslations::Install(const TTextSource& texts, const QString& folder) {
  const QString language = QString::fromStdString(LocaleChoice(texts, lcQtLanguage));
  if (language.isEmpty() || language.startsWith(QStringLiteral("en"), Qt::CaseInsensitive)) return false;
  const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  // qtbase holds every text of the widgets this program uses.
  if (!Translator.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), from)) return false;
  return QCoreApplication::installTranslator(&Translator);
}
