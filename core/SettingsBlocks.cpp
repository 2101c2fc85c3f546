#include "core/SettingsBlocks.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

// The records are copied byte for byte; their layout is the little-endian one.
static_assert(std::endian::native == std::endian::little);
static_assert(std::is_trivially_copyable_v<TConfigRecord> && std::is_trivially_copyable_v<TLocalSettings>);

namespace {

bool ReadLittleInt32(TStream& stream, int32_t& value) {
  uint8_t bytes[4];
  if (!stream.ReadExact(bytes, 4)) return false;
  value = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                  uint32_t(bytes[3]) << 24);
  return true;
}

bool WriteLittleInt32(TStream& stream, int32_t value) {
  const auto v = uint32_t(value);
  const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  return stream.WriteExact(bytes, 4);
}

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
  return WriteLittleInt32(stream, int32_t(kConfigSignature.size())) &&
         stream.WriteExact(kConfigSignature.data(), kConfigSignature.size()) &&
         WriteLittleInt32(stream, kConfigRecordSize) && stream.WriteExact(&record, sizeof record);
}

std::vector<uint8_t> ConfigBlockBytes(const TConfigRecord& record) {
  TMemoryStream stream;
  WriteConfigBlock(stream, record);
  return stream.Bytes();
}

bool ReadConfigBlock(TStream& stream, TConfigRecord& record, const TConfigRecord& defaults) {
  int32_t length = 0;
  if (!ReadLittleInt32(stream, length) || length != int32_t(kConfigSignature.size())) return false;
  char signature[kConfigSignature.size()];
  if (!stream.ReadExact(signature, sizeof signature) ||
      std::string_view(signature, sizeof signature) != kConfigSignature)
    return false;
  int32_t size = 0;
  if (!ReadLittleInt32(stream, size) || size < 0 || !stream.CanHold(uint64_t(size))) return false;
  TConfigRecord read = defaults;
  const size_t copied = std::min<size_t>(size_t(size), sizeof read);
  if (!stream.ReadExact(&read, copied) || !Skip(stream, uint64_t(size) - copied)) return false;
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
