// Qt's own translations (Debian's qt6-translations-l10n) for the language the
// language file names: the file, colour and font dialogs, the overwrite
// question, the buttons of the message boxes and the names of the keys in
// the shortcuts ("Strg+O") then speak that language.
#pragma once

#include <QString>
#include <QTranslator>

#include "core/TextSource.h"

class TQtTranslations {
 public:
  // Loads and installs Qt's catalogue for "Locale" #0 of `texts` from
  // `folder` (Qt's translations folder when empty). False when the language
  // needs none ("en", empty) or none is found; the dialogs then stay English.
  bool Install(const TTextSource& texts, const QString& folder = {});

 private:
  QTranslator Translator;
};
