// The packed block: "TMD1", then the EXIF, IPTC, XMP and ICC parts in this
// order, each a 32-bit little-endian length and its bytes.
#include "imaging/MetadataParts.h"

#include <cstring>

namespace imaging {

namespace {

constexpr char kMagic[4] = {'T', 'M', 'D', '1'};

template <class Bytes>
void Put(std::vector<uint8_t>& out, const Bytes& part) {
  const size_t at = out.size(), size = part.size();
  out.resize(at + 4 + size);
  // Low byte first whatever the machine's own order: a part of 300 bytes gets the length 2C 01 00
  // 00.
  for (size_t i = 0; i < 4; ++i) out[at + i] = uint8_t(size >> (8 * i));
  if (size) std::memcpy(out.data() + at + 4, part.data(), size);
}

template <class Bytes>
bool Take(const uint8_t*& at, const uint8_t* end, Bytes& part) {
  if (end - at < 4) return false;
  const uint32_t size =
      uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
  at += 4;
  // The length is checked against the bytes left before anything is copied, so a wrong one cannot
  // make assign read past the block.
  if (size_t(end - at) < size) return false;
  part.assign(at, at + size);
  at += size;
  return true;
}

}  // namespace

std::vector<uint8_t> PackMetadata(const TMetadataParts& parts) {
  std::vector<uint8_t> packed;
  // Not even the magic is written here, and UnpackMetadata returns false for such an empty block.
  if (parts.Empty()) return packed;
  packed.resize(sizeof kMagic);
  std::memcpy(packed.data(), kMagic, sizeof kMagic);
  Put(packed, parts.Exif);
  Put(packed, parts.Iptc);
  Put(packed, parts.Xmp);
  Put(packed, parts.Icc);
  return packed;
}

bool UnpackMetadata(const uint8_t* packed, size_t size, TMetadataParts& parts) {
  parts = {};
  if (!packed || size < sizeof kMagic || std::memcmp(packed, kMagic, sizeof kMagic) != 0) return false;
  const uint8_t* at = packed + sizeof kMagic;
  const uint8_t* end = packed + size;
  // The order must match the Put calls in PackMetadata, as the parts carry no names; bytes left
  // over after the last part fail the block too.
  if (Take(at, end, parts.Exif) && Take(at, end, parts.Iptc) && Take(at, end, parts.Xmp) &&
      Take(at, end, parts.Icc) && at == end)
    return true;
  // Parts taken before the failure are dropped as well.
  parts = {};
  return false;
}

}  // namespace imaging
