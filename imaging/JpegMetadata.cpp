/*
 * Walks the marker segments at the head of a JPEG file and collects the Exif, XMP, ICC and
 * Photoshop payloads; in the other direction it builds such segments from blocks in memory.
 * Reading strips the identifying prefix that writing puts in front, so both sides share the prefix
 * constants. An ICC profile comes in numbered chunks, which are gathered during the walk and
 * joined only after it.
 */
#include "imaging/JpegMetadata.h"

#include <algorithm>
#include <cstring>

namespace imaging {

namespace {

constexpr uint8_t kMarker = 0xFF, kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA;
constexpr uint8_t kApp1 = 0xE1, kApp2 = 0xE2, kApp13 = 0xED;
constexpr size_t kMaxPayload = 65533;  // a segment's length field counts itself

constexpr char kExif[] = "Exif\0";  // with the terminating zero: six bytes
constexpr size_t kExifHeader = 6;
constexpr char kXmp[] = "http://ns.adobe.com/xap/1.0/";  // and a zero: 29 bytes
constexpr size_t kXmpHeader = sizeof kXmp;
constexpr char kIcc[] = "ICC_PROFILE";  // and a zero, a sequence number and a count: 14 bytes
constexpr size_t kIccHeader = sizeof kIcc + 2;
constexpr char kPhotoshop[] = "Photoshop 3.0";  // and a zero: 14 bytes
constexpr size_t kPhotoshopHeader = sizeof kPhotoshop;

// The sizes passed in include the terminating zero, so a payload that merely begins with the same
// text does not match.
bool Starts(const std::vector<uint8_t>& payload, const char* prefix, size_t size) {
  return payload.size() >= size && std::memcmp(payload.data(), prefix, size) == 0;
}

bool ReadByte(TByteSource& source, uint8_t& byte) { return source.Read(&byte, 1) == 1; }

// The ICC profile from its chunks: every sequence number from 1 to the
// count once, with the same count in each; else none.
bool JoinIccChunks(std::vector<std::pair<int, std::vector<uint8_t>>>& chunks, std::vector<uint8_t>& icc) {
  if (chunks.empty()) return true;
  std::sort(chunks.begin(), chunks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // After sorting, position i must hold number i + 1: a gap (1, 3) or a repeat (1, 1, 2) fails at
  // index 1. A missing last chunk passes here and is left to the caller's count.
  for (size_t i = 0; i < chunks.size(); ++i)
    if (chunks[i].first != int(i) + 1) return false;
  for (const auto& chunk : chunks) icc.insert(icc.end(), chunk.second.begin(), chunk.second.end());
  return true;
}

void AddSegment(std::vector<uint8_t>& out, uint8_t marker, const void* header, size_t headerSize,
                const uint8_t* data, size_t size) {
  // Header and data together must not exceed kMaxPayload, or the length no longer fits its two
  // bytes; the callers split or skip larger blocks.
  const size_t length = 2 + headerSize + size;
  out.insert(out.end(), {kMarker, marker, uint8_t(length >> 8), uint8_t(length)});
  out.insert(out.end(), static_cast<const uint8_t*>(header),
             static_cast<const uint8_t*>(header) + headerSize);
  out.insert(out.end(), data, data + size);
}

}  // namespace

// Starts at the beginning of the source whatever its position, and leaves it where the walk
// stopped.
void FindJpegMetadata(TByteSource& source, TMetadataBlocks& found) {
  uint8_t start[2];
  if (!source.Seek(0) || !source.ReadExact(start, 2) || start[0] != kMarker || start[1] != kSoi) return;
  TMetadataBudget budget;
  std::vector<std::pair<int, std::vector<uint8_t>>> iccChunks;
  int iccCount = 0;
  bool haveExif = false, haveXmp = false;
  std::vector<uint8_t> payload;
  for (;;) {
    uint8_t byte = 0;
    if (!ReadByte(source, byte) || byte != kMarker) break;
    // Extra 0xFF bytes may pad the space before a marker code; the first other byte is the code.
    while (byte == kMarker)
      if (!ReadByte(source, byte)) return;
    const uint8_t marker = byte;
    if (marker == kSos || marker == kEoi) break;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    uint8_t length[2];
    if (!source.ReadExact(length, 2)) break;
    const size_t size = size_t(length[0]) << 8 | length[1];
    // The length counts its own two bytes, so below 2 the subtractions that follow would wrap
    // around.
    if (size < 2) break;
    const uint64_t next = source.Position() + size - 2;
    if (marker != kApp1 && marker != kApp2 && marker != kApp13) {
      if (!source.Seek(next)) break;
      continue;
    }
    payload.resize(size - 2);
    if (!source.ReadExact(payload.data(), payload.size())) {
      found.Damaged = true;  // cut off inside a segment
      break;
    }
    std::vector<uint8_t>* block = nullptr;
    size_t header = 0;
    if (marker == kApp1 && !haveExif && Starts(payload, kExif, kExifHeader)) {
      haveExif = true;
      block = &found.Exif;
      header = kExifHeader;
    } else if (marker == kApp1 && !haveXmp && Starts(payload, kXmp, kXmpHeader)) {
      haveXmp = true;
      if (!budget.Take(payload.size())) return found.Refuse();
      found.Xmp.assign(payload.begin() + kXmpHeader, payload.end());
      continue;
    } else if (marker == kApp2 && Starts(payload, kIcc, sizeof kIcc)) {
      // The two numbers after the prefix are read below, so a chunk too short to hold them must be
      // turned away first.
      if (payload.size() < kIccHeader) {
        found.Damaged = true;
        continue;
      }
      const int sequence = payload[sizeof kIcc], count = payload[sizeof kIcc + 1];
      if (iccCount == 0) iccCount = count;
      if (count != iccCount || sequence < 1 || sequence > count) {
        // No count byte can equal -1, so later chunks are turned away as well and the final check
        // drops the profile.
        iccCount = -1;  // the chunks do not fit together
        continue;
      }
      if (!budget.Take(payload.size())) return found.Refuse();
      iccChunks.emplace_back(sequence, std::vector<uint8_t>(payload.begin() + kIccHeader, payload.end()));
      continue;
    } else if (marker == kApp13 && Starts(payload, kPhotoshop, kPhotoshopHeader)) {
      block = &found.Photoshop;
      header = kPhotoshopHeader;
    }
    if (block) {
      if (!budget.Take(payload.size())) return found.Refuse();
      // Photoshop segments accumulate here, while haveExif lets only the first Exif segment
      // through.
      block->insert(block->end(), payload.begin() + long(header), payload.end());
    }
  }
  // Chunks 1 and 2 of a count of 3 join without complaint, so the number gathered is compared too.
  // A failure drops only the profile and keeps the other blocks.
  if (iccCount < 0 || !JoinIccChunks(iccChunks, found.Icc) ||
      (iccCount > 0 && iccChunks.size() != size_t(iccCount))) {
    found.Icc.clear();
    found.Damaged = true;
  }
}

std::vector<uint8_t> JpegMetadataSegments(const TMetadataBlocks& blocks) {
  std::vector<uint8_t> out;
  if (!blocks.Exif.empty() && blocks.Exif.size() <= kMaxPayload - kExifHeader)
    AddSegment(out, kApp1, kExif, kExifHeader, blocks.Exif.data(), blocks.Exif.size());
  if (!blocks.Xmp.empty() && blocks.Xmp.size() <= kMaxPayload - kXmpHeader)
    AddSegment(out, kApp1, kXmp, kXmpHeader, reinterpret_cast<const uint8_t*>(blocks.Xmp.data()),
               blocks.Xmp.size());
  constexpr size_t kIccChunk = kMaxPayload - kIccHeader;
  // Rounds up: a 100000-byte profile takes 2 chunks, of 65519 and 34481 bytes; an empty one takes
  // none.
  const size_t chunks = (blocks.Icc.size() + kIccChunk - 1) / kIccChunk;
  // The count is a single byte, so a profile over 255 x 65519 = 16707345 bytes is left out whole.
  if (chunks <= 255)
    for (size_t i = 0; i < chunks; ++i) {
      uint8_t header[kIccHeader];
      std::memcpy(header, kIcc, sizeof kIcc);
      header[sizeof kIcc] = uint8_t(i + 1);
      header[sizeof kIcc + 1] = uint8_t(chunks);
      const size_t size = std::min(kIccChunk, blocks.Icc.size() - i * kIccChunk);
      AddSegment(out, kApp2, header, sizeof header, blocks.Icc.data() + i * kIccChunk, size);
    }
  // Readers join the resources of every Photoshop segment.
  constexpr size_t kPhotoshopPart = kMaxPayload - kPhotoshopHeader;
  for (size_t at = 0; at < blocks.Photoshop.size(); at += kPhotoshopPart)
    AddSegment(out, kApp13, kPhotoshop, kPhotoshopHeader, blocks.Photoshop.data() + at,
               std::min(kPhotoshopPart, blocks.Photoshop.size() - at));
  return out;
}

}  // namespace imaging
