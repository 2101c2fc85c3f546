#pragma once

#include "core/TextSource.h"

// The texts of the language file the command-line tool speaks (English
// unless TINTORA_LANGUAGE names another file of the Language folder).
const TTextSource& CliTexts();
