/*
 * Folds letter case in UTF-8 one code point at a time: text is decoded, mapped to its small letter
 * and, for a folded copy, encoded again. The comparison runs the same decoding and mapping over
 * both texts in step, builds no strings and stops at the first difference. A byte that does not
 * decode travels as a value past the Unicode range, so the mapping leaves it alone and the encoder
 * can write it back unchanged.
 */
#include "platform/TextCase.h"

#include <cstdint>

namespace {

// One code point of `text` from `pos`; an invalid or truncated sequence
// yields its first byte alone (as 0x110000 + byte, so that it never equals a
// decoded character).
char32_t Next(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(pos);
  size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  }
  // Length 0 means a stray continuation byte or a lead of 0xF8 and up. One byte is consumed, so
  // decoding resumes at the very next one.
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return 0x110000 + lead;
  }
  for (size_t i = 1; i < length; ++i) {
    const uint8_t c = byte(pos + i);
    if ((c & 0xC0) != 0x80) {
      ++pos;
      return 0x110000 + lead;
    }
    // Six bits per continuation byte: C3 89 starts as 0x03 and becomes 0x03 << 6 | 0x09 = 0xC9.
    value = (value << 6) | (c & 0x3F);
  }
  pos += length;
  return value;
}

// Where capitals and small letters alternate, the parity of the capital changes: even up to 0x137,
// odd from 0x139, even again from 0x14A.
char32_t Fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;                    // Latin-1
  if (c >= 0x100 && c <= 0x137 && (c & 1) == 0 && c != 0x130) return c + 1;  // Latin Extended-A
  if (c >= 0x139 && c <= 0x148 && (c & 1) == 1) return c + 1;
  if (c >= 0x14A && c <= 0x177 && (c & 1) == 0) return c + 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E && (c & 1) == 1) return c + 1;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

void Append(std::string& out, char32_t c) {
  if (c >= 0x110000) {
    out += static_cast<char>(c - 0x110000);
  } else if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) Append(out, Fold(Next(text, pos)));
  return out;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (Fold(Next(a, i)) != Fold(Next(b, j))) return false;
  }
  // One text may end first: "ab" against "abc" leaves j at 2 of 3, so they differ.
  return i == a.size() && j == b.size();
}
