// The profile-file reader and the language object over it against any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/TextPositions.h"
#include "localization/Language.h"
#include "platform/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TProfileFile file;
  if (!file.LoadFromBytes(bytes)) return 0;
  size_t listed = 0;
  for (const std::string& section : file.SectionNames()) {
    for (const std::string& key : file.KeyNames(section)) {
      // One more byte per name for its terminator: keys "ab" and "c" count 3 + 2 = 5.
      listed += key.size() + 1;
      // The limit counts characters but size() counts bytes, so each character may take four.
      if (file.ReadString(section, key).size() > TProfileFile::kMaxValueChars * 4) __builtin_trap();
    }
    if (listed > TProfileFile::kNameListBytes) __builtin_trap();
    // The limit holds for each section's names separately, so the count starts afresh.
    listed = 0;
  }
  file.ReadString("Language", "Language");

  TLanguage language;
  language.LoadFromBytes(bytes);
  // Index 0 is requested whatever the section holds; only a crash would show here.
  for (int section = 0; section < int(language.Sections.size()); ++section) language.GetText(section, 0);
  SectionText(language, ctOutOfMemory);
  return 0;
}
