/*
 * Turns a language file into a list of sections, each with its texts, and answers lookups by
 * section and position. Both loaders empty the list, parse into a temporary profile file and hand
 * it to the same routine, so a failed load leaves no texts behind.
 */
#include "localization/Language.h"

#include "platform/ProfileFile.h"
#include "platform/TextCase.h"

namespace {
constexpr std::string_view kLanguageSection = "Language";
}

bool TLanguage::IsLanguageFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool TLanguage::LoadFromFile(const std::string& path) {
  Clear();
  TProfileFile file;
  if (!file.LoadFromFile(path)) return false;
  LoadFrom(file);
  return true;
}

bool TLanguage::LoadFromBytes(std::string_view bytes) {
  Clear();
  TProfileFile file;
  if (!file.LoadFromBytes(bytes)) return false;
  LoadFrom(file);
  return true;
}

void TLanguage::LoadFrom(const TProfileFile& file) {
  std::vector<std::string> names = file.SectionNames();
  // Only the first exact match goes; a second one, or "LANGUAGE", would stay as ordinary texts.
  // The loop has to end at once, since erasing invalidates the iterator.
  for (auto it = names.begin(); it != names.end(); ++it) {
    if (*it == kLanguageSection) {
      names.erase(it);
      break;
    }
  }
  Sections.reserve(names.size());
  for (std::string& name : names) {
    // The values are read first, because the move below leaves the name unusable for a lookup.
    std::vector<std::string> texts = file.SectionValues(name);
    Sections.push_back({std::move(name), std::move(texts)});
  }
}

int TLanguage::IndexOfSection(std::string_view name) const {
  for (size_t i = 0; i < Sections.size(); ++i)
    if (SameTextIgnoringCase(Sections[i].Name, name)) return int(i);
  return -1;
}

std::string TLanguage::GetText(int sectionIndex, int position) const {
  if (sectionIndex < 0 || size_t(sectionIndex) >= Sections.size()) return {};
  const std::vector<std::string>& texts = Sections[size_t(sectionIndex)].Texts;
  if (position < 0 || size_t(position) >= texts.size()) return {};
  return texts[size_t(position)];
}

std::string TLanguage::GetText(std::string_view section, int position) const {
  // An unknown section gives -1, which the other overload answers with an empty text.
  return GetText(IndexOfSection(section), position);
}

std::string TLanguage::GetLanguageName(const std::string& path) {
  TProfileFile file;
  if (!file.LoadFromFile(path)) return {};
  return file.ReadString(kLanguageSection, kLanguageSection);
}
