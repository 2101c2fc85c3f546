/*
 * Reads INI-style text and answers lookups in the manner of the Windows profile functions. Loading
 * keeps the whole text, and Parse records sections and keys as slices of it, each section owning a
 * run of consecutive keys. Lookups go through these in file order ignoring case, so the first of
 * several equal names wins. The name lists stop where a fixed-size buffer would be full, and
 * SectionValues follows the same cut so that its values line up with KeyNames.
 */
#include "platform/ProfileFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <unordered_map>

#include "platform/RegularFile.h"
#include "platform/TextCase.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
// Bytes of the form 10xxxxxx continue a UTF-8 character; any other byte starts one.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The C functions end a string at its first zero byte.
std::string_view UpToZero(std::string_view text) {
  const size_t zero = text.find('\0');
  return zero == std::string_view::npos ? text : text.substr(0, zero);
}

// At most `bytes` bytes of `text`, never ending inside a UTF-8 sequence.
std::string CutToBytes(std::string_view text, size_t bytes) {
  // Past this test text[bytes] is the first byte dropped. If it continues a character, the cut
  // moves back to that character's start: "aé" (3 bytes) cut to 2 gives "a".
  if (text.size() <= bytes) return std::string(text);
  while (bytes > 0 && IsContinuation(text[bytes])) --bytes;
  return std::string(text.substr(0, bytes));
}

// At most `chars` characters of UTF-8 `text`.
std::string_view CutToChars(std::string_view text, size_t chars) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    // Cuts only where the next character starts, so the last one kept is whole.
    if (count == chars) return text.substr(0, i);
    ++count;
  }
  return text;
}

}  // namespace

