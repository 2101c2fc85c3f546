// Texts of the language object as Qt strings, for the windows.
#pragma once

#include <QString>

#include "localization/TextPositions.h"

// The text at a named position (the language object hands out UTF-8), or an
// empty string.
template <class TPosition>
QString LanguageText(const TTextSource& texts, TPosition position) {
  return QString::fromStdString(SectionText(texts, position));
}
