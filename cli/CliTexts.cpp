#include "cli/CliTexts.h"

#include <cstdlib>
#include <string>

#include "localization/Language.h"
#include "platform/ProgramFolder.h"

// Loaded once; a language file that cannot be read leaves every text empty,
// and the commands still work with their own fallbacks.
const TTextSource& CliTexts() {
  static const TLanguage texts = [] {
    TLanguage language;
    const char* chosen = std::getenv("TINTORA_LANGUAGE");
    // A name of the Language folder only, as the program's own setting.
    const std::string file = chosen && TLanguage::IsLanguageFileName(chosen) ? chosen : "English.ini";
    language.LoadFromFile(ProgramDataFolder() + "Language/" + file);
    return language;
  }();
  return texts;
}
