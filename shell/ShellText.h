// Texts of the language file as Qt strings, and the built-in texts that no
// language file translates.
#pragma once

#include <QString>
#include <string_view>

#include "core/TextSource.h"
#include "localization/LanguageText.h"
#include "platform/Version.h"

// The main window's caption.
inline QString MainWindowCaption() {
  return QStringLiteral("%1 %2").arg(QString::fromLatin1(kProductName), QString::fromLatin1(kVersionText));
}
// The name of an example or a script that has no file.
inline constexpr char kUntitled[] = "Untitled";
