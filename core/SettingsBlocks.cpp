/*
 * Turns the two settings records into bytes and back by copying their memory as it stands. The
 * configuration record goes through a TStream behind a signature and a size, and the raw-byte
 * overloads wrap a TMemoryStream around that same code. The local record has no header, so its
 * length is the only check. Both readers change the caller's record only after their checks have
 * passed.
 */
#include "core/SettingsBlocks.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

// The records and the integers around them are copied byte for byte; their
// layout is the little-endian one.
static_assert(std::endian::native == std::endian::little);
static_assert(std::is_trivially_copyable_v<TConfigRecord> && std::is_trivially_copyable_v<TLocalSettings>);

namespace {

// Reads and drops `count` bytes in small steps.
bool Skip(TStream& stream, uint64_t count) {
  uint8_t scratch[256];
  while (count > 0) {
    const size_t step = size_t(std::min<uint64_t>(count, sizeof scratch));
    if (!stream.ReadExact(scratch, step)) return false;
    count -= step;
  }
  return true;
}

}  // namespace

bool WriteConfigBlock(TStream& stream, const TConfigRecord& record) {
  return stream.WriteInt32(int32_t(kConfigSignature.size())) &&
         stream.WriteExact(kConfigSignature.data(), kConfigSignature.size()) &&
         stream.WriteInt32(kConfigRecordSize) && stream.WriteExact(&record, sizeof record);
}

std::vector<uint8_t> ConfigBlockBytes(const TConfigRecord& record) {
  TMemoryStream stream;
  // The memory stream grows as needed; the result is 4 + 6 + 4 + 128 = 142 bytes.
  WriteConfigBlock(stream, record);
  return stream.Bytes();
}

bool ReadConfigBlock(TStream& stream, TConfigRecord& record, const TConfigRecord& defaults) {
  int32_t length = 0;
  if (!stream.ReadInt32(length) || length != int32_t(kConfigSignature.size())) return false;
  char signature[kConfigSignature.size()];
  if (!stream.ReadExact(signature, sizeof signature) ||
      std::string_view(signature, sizeof signature) != kConfigSignature)
    return false;
  int32_t size = 0;
  // The sign test must precede the cast, which would turn -1 into a huge unsigned count.
  if (!stream.ReadInt32(size) || size < 0 || !stream.CanHold(uint64_t(size))) return false;
  TConfigRecord read = defaults;
  // With size 100, bytes 100 to 127 keep their defaults; with size 200, 128 bytes are copied and
  // 72 skipped.
  const size_t copied = std::min<size_t>(size_t(size), sizeof read);
  if (!stream.ReadExact(&read, copied) || !Skip(stream, uint64_t(size) - copied)) return false;
  // Assigned last, so a read that fails halfway leaves the caller's record alone.
  record = read;
  return true;
}

bool ReadConfigBlock(const void* data, size_t size, TConfigRecord& record, const TConfigRecord& defaults) {
  TMemoryStream stream(data, size);
  return ReadConfigBlock(stream, record, defaults);
}

bool ReadLocalBlock(const void* data, size_t size, TLocalSettings& local) {
  if (size != sizeof local) return false;
  std::memcpy(&local, data, sizeof local);
  return true;
}

std::vector<uint8_t> LocalBlockBytes(const TLocalSettings& local) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&local);
  return std::vector<uint8_t>(bytes, bytes + sizeof local);
}
