/*
 * Builds an ICC profile in memory from small big-endian writers. Each tag's body is made first;
 * then the tag table and the tag data grow side by side, because a table entry needs the place of
 * its data. The header comes last, as it begins with the total size, and table and data are
 * appended to it.
 */
#include "tests/support/IccProfiles.h"

#include <cmath>
#include <utility>

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void PutText(std::vector<uint8_t>& out, const char* four) {
  // Reads exactly four characters, so short signatures need their blanks, as in "XYZ ".
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(four[i]));
}
// Signed 16.16 fixed point: 0.9505 becomes 62292, or 0x0000F354.
void PutFixed(std::vector<uint8_t>& out, double v) { Put32(out, uint32_t(int32_t(std::lround(v * 65536)))); }

std::vector<uint8_t> Xyz(double x, double y, double z) {
  std::vector<uint8_t> tag;
  PutText(tag, "XYZ ");
  Put32(tag, 0);
  PutFixed(tag, x);
  PutFixed(tag, y);
  PutFixed(tag, z);
  return tag;
}

std::vector<uint8_t> Curve(double gamma) {
  std::vector<uint8_t> tag;
  PutText(tag, "curv");
  Put32(tag, 0);
  // A count of 1 means that the single entry is a gamma in 8.8 fixed point: 2.2 becomes 563, or
  // 0x0233.
  Put32(tag, 1);
  Put16(tag, uint16_t(std::lround(gamma * 256)));
  return tag;
}

std::vector<uint8_t> Description(const std::string& text, int version) {
  std::vector<uint8_t> tag;
  if (version >= 4) {
    PutText(tag, "mluc");
    Put32(tag, 0);
    Put32(tag, 1);   // one record
    Put32(tag, 12);  // of 12 bytes
    PutText(tag, "enUS");
    Put32(tag, uint32_t(text.size() * 2));
    // The text starts after seven 4-byte fields, counted from the tag's start; its length above is
    // in bytes, two per UTF-16 character.
    Put32(tag, 28);
    for (const char c : text) Put16(tag, uint16_t(uint8_t(c)));
    return tag;
  }
  PutText(tag, "desc");
  Put32(tag, 0);
  // The count includes the closing zero.
  Put32(tag, uint32_t(text.size() + 1));
  for (const char c : text) tag.push_back(uint8_t(c));
  tag.push_back(0);
  tag.insert(tag.end(), 4 + 4 + 2 + 1 + 67, 0);  // no Unicode or ScriptCode text
  return tag;
}

}  // namespace

std::vector<uint8_t> MakeIccProfile(const std::string& description, int version, int seed) {
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> tags = {
      {"desc", Description(description, version)},
      {"wtpt", Xyz(0.9505, 1.0, 1.089)},
      {"rXYZ", Xyz(0.6097 + seed * 0.001, 0.3111, 0.0195)},
      {"gXYZ", Xyz(0.2053, 0.6257, 0.0609)},
      {"bXYZ", Xyz(0.1492, 0.0632, 0.7446)},
      {"rTRC", Curve(2.2)},
      {"gTRC", Curve(2.2)},
      {"bTRC", Curve(2.2)},
  };
  std::vector<uint8_t> table, data;
  // Header, tag count and eight 12-byte entries: the data starts at 128 + 4 + 96 = 228.
  uint32_t offset = uint32_t(128 + 4 + 12 * tags.size());
  for (const auto& [signature, tag] : tags) {
    PutText(table, signature);
    Put32(table, offset + uint32_t(data.size()));
    // The size leaves out the padding: a curve has 14 bytes but takes 16, which keeps the next
    // offset a multiple of 4.
    Put32(table, uint32_t(tag.size()));
    for (const uint8_t byte : tag) data.push_back(byte);
    while (data.size() % 4) data.push_back(0);
  }
  std::vector<uint8_t> profile;
  Put32(profile, offset + uint32_t(data.size()));
  PutText(profile, "none");
  Put32(profile, version >= 4 ? 0x04200000 : 0x02100000);
  PutText(profile, "mntr");
  PutText(profile, "RGB ");
  PutText(profile, "XYZ ");
  profile.insert(profile.end(), 12, 0);  // date
  PutText(profile, "acsp");
  // 40 bytes are written so far; zeros fill the fields up to the illuminant at byte 68.
  profile.resize(68, 0);
  PutFixed(profile, 0.9642);  // the illuminant D50
  PutFixed(profile, 1.0);
  PutFixed(profile, 0.8249);
  profile.resize(128, 0);
  Put32(profile, uint32_t(tags.size()));
  for (const uint8_t byte : table) profile.push_back(byte);
  for (const uint8_t byte : data) profile.push_back(byte);
  return profile;
}
