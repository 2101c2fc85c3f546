// The language object: every caption and message of the program, read from
// a language file ("*.ini" in the Language folder) and found by section name
// and position. A missing section or position gives an empty text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/TextSource.h"

class TProfileFile;

class TLanguage : public TTextSource {
 public:
  struct TSection {
    std::string Name;
    std::vector<std::string> Texts;
  };

  // Reads the file: every section except the first one named exactly
  // "Language" (letter case included), each the values of its keys in file
  // order. False, with no sections, when the file cannot be read.
  bool LoadFromFile(const std::string& path);
  // The same over the bytes of a language file in memory.
  bool LoadFromBytes(std::string_view bytes);
  void Clear() { Sections.clear(); }

  // Position of the first section of that name, letter case ignored; -1 when absent.
  int IndexOfSection(std::string_view name) const;
  std::string GetText(int sectionIndex, int position) const;
  std::string GetText(std::string_view section, int position) const override;

  // True for a name that can only name a file of the Language folder: a bare
  // file name, with no folder part, not "." or "..", and no zero byte.
  static bool IsLanguageFileName(std::string_view name);

  // The display name of a language file: its [Language] Language= value, the
  // section and key found in any letter case; empty when absent or unreadable.
  static std::string GetLanguageName(const std::string& path);

  std::vector<TSection> Sections;

 private:
  void LoadFrom(const TProfileFile& file);
};
