// A profile ("INI") file read by the rules of the Windows profile functions,
// for which the language files are written:
// - "[name]" starts a section (the name up to the last "]", blanks trimmed);
//   "key = value" lines belong to the section above them; lines before the
//   first section, lines that begin with ";", lines without "=" and blank
//   lines carry nothing;
// - sections and keys keep their file order; names compare without regard to
//   letter case, and a name given twice finds its first occurrence (of a
//   section: the keys of the first section of that name);
// - a value loses one pair of enclosing quotes ('...' or "...") and is read
//   up to 1023 characters;
// - the list of section names and the list of key names of one section, each
//   name followed by a terminating zero and the list by one more, hold at
//   most 8192 bytes: the name that does not fit is cut, the names after it
//   are left out;
// - a UTF-8 byte order mark is skipped; CR LF, LF and CR end lines.
// The file is read whole, so its size is limited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TProfileFile {
 public:
  static constexpr size_t kMaxFileBytes = size_t(16) << 20;
  static constexpr size_t kMaxValueChars = 1023;
  static constexpr size_t kNameListBytes = 8192;

  // False, and the object empty, when the file cannot be opened or read, is
  // not a regular file or is larger than kMaxFileBytes.
  bool LoadFromFile(const std::string& path);
  // The same over bytes in memory.
  bool LoadFromBytes(std::string_view bytes);
  void Clear();

  // The names of the sections in file order, within the list limit.
  std::vector<std::string> SectionNames() const;
  // The key names of the first section called `section`, within the list
  // limit; empty when there is no such section.
  std::vector<std::string> KeyNames(std::string_view section) const;
  // The value of the first key `key` in the first section `section`, or
  // `defaultValue` when there is none.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
  // For every name of KeyNames(section), in order, ReadString(section, name):
  // what a reader gets that lists a section's keys and reads each of them.
  std::vector<std::string> SectionValues(std::string_view section) const;

 private:
  struct TSlice {
    uint32_t Begin = 0;
    uint32_t Length = 0;
  };
  struct TKey {
    TSlice Name;
    TSlice Value;
  };
  struct TSection {
    TSlice Name;
    uint32_t FirstKey = 0;
    uint32_t KeyCount = 0;
  };

  void Parse();
  std::string_view View(TSlice slice) const {
    return std::string_view(text_).substr(slice.Begin, slice.Length);
  }
  std::string ValueOf(const TKey& key) const;
  const TSection* FindSection(std::string_view name) const;
  const TKey* FindKey(const TSection& section, std::string_view name) const;
  // How many keys of `section` the key list holds whole, and the cut name of
  // the next one when it had to be cut.
  size_t ListedKeys(const TSection& section, std::string* cutName) const;

  std::string text_;
  std::vector<TSection> sections_;
  std::vector<TKey> keys_;
};
