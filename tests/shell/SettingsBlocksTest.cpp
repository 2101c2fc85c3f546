/*
 * Pins the stored form of the two settings records, so that settings already on disk stay
 * readable. A configuration block carries a signature and a record size before its record, while a
 * local block is the bare record. The tests build a block with the writer, change single bytes or
 * its length, and check what the reader accepts. A refused block has to leave the caller's record
 * unchanged.
 */
#include "core/SettingsBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

template <class T>
std::vector<uint8_t> BytesOf(const T& record) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  return std::vector<uint8_t>(bytes, bytes + sizeof record);
}

// Puts the lowest byte first whatever the machine's byte order: 0x90, 0x01, 0, 0 gives 0x190,
// which is 400.
uint32_t Little32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

template <class T>
bool SameBytes(const T& a, const T& b) {
  // Compares the raw bytes, so a difference in padding counts too.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The stored defaults, byte by byte at their offsets.
TEST(SettingsBlocks, DefaultRecordsHoldTheStoredDefaults) {
  const std::vector<uint8_t> config = BytesOf(TConfigRecord{});
  ASSERT_EQ(config.size(), 128u);
  const std::pair<size_t, uint32_t> config32[] = {
      {12, 0},   {16, 0x3F800000u} /* 1.0f */,
      {28, 400}, {32, 400},
      {44, 10},  {64, 0},
      {72, 2},   {80, 0},
      {84, 44},  {88, 0},
      {124, 0},
  };
  for (const auto& [offset, value] : config32) EXPECT_EQ(Little32(config, offset), value) << offset;
  // One-byte fields are checked singly; bytes between them that are not listed are not compared.
  const std::pair<size_t, uint8_t> config8[] = {
      {0, 1},  {1, 0},  {4, 0},  {7, 0},  {9, 0},  {20, 1}, {24, 0}, {36, 2}, {37, 2}, {38, 1},
      {39, 1}, {40, 1}, {41, 1}, {48, 1}, {49, 0}, {68, 1}, {76, 1}, {77, 1}, {78, 1}, {79, 0},
  };
  for (const auto& [offset, value] : config8) EXPECT_EQ(config[offset], value) << offset;
  // 1.0 as an 80-bit extended number at offset 52.
  const uint8_t one[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  // Just the ten bytes of the number count, not sizeof(long double), which can be larger through
  // padding.
  EXPECT_EQ(std::memcmp(config.data() + 52, one, 10), 0);
  EXPECT_EQ(TConfigRecord{}.Suppression(), 1.0L);

  const std::vector<uint8_t> local = BytesOf(TLocalSettings{});
  ASSERT_EQ(local.size(), 324u);
  const std::pair<size_t, uint32_t> local32[] = {
      {0, 1}, {4, 1}, {12, 0x80000008u}, {276, 8}, {284, 1}, {292, 1}, {300, 8}, {308, 0}, {320, 7},
  };
  for (const auto& [offset, value] : local32) EXPECT_EQ(Little32(local, offset), value) << offset;
  const std::pair<size_t, uint8_t> local8[] = {
      {8, 1}, {272, 0}, {280, 0}, {288, 0}, {296, 1}, {304, 1}, {312, 1}, {316, 1}, {317, 1},
  };
  for (const auto& [offset, value] : local8) EXPECT_EQ(local[offset], value) << offset;
  // The font name is stored with its length in front: 15 at offset 16, then 15 characters from
  // offset 17.
  EXPECT_EQ(local[16], 15);
  EXPECT_EQ(std::string(local.begin() + 17, local.begin() + 32), "Times New Roman");
  EXPECT_EQ(TLocalSettings{}.TitleFontNameString(), "Times New Roman");
}

TEST(SettingsBlocks, ConfigBlockIsSignatureSizeAndRecord) {
  TConfigRecord record;
  record.ImageOperation = 5;
  record.Gamma = 2.2f;
  record.SetSuppression(0.35L);
  record.Placement.normalRight = 1024;
  const std::vector<uint8_t> block = ConfigBlockBytes(record);
  // The signature's length is at 0, the signature at 4, the record size at 10 and the record at
  // 14, 142 bytes in all.
  ASSERT_EQ(block.size(), 4u + 6 + 4 + 128);
  EXPECT_EQ(Little32(block, 0), 6u);
  EXPECT_EQ(std::string(block.begin() + 4, block.begin() + 10), "TNCONF");
  EXPECT_EQ(Little32(block, 10), 128u);
  EXPECT_EQ(std::memcmp(block.data() + 14, &record, 128), 0);

  TConfigRecord read;
  read.Auto = 0;  // overwritten by what was stored
  ASSERT_TRUE(ReadConfigBlock(block.data(), block.size(), read));
  EXPECT_TRUE(SameBytes(read, record));
}

TEST(SettingsBlocks, DamagedConfigBlocksCountAsMissing) {
  TConfigRecord stored;
  stored.FilterPasses = 7;
  const std::vector<uint8_t> good = ConfigBlockBytes(stored);
  std::vector<std::vector<uint8_t>> damaged;
  // Runs from 0 to 141 bytes, so each part of the block is cut at every place, the empty stream
  // included.
  for (size_t length = 0; length < good.size(); ++length)  // every stream that ends early
    damaged.emplace_back(good.begin(), good.begin() + ptrdiff_t(length));
  auto foreign = good;
  foreign[9] = 'X';  // "TNCONX"
  damaged.push_back(foreign);
  auto longer = good;
  longer[0] = 7;  // a 7-character signature
  damaged.push_back(longer);
  auto huge = good;
  huge[0] = huge[1] = huge[2] = 0xFF;
  huge[3] = 0x7F;  // a signature length nothing could hold
  damaged.push_back(huge);
  auto negative = good;
  // The top byte of the size at offset 10 makes it 0x80000080, which is below zero as a signed
  // number.
  negative[13] = 0x80;  // a negative record size
  damaged.push_back(negative);
  auto announcing = good;
  // Offset 11 is the second byte of the size, so 0x80 becomes 0x180.
  announcing[11] = 1;  // 384 bytes announced, 128 there
  damaged.push_back(announcing);

  for (const auto& bytes : damaged) {
    TConfigRecord record;
    record.Auto = 0;
    EXPECT_FALSE(ReadConfigBlock(bytes.data(), bytes.size(), record)) << bytes.size();
    EXPECT_EQ(record.Auto, 0);  // left as it was
  }
}

TEST(SettingsBlocks, OtherRecordSizesGiveTheirBytesOverTheDefaults) {
  TConfigRecord stored;
  stored.CreateNewWindow = 0;
  stored.ProgressDelay = 9;  // offset 80
  const std::vector<uint8_t> full = ConfigBlockBytes(stored);
  TConfigRecord defaults;
  defaults.Placement.normalRight = 800;

  // A block of 64 record bytes: those 64, the rest from the defaults.
  std::vector<uint8_t> shorter(full.begin(), full.begin() + 14 + 64);
  // The size's low byte goes from 128 to 64, so the header agrees with the shortened block.
  shorter[10] = 64;
  TConfigRecord record;
  ASSERT_TRUE(ReadConfigBlock(shorter.data(), shorter.size(), record, defaults));
  EXPECT_EQ(record.CreateNewWindow, 0);
  // Offset 80 lies behind the 64 bytes, so the stored 9 is not there to read and the default 0
  // appears.
  EXPECT_EQ(record.ProgressDelay, 0);
  // The 800 comes from the defaults passed in, not from a newly made record.
  EXPECT_EQ(record.Placement.normalRight, 800);

  // A block of 140 bytes: the first 128 count, the stream stands behind the block.
  std::vector<uint8_t> longer = full;
  // 128 record bytes and the 12 added below make 140, which still fits the low byte.
  longer[10] = 140;
  longer.insert(longer.end(), 12, 0xEE);
  longer.push_back(0x42);
  // Reading through a stream shows where the reader stops: the next byte would be 0xEE if the 12
  // extra ones were not skipped.
  TMemoryStream stream(longer);
  ASSERT_TRUE(ReadConfigBlock(stream, record, defaults));
  EXPECT_TRUE(SameBytes(record, stored));
  uint8_t next = 0;
  ASSERT_TRUE(stream.ReadExact(&next, 1));
  EXPECT_EQ(next, 0x42);
}

TEST(SettingsBlocks, LocalBlockOnlyAtItsExactSize) {
  TLocalSettings stored;
  stored.PlaySpeed = 20;
  stored.SetTitleFontName("Arial");
  const std::vector<uint8_t> bytes = LocalBlockBytes(stored);
  ASSERT_EQ(bytes.size(), kLocalSettingsSize);
  TLocalSettings read;
  ASSERT_TRUE(ReadLocalBlock(bytes.data(), bytes.size(), read));
  EXPECT_TRUE(SameBytes(read, stored));
  EXPECT_EQ(read.TitleFontNameString(), "Arial");

  std::vector<uint8_t> wrong = bytes;
  // One spare byte keeps the 325-byte case inside the buffer.
  wrong.push_back(0);
  for (size_t size : {size_t(0), size_t(323), size_t(325)}) {
    TLocalSettings local;
    EXPECT_FALSE(ReadLocalBlock(wrong.data(), size, local)) << size;
    // 7 is the default; a refused block must not bring in the stored 20.
    EXPECT_EQ(local.PlaySpeed, 7);
  }
}

}  // namespace
