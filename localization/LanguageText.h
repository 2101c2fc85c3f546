// Texts of the language object as Qt strings, for the windows.
#pragma once

#include <QString>

#include "core/TextPositions.h"
#include "localization/TextFormat.h"

// The text at a named position (the language object hands out UTF-8), or an
// empty string.
template <class TPosition>
QString LanguageText(const TTextSource& texts, TPosition position) {
  return QString::fromStdString(SectionText(texts, position));
}

// The same with its "%s" or "%d" filled with `argument`.
template <class TPosition>
QString LanguageText(const TTextSource& texts, TPosition position, const QString& argument) {
  const std::string filled = argument.toStdString();
  return QString::fromStdString(FormatText(SectionText(texts, position), {std::string_view(filled)}));
}
