// The stored forms of the two settings records.
//
// Configuration block ("ConfigSettings", and the first part of an example's
// initial state): int32 n, the n signature characters "TNCONF", int32 size
// (written as 128), then the 128-byte configuration record; integers
// little-endian. A foreign signature, a negative size or a stream that ends
// before the announced bytes make the whole block count as missing. A block
// that announces another size than 128 gives the first min(size, 128) bytes
// over the defaults; the bytes beyond 128 are skipped.
//
// Local settings block ("LocalSettings"): the 324 bytes of the record, valid
// only at exactly that length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/SettingsRecords.h"
#include "core/Stream.h"

inline constexpr std::string_view kConfigSignature = "TNCONF";
inline constexpr int32_t kConfigRecordSize = int32_t(sizeof(TConfigRecord));
inline constexpr size_t kLocalSettingsSize = sizeof(TLocalSettings);

bool WriteConfigBlock(TStream& stream, const TConfigRecord& record);
std::vector<uint8_t> ConfigBlockBytes(const TConfigRecord& record);

// Reads one block from the stream's position. On success `record` becomes
// `defaults` with the stored bytes over it and the stream stands behind the
// block; on failure `record` is unchanged and false is returned.
bool ReadConfigBlock(TStream& stream, TConfigRecord& record, const TConfigRecord& defaults = {});
bool ReadConfigBlock(const void* data, size_t size, TConfigRecord& record,
                     const TConfigRecord& defaults = {});

// False, and `local` unchanged, unless `size` is exactly the record's size.
bool ReadLocalBlock(const void* data, size_t size, TLocalSettings& local);
std::vector<uint8_t> LocalBlockBytes(const TLocalSettings& local);
