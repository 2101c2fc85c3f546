/*
 * Writes photo metadata byte by byte and puts it into a JPEG stream. ExifBlock and PhotoshopIptc
 * make bare blocks; the functions ending in Segment add the marker, length and identifying header
 * that a JPEG reader looks for. JpegWithSegments then places finished segments, in the order
 * given, ahead of the rest of the picture.
 */
#include "tests/support/PhotoMetadata.h"

#include <algorithm>

namespace {

// Each call returns the object, so fields chain in file order. The low byte goes first:
// U16(0x010F) writes 0F 01. Text adds a closing zero.
class TLittleEndian {
 public:
  TLittleEndian& U8(uint32_t v) {
    bytes.push_back(uint8_t(v));
    return *this;
  }
  TLittleEndian& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  TLittleEndian& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  TLittleEndian& Text(const std::string& text) {
    for (const char c : text) U8(uint8_t(c));
    return U8(0);
  }
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Segment(uint8_t marker, const std::string& header, const std::vector<uint8_t>& data) {
  // The length counts its own two bytes but not the marker's. It has 16 bits, so header and data
  // together may hold at most 65533 bytes.
  const size_t length = 2 + header.size() + data.size();
  std::vector<uint8_t> s(2 + length);
  s[0] = 0xFF;
  s[1] = marker;
  s[2] = uint8_t(length >> 8);
  s[3] = uint8_t(length);
  std::copy(header.begin(), header.end(), s.begin() + 4);
  std::copy(data.begin(), data.end(), s.begin() + 4 + long(header.size()));
  return s;
}

}  // namespace

const std::string kXmpPacket =
    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
    "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
    "xmlns:tiff='http://ns.adobe.com/tiff/1.0/'><tiff:Orientation>6</tiff:Orientation>"
    "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Old bridge</rdf:li></rdf:Alt></dc:title>"
    "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>";

std::vector<uint8_t> ExifBlock(uint16_t orientation, uint32_t width, uint32_t height, const char* make) {
  const std::string maker = make;
  const std::string date = "2020:01:02 03:04:05";
  const uint32_t directory = 2 + 3 * 12 + 4;  // three entries and the next pointer
  // Offsets count from the first byte of the block. A directory takes 42 bytes, so the make is at
  // 50; with five letters and a zero it ends at 56, where the second directory starts, and the
  // date is at 98.
  const uint32_t makeAt = 8 + directory, exifAt = makeAt + uint32_t(maker.size() + 1);
  const uint32_t dateAt = exifAt + directory;
  TLittleEndian b;
  b.U8('I').U8('I').U16(42).U32(8);
  b.U16(3);
  b.U16(0x010F).U16(2).U32(uint32_t(maker.size() + 1)).U32(makeAt);
  // A 16-bit value sits in the first half of the 4-byte value field; the zero fills the other
  // half.
  b.U16(0x0112).U16(3).U32(1).U16(orientation).U16(0);
  // This entry holds the offset of the second directory, which must match where the bytes below
  // really land.
  b.U16(0x8769).U16(4).U32(1).U32(exifAt);
  b.U32(0);
  b.Text(maker);
  b.U16(3);
  b.U16(0x9003).U16(2).U32(uint32_t(date.size() + 1)).U32(dateAt);
  b.U16(0xA002).U16(4).U32(1).U32(width);
  b.U16(0xA003).U16(4).U32(1).U32(height);
  b.U32(0);
  b.Text(date);
  return b.bytes;
}

std::vector<uint8_t> PhotoshopIptc() {
  const std::string keyword = "bridge";
  TLittleEndian r;
  for (const char c : std::string("8BIM")) r.U8(uint8_t(c));
  r.U8(0x04).U8(0x04).U8(0).U8(0);  // resource 0x0404, empty name
  const uint32_t size = 5 + uint32_t(keyword.size());
  // Sizes here are big-endian, so the bytes are written one by one instead of with U32. For
  // "bridge" the size is 5 + 6 = 11.
  r.U8(size >> 24).U8(size >> 16).U8(size >> 8).U8(size);
  r.U8(0x1C).U8(0x02).U8(0x19).U8(0).U8(uint32_t(keyword.size()));  // record 2, dataset 25: keywords
  for (const char c : keyword) r.U8(uint8_t(c));
  // The padding to an even length is not part of the size: 23 bytes become 24.
  if (r.bytes.size() % 2) r.U8(0);
  return r.bytes;
}

std::vector<uint8_t> ExifSegment(const std::vector<uint8_t>& exif) {
  // The length is given because a string made from the bare literal would stop at its first zero
  // byte.
  return Segment(0xE1, std::string("Exif\0\0", 6), exif);
}
std::vector<uint8_t> XmpSegment(const std::string& packet) {
  return Segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0", 29), {packet.begin(), packet.end()});
}
std::vector<uint8_t> IccSegment(const std::vector<uint8_t>& profile, int sequence, int count) {
  // Sequence and count are one byte each and let a profile be spread over several segments,
  // numbered from 1.
  return Segment(0xE2, std::string("ICC_PROFILE\0", 12) + char(sequence) + char(count), profile);
}
std::vector<uint8_t> PhotoshopSegment(const std::vector<uint8_t>& resources) {
  return Segment(0xED, std::string("Photoshop 3.0\0", 14), resources);
}

std::vector<uint8_t> JpegWithSegments(const std::vector<uint8_t>& jpeg,
                                      const std::vector<std::vector<uint8_t>>& segments) {
  // The first two bytes are the start-of-image marker, which must stay in front. Input shorter
  // than that is copied as it is, without reading past its end.
  std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + std::min<size_t>(2, jpeg.size()));
  for (const auto& segment : segments) out.insert(out.end(), segment.begin(), segment.end());
  if (jpeg.size() > 2) out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}
