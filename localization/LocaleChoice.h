// What a language file chooses besides its texts (section "Locale"): the
// language of Qt's own dialogs, the folder of its help pages, its starter
// collection. Each names a file or folder beside the program, so only a
// bare name counts; anything else, and "-" (none), reads as empty.
#pragma once

#include <string>

#include "core/TextPositions.h"
#include "localization/Language.h"

inline std::string LocaleChoice(const TTextSource& texts, TLocaleText position) {
  std::string value = SectionText(texts, position);
  return value != "-" && TLanguage::IsLanguageFileName(value) ? value : std::string();
}
