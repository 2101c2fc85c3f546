/*
 * Checks the outer structure of an ICC profile and extracts its description as UTF-8. Numbers are
 * big-endian and put together byte by byte, so alignment does not matter. Behind the 128-byte
 * header come a tag count and 12-byte entries holding signature, offset and length.
 * IccProfileDescription repeats the bounds checks on this table, so it does not depend on an
 * earlier CheckIccProfile, and hands the tag to Ascii or Localized, which stay within the tag's
 * length.
 */
#include "imaging/IccProfile.h"

#include <cstring>

namespace imaging {

namespace {

constexpr size_t kHeader = 128;
constexpr size_t kTagEntry = 12;
constexpr uint32_t kMaxTags = 1000;

uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// The size of the code point decides between one and four bytes: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | c >> 6);
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | c >> 12);
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | c >> 18);
    out += char(0x80 | (c >> 12 & 0x3F));
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.pop_back();
  return text;
}

// textDescriptionType (version 2 profiles): a counted 7-bit ASCII text.
std::string Ascii(const uint8_t* tag, size_t size) {
  if (size < 12) return {};
  const uint32_t count = Get32(tag + 8);
  if (count > size - 12) return {};
  std::string text;
  // Stops at the first zero byte even if the count goes further. Bytes above 7 bits become '?',
  // which keeps the result valid UTF-8.
  for (uint32_t i = 0; i < count && tag[12 + i]; ++i) text += tag[12 + i] < 0x80 ? char(tag[12 + i]) : '?';
  return Trimmed(text);
}

// multiLocalizedUnicodeType (version 4): UTF-16 records by language; the
// English one, else the first.
std::string Localized(const uint8_t* tag, size_t size) {
  if (size < 16) return {};
  const uint32_t records = Get32(tag + 8), recordSize = Get32(tag + 12);
  // Dividing avoids a product that could overflow: a 40-byte tag has room for two 12-byte records.
  // Longer records are accepted and stepped over by their stated size.
  if (recordSize < 12 || records == 0 || records > (size - 16) / recordSize) return {};
  size_t chosen = 0;
  for (uint32_t i = 0; i < records; ++i)
    if (std::memcmp(tag + 16 + i * recordSize, "en", 2) == 0) {
      chosen = i;
      break;
    }
  const uint8_t* record = tag + 16 + chosen * recordSize;
  const uint32_t length = Get32(record + 4), offset = Get32(record + 8);
  // The offset counts from the start of the tag, not of the record. Subtracting avoids a 32-bit
  // sum that could wrap.
  if (offset > size || length > size - offset) return {};
  std::string text;
  // An odd last byte is ignored.
  for (uint32_t i = 0; i + 1 < length; i += 2) {
    uint32_t c = Get16(tag + offset + i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < length) {
      const uint32_t low = Get16(tag + offset + i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
        // step of 2 then skips the low half.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (c == 0) break;
    // A surrogate without its partner has no UTF-8 form and becomes U+FFFD.
    AppendUtf8(text, c >= 0xD800 && c < 0xE000 ? 0xFFFD : c);
  }
  return Trimmed(text);
}

}  // namespace

bool CheckIccProfile(std::vector<uint8_t>& profile) {
  if (profile.size() < kHeader + 4 || std::memcmp(profile.data() + 36, "acsp", 4) != 0) return false;
  const uint32_t stated = Get32(profile.data());
  if (stated < kHeader + 4 || stated > profile.size()) return false;
  const uint32_t tags = Get32(profile.data() + kHeader);
  // The whole tag table must lie within the stated size: 10 tags need 132 + 120 = 252 bytes.
  if (tags > kMaxTags || kHeader + 4 + size_t(tags) * kTagEntry > stated) return false;
  // Drops bytes behind the stated end; a refused profile is left unchanged.
  profile.resize(stated);
  return true;
}

std::string IccProfileDescription(const uint8_t* profile, size_t size) {
  if (!profile || size < kHeader + 4) return {};
  const uint32_t tags = Get32(profile + kHeader);
  if (tags > kMaxTags || kHeader + 4 + size_t(tags) * kTagEntry > size) return {};
  for (uint32_t i = 0; i < tags; ++i) {
    const uint8_t* entry = profile + kHeader + 4 + i * kTagEntry;
    if (std::memcmp(entry, "desc", 4) != 0) continue;
    const uint32_t offset = Get32(entry + 4), length = Get32(entry + 8);
    // The minimum length keeps the four-byte type comparisons below inside the tag.
    if (offset > size || length > size - offset || length < 8) return {};
    const uint8_t* tag = profile + offset;
    // The tag's own type picks the parser, for "desc" names both the entry and the older text
    // type. The first such entry decides; later ones are not tried.
    if (std::memcmp(tag, "desc", 4) == 0) return Ascii(tag, length);
    if (std::memcmp(tag, "mluc", 4) == 0) return Localized(tag, length);
    return {};
  }
  return {};
}

}  // namespace imaging
