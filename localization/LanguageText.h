// Texts of the language object as Qt strings, for the windows.
#pragma once

#include <QString>
#include <string_view>

#include "core/TextSource.h"

// The text at `position` of `section` (the language object hands out UTF-8),
// or an empty string.
inline QString LanguageText(const TTextSource& texts, std::string_view section, int position) {
  return QString::fromStdString(texts.GetText(section, position));
}

// Common #n, the section of shared captions and messages.
inline QString CommonText(const TTextSource& texts, int position) {
  return LanguageText(texts, "Common", position);
}
