// Texts of the language file as Qt strings, and the built-in texts that no
// language file translates.
#pragma once

#include <QString>
#include <string_view>

#include "core/TextSource.h"

inline constexpr char kProductName[] = "Tintora";
inline constexpr char kVersionText[] = "3.89";

// The text at `position` of `section` (UTF-8), or an empty string.
inline QString LanguageText(const TTextSource& texts, std::string_view section, int position) {
  return QString::fromStdString(texts.GetText(section, position));
}

// Common #n, the section of shared captions and messages.
inline QString CommonText(const TTextSource& texts, int position) {
  return LanguageText(texts, "Common", position);
}

