// Texts of the language file as Qt strings, and the built-in texts that no
// language file translates.
#pragma once

#include <QString>
#include <string_view>

#include "core/TextSource.h"
#include "localization/LanguageText.h"
#include "platform/Version.h"