bool TProfileFile::LoadFromFile(const std::string& path) {
  Clear();
  const int fd = platform::OpenRegularFile(path);
  if (fd < 0) return false;
  struct stat info {};
  // The size is taken from the open descriptor and checked before any memory is sized by it.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && uint64_t(info.st_size) <= kMaxFileBytes;
  std::string bytes;
  if (ok) {
    bytes.resize(size_t(info.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A read of 0 means the file became shorter since fstat; the load fails rather than parsing
      // the zero bytes left in the buffer.
      if (n <= 0)
        ok = false;
      else
        done += size_t(n);
    }
  }
  ::close(fd);
  return ok && LoadFromBytes(bytes);
}

bool TProfileFile::LoadFromBytes(std::string_view bytes) {
  Clear();
  if (bytes.size() > kMaxFileBytes) return false;
  text_.assign(bytes);
  Parse();
  return true;
}

void TProfileFile::Clear() {
  text_.clear();
  sections_.clear();
  keys_.clear();
}

void TProfileFile::Parse() {
  const std::string_view all(text_);
  size_t pos = all.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  const auto slice = [&](std::string_view part) {
    // The part must be a view into the whole text. Trim and UpToZero only narrow a view, so the
    // pointer difference is its offset.
    return TSlice{uint32_t(part.data() - all.data()), uint32_t(part.size())};
  };
  bool inSection = false;
  while (pos < all.size()) {
    size_t end = pos;
    while (end < all.size() && !IsLineEnd(all[end])) ++end;
    const std::string_view line = Trim(all.substr(pos, end - pos));
    pos = end;
    while (pos < all.size() && IsLineEnd(all[pos])) ++pos;
    if (line.empty()) continue;

    if (line.front() == '[') {
      // The last bracket closes the name: "[a]b] x" names the section "a]b", and what follows is
      // ignored.
      const size_t close = line.rfind(']');
      if (close != 0 && close != std::string_view::npos) {
        const std::string_view name = UpToZero(Trim(line.substr(1, close - 1)));
        // A section without a name can never be asked for; its keys are lost.
        inSection = !name.empty();
        // Keys are appended in file order, so the section's run starts at the current count. A
        // repeated section gets an entry of its own and is not merged with the first.
        if (inSection) sections_.push_back({slice(name), uint32_t(keys_.size()), 0});
        continue;
      }
      // Without a closing bracket the line is read as a key line.
    }
    // A semicolon starts a comment only at the front of a line; after a value it belongs to the
    // value.
    if (!inSection || line.front() == ';') continue;
    // The first equals sign divides the line: "a=b=c" gives key "a" with value "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = UpToZero(Trim(line.substr(0, equals)));
    const std::string_view value = UpToZero(Trim(line.substr(equals + 1)));
    if (name.empty()) continue;
    keys_.push_back({slice(name), slice(value)});
    ++sections_.back().KeyCount;
  }
}

std::string TProfileFile::ValueOf(const TKey& key) const {
  std::string_view value = View(key.Value);
  // Takes off one matching pair of quotes, and blanks inside them stay. The length limit applies
  // to what remains.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(CutToChars(value, kMaxValueChars));
}

const TProfileFile::TSection* TProfileFile::FindSection(std::string_view name) const {
  name = Trim(name);
  // The pointer returned leads into sections_ and holds only until the next load or Clear.
  for (const TSection& section : sections_)
    if (SameTextIgnoringCase(View(section.Name), name)) return &section;
  return nullptr;
}

const TProfileFile::TKey* TProfileFile::FindKey(const TSection& section, std::string_view name) const {
  name = Trim(name);
  for (uint32_t i = 0; i < section.KeyCount; ++i) {
    const TKey& key = keys_[section.FirstKey + i];
    if (SameTextIgnoringCase(View(key.Name), name)) return &key;
  }
  return nullptr;
}

std::vector<std::string> TProfileFile::SectionNames() const {
  // The section list: every name and its zero must leave room for the
  // closing zero; the first name that does not fit is cut to what is left.
  std::vector<std::string> names;
  size_t left = kNameListBytes - 1;
  for (const TSection& section : sections_) {
    const std::string_view name = View(section.Name);
    // With 10 bytes left, an 8-byte name goes in and leaves 1, while a 9-byte name is kept whole
    // but ends the list. left stays at 1 or more here, so left - 1 cannot wrap.
    if (name.size() + 1 >= left) {
      std::string cut = CutToBytes(name, left - 1);
      if (!cut.empty()) names.push_back(std::move(cut));
      break;
    }
    names.emplace_back(name);
    left -= name.size() + 1;
  }
  return names;
}

// Returns how many keys are listed with their whole name; a name that fits only in part goes to
// cutName and is not counted.
size_t TProfileFile::ListedKeys(const TSection& section, std::string* cutName) const {
  // The key list: room is kept for each name's zero and the list's last zero.
  size_t left = kNameListBytes;
  for (uint32_t i = 0; i < section.KeyCount; ++i) {
    if (left <= 2) return i;
    const std::string_view name = View(keys_[section.FirstKey + i].Name);
    // With 10 bytes left, an 8-byte name fits whole and ends the list, and a 9-byte one is cut to
    // 8. The test above keeps left - 2 from wrapping.
    if (name.size() > left - 2) {
      std::string cut = CutToBytes(name, left - 2);
      if (cutName && !cut.empty()) *cutName = std::move(cut);
      return i;
    }
    left -= name.size() + 1;
    if (left < 2) return i + 1;
  }
  return section.KeyCount;
}

std::vector<std::string> TProfileFile::KeyNames(std::string_view sectionName) const {
  std::vector<std::string> names;
  const TSection* section = FindSection(sectionName);
  if (!section) return names;
  std::string cut;
  const size_t whole = ListedKeys(*section, &cut);
  names.reserve(whole + 1);
  for (size_t i = 0; i < whole; ++i) names.emplace_back(View(keys_[section->FirstKey + i].Name));
  if (!cut.empty()) names.push_back(std::move(cut));
  return names;
}

std::string TProfileFile::ReadString(std::string_view sectionName, std::string_view keyName,
                                     std::string_view defaultValue) const {
  const TSection* section = FindSection(sectionName);
  const TKey* key = section ? FindKey(*section, keyName) : nullptr;
  // The default stands in only for a missing section or key; a key with nothing after its equals
  // sign gives an empty string.
  return key ? ValueOf(*key) : std::string(defaultValue);
}

std::vector<std::string> TProfileFile::SectionValues(std::string_view sectionName) const {
  std::vector<std::string> values;
  const TSection* section = FindSection(sectionName);
  if (!section) return values;
  std::string cut;
  const size_t whole = ListedKeys(*section, &cut);
  // Every listed name's first occurrence lies among the listed keys, so one
  // pass with the first key of each folded name finds them all.
  std::unordered_map<std::string, uint32_t> first;
  values.reserve(whole + 1);
  for (uint32_t i = 0; i < whole; ++i) {
    const uint32_t index = section->FirstKey + i;
    // try_emplace leaves an index already present alone, so "a=1" and "A=2" give 1 twice, as
    // ReadString would. This needs FoldCase to agree with SameTextIgnoringCase.
    const auto found = first.try_emplace(FoldCase(View(keys_[index].Name)), index).first;
    values.push_back(ValueOf(keys_[found->second]));
  }
  if (!cut.empty()) {
    // The cut name is looked up as it stands. It may match another key or none; an empty value
    // then keeps the count equal to that of KeyNames.
    const TKey* key = FindKey(*section, cut);
    values.push_back(key ? ValueOf(*key) : std::string());
  }
  return values;
}
