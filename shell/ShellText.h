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

// A language text with its one "%s" replaced by `argument` (a text without
// "%s" stays as it is). Language files are outside input: nothing else in
// the text is interpreted.
inline QString WithArgument(QString text, const QString& argument) {
  const qsizetype at = text.indexOf(QStringLiteral("%s"));
  if (at >= 0) text.replace(at, 2, argument);
  return text;
}
