/*
 * Collects ICC, EXIF, XMP, IPTC and Photoshop metadata from a PNG file and, the other way, turns
 * such blocks into finished chunks. On reading, Run walks the chunks, Wanted picks candidates,
 * Take charges the budget and checks the CRC, Decode unpacks the data and Keep stores them. These
 * steps share the current chunk's bytes in data_ and the source's position, which Wanted has to
 * restore. PngMetadataChunks returns its chunks joined in one buffer.
 */
#include "imaging/PngMetadata.h"

#include <zlib.h>

#include <cstring>
#include <string_view>

namespace imaging {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kMaxChunk = 0x7FFFFFFF;
constexpr std::string_view kXmpKeyword = "XML:com.adobe.xmp";
constexpr std::string_view kRawProfile = "Raw profile type ";
constexpr char kExifHeader[] = "Exif\0";              // six bytes with the terminating zero
constexpr char kPhotoshopHeader[] = "Photoshop 3.0";  // fourteen bytes with the zero

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Inflates a zlib stream; false when it is damaged or would pass `most` bytes.
bool Inflate(const uint8_t* data, size_t size, uint64_t most, std::vector<uint8_t>& out, bool& tooLarge) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = uInt(size);
  uint8_t buffer[16384];
  int result = Z_OK;
  // Z_STREAM_END leaves the loop just as errors do. A truncated stream first yields what it has,
  // then Z_BUF_ERROR, since no further progress is possible.
  while (result == Z_OK) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    result = inflate(&z, Z_NO_FLUSH);
    const size_t produced = sizeof buffer - z.avail_out;
    if (out.size() + produced > most) {
      tooLarge = true;
      // Replaces a possible Z_STREAM_END: a stream that ends in the very piece that passes the
      // limit must still fail.
      result = Z_MEM_ERROR;
      break;
    }
    out.insert(out.end(), buffer, buffer + produced);
    if (result == Z_BUF_ERROR && z.avail_in == 0) break;  // cut off
  }
  inflateEnd(&z);
  return result == Z_STREAM_END;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "\nNAME\n   LENGTH\nHEX..." as ImageMagick writes raw profiles.
bool DecodeRawProfile(std::string_view text, std::vector<uint8_t>& out) {
  size_t at = text.find_first_not_of('\n');
  if (at == std::string_view::npos) return false;
  at = text.find('\n', at);  // behind the profile's name
  if (at == std::string_view::npos) return false;
  at = text.find_first_not_of(" \t\n", at);
  uint64_t length = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    length = length * 10 + uint64_t(text[at] - '0');
    // Tested after each digit, this also keeps length from overflowing and bounds the reserve
    // below.
    if (length > text.size()) return false;  // two hex digits a byte: cannot be there
  }
  out.clear();
  out.reserve(size_t(length));
  int high = -1;
  // Stops at the announced length and ignores what follows. A high digit waits across line breaks
  // for its partner: 4, then 9, give 0x49. Text that ends early fails the size test at the end.
  for (; at < text.size() && out.size() < length; ++at) {
    const int value = HexValue(text[at]);
    if (value < 0) {
      if (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t') continue;
      return false;
    }
    if (high < 0) {
      high = value;
    } else {
      out.push_back(uint8_t(high << 4 | value));
      high = -1;
    }
  }
  return out.size() == length && length > 0;
}

class TPngReader {
 public:
  TPngReader(TByteSource& source, TMetadataBlocks& found) : source_(source), found_(found) {}

  void Run() {
    uint8_t signature[8];
    if (!source_.Seek(0) || !source_.ReadExact(signature, 8) || std::memcmp(signature, kSignature, 8) != 0)
      return;
    for (;;) {
      uint8_t head[8];
      if (!source_.ReadExact(head, 8)) return;
      const uint32_t length = BigEndian32(head);
      const std::string_view type(reinterpret_cast<const char*>(head + 4), 4);
      if (length > kMaxChunk || type == "IEND") return;
      // The position is now behind the length and type; the 4 added bytes are the CRC. For an IHDR
      // at offset 8 with 13 data bytes this gives 16 + 13 + 4 = 33.
      const uint64_t next = source_.Position() + length + 4;
      if (Wanted(type, length) && !Take(head + 4, length)) return;
      if (found_.TooLarge || !source_.Seek(next)) return;
    }
  }

 private:
  // The chunks that can hold metadata; text chunks by their keyword.
  bool Wanted(std::string_view type, uint32_t length) {
    if (type == "eXIf" || type == "iCCP") return true;
    if (type != "tEXt" && type != "zTXt" && type != "iTXt") return false;
    char keyword[80];
    // 80 bytes hold the longest keyword PNG allows, 79 characters, and its zero, so a large text
    // chunk need not be loaded just to be passed over.
    const size_t got = source_.Read(keyword, length < sizeof keyword ? length : sizeof keyword);
    const std::string_view word(keyword, strnlen(keyword, got));
    // Take reads from the start of the data, so the peeked bytes are given back.
    if (!source_.Seek(source_.Position() - got)) return false;
    return word == kXmpKeyword || word.substr(0, kRawProfile.size()) == kRawProfile;
  }

  // Reads the chunk's data and checksum; false to stop reading the file.
  bool Take(const uint8_t* type, uint32_t length) {
    // Charged before the resize, so that a length field alone cannot force a large allocation.
    if (!budget_.Take(length)) {
      found_.Refuse();
      return false;
    }
    data_.resize(size_t(length) + 4);
    if (!source_.ReadExact(data_.data(), data_.size())) {
      found_.Damaged = true;
      return false;
    }
    uLong crc = crc32(0, type, 4);
    crc = crc32(crc, data_.data(), uInt(length));
    data_.resize(length);
    if (crc != BigEndian32(data_.data() + length)) {
      found_.Damaged = true;
      // Just this chunk is dropped; where the next one starts is known, so the walk goes on.
      return true;
    }
    const std::string_view kind(reinterpret_cast<const char*>(type), 4);
    if (!Decode(kind)) found_.Damaged = !found_.TooLarge;
    return true;
  }

  // Expects data_ without the CRC. A raw profile of a kind that is not kept gives true, so it does
  // not count as damage.
  bool Decode(std::string_view type) {
    if (type == "eXIf") return Keep(found_.Exif, data_.data(), data_.size(), true);
    const uint8_t* end = data_.data() + data_.size();
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data_.data(), 0, data_.size()));
    if (!zero) return false;
    const std::string_view keyword(reinterpret_cast<const char*>(data_.data()), size_t(zero - data_.data()));
    const uint8_t* text = zero + 1;
    std::vector<uint8_t> inflated;
    bool compressed = false;
    if (type == "iCCP" || type == "zTXt") {
      if (text >= end || *text != 0) return false;  // compression method 0
      ++text;
      compressed = true;
    } else if (type == "iTXt") {
      if (end - text < 2) return false;
      compressed = text[0] != 0;
      text += 2;
      for (int skip = 0; skip < 2; ++skip) {  // language tag and translated keyword
        const uint8_t* z = static_cast<const uint8_t*>(std::memchr(text, 0, size_t(end - text)));
        if (!z) return false;
        text = z + 1;
      }
    }
    if (compressed) {
      bool tooLarge = false;
      // Take has already charged the stored length, and the inflated size is charged below, so a
      // compressed chunk counts with both.
      if (!Inflate(text, size_t(end - text), budget_.Left(), inflated, tooLarge)) {
        if (tooLarge) found_.Refuse();
        return false;
      }
      if (!budget_.Take(inflated.size())) {
        found_.Refuse();
        return false;
      }
      // keyword still points into data_, which must therefore stay unchanged until the return.
      text = inflated.data();
      end = text + inflated.size();
    }
    if (type == "iCCP") return Keep(found_.Icc, text, size_t(end - text), false);
    const std::string_view value(reinterpret_cast<const char*>(text), size_t(end - text));
    if (keyword == kXmpKeyword) {
      if (found_.Xmp.empty()) found_.Xmp = value;
      return true;
    }
    // Wanted lets text chunks through by two sorts of keyword, and the XMP one has returned above,
    // so the 17-character prefix is present; substr would throw on a shorter keyword. "Raw profile
    // type iptc" leaves "iptc".
    const std::string_view name = keyword.substr(kRawProfile.size());
    if (name != "exif" && name != "APP1" && name != "xmp" && name != "iptc") return true;  // not ours to keep
    std::vector<uint8_t> profile;
    if (!DecodeRawProfile(value, profile)) return false;
    if (name == "exif" || name == "APP1") return Keep(found_.Exif, profile.data(), profile.size(), true);
    if (name == "xmp") {
      if (found_.Xmp.empty()) found_.Xmp.assign(profile.begin(), profile.end());
      return true;
    }
    if (name == "iptc") {
      const uint8_t* p = profile.data();
      size_t size = profile.size();
      // The 14 header bytes, zero included, must go first, or the test for "8BIM" below would look
      // at the header.
      if (size >= sizeof kPhotoshopHeader && std::memcmp(p, kPhotoshopHeader, sizeof kPhotoshopHeader) == 0) {
        p += sizeof kPhotoshopHeader;
        size -= sizeof kPhotoshopHeader;
      }
      // Photoshop resources begin with "8BIM"; bare IPTC datasets with 0x1C.
      return Keep(size >= 4 && std::memcmp(p, "8BIM", 4) == 0 ? found_.Photoshop : found_.Iptc, p, size,
                  false);
    }
    return true;
  }

  // The first block of a kind is kept; EXIF may carry the header of APP1.
  bool Keep(std::vector<uint8_t>& block, const uint8_t* data, size_t size, bool exif) {
    // Without these six bytes the block starts at the TIFF header, the form an eXIf chunk needs
    // when PngMetadataChunks writes it.
    if (exif && size >= sizeof kExifHeader && std::memcmp(data, kExifHeader, sizeof kExifHeader) == 0) {
      data += sizeof kExifHeader;
      size -= sizeof kExifHeader;
    }
    // Copied, because the bytes lie in data_, reused for the next chunk, or in a local buffer of
    // Decode's.
    if (block.empty()) block.assign(data, data + size);
    return true;
  }

  TByteSource& source_;
  TMetadataBlocks& found_;
  TMetadataBudget budget_;
  std::vector<uint8_t> data_;
};

void AddChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  const uint32_t length = uint32_t(data.size());
  out.insert(out.end(),
             {uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)});
  // The CRC covers type and data but not the length, so it starts here.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
  out.insert(out.end(), {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
}

// keyword, a zero, compression method 0 and the zlib stream.
std::vector<uint8_t> Compressed(std::string_view keyword, const uint8_t* data, size_t size) {
  std::vector<uint8_t> out(keyword.begin(), keyword.end());
  out.push_back(0);
  out.push_back(0);
  // compressBound gives the worst case as room for compress2, which sets packed to the real size;
  // the second resize cuts off the rest. On failure the result is empty and the callers write no
  // chunk.
  uLongf packed = compressBound(uLong(size));
  const size_t start = out.size();
  out.resize(start + packed);
  if (compress2(out.data() + start, &packed, data, uLong(size), Z_DEFAULT_COMPRESSION) != Z_OK) return {};
  out.resize(start + packed);
  return out;
}

// Builds the text that DecodeRawProfile reads. 40 bytes give the name, "40" behind six spaces, a
// line of 72 hex digits for 36 bytes and a line of 8 for the other 4.
std::string RawProfile(std::string_view name, const std::vector<uint8_t>& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "\n" + std::string(name) + "\n";
  const std::string length = std::to_string(bytes.size());
  text += std::string(length.size() < 8 ? 8 - length.size() : 0, ' ') + length;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Also true for the first byte: without that break, leading hex digits could be read as part
    // of the decimal length.
    if (i % 36 == 0) text += '\n';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 15];
  }
  return text + "\n";
}

}  // namespace

void FindPngMetadata(TByteSource& source, TMetadataBlocks& found) { TPngReader(source, found).Run(); }

// PNG wants iCCP before PLTE and the image data, so the returned bytes belong ahead of both.
std::vector<uint8_t> PngMetadataChunks(const TMetadataBlocks& blocks) {
  std::vector<uint8_t> out;
  if (!blocks.Icc.empty()) {
    const std::vector<uint8_t> data = Compressed("ICC profile", blocks.Icc.data(), blocks.Icc.size());
    if (!data.empty()) AddChunk(out, "iCCP", data);
  }
  if (!blocks.Exif.empty()) AddChunk(out, "eXIf", blocks.Exif);
  if (!blocks.Xmp.empty()) {
    std::vector<uint8_t> data(kXmpKeyword.begin(), kXmpKeyword.end());
    data.insert(data.end(), {0, 0, 0, 0, 0});  // zero, uncompressed, method, no language, no translation
    data.insert(data.end(), blocks.Xmp.begin(), blocks.Xmp.end());
    AddChunk(out, "iTXt", data);
  }
  if (!blocks.Photoshop.empty()) {
    // Written without a Photoshop header; Decode knows the resources again by their leading
    // "8BIM".
    const std::string text = RawProfile("iptc", blocks.Photoshop);
    const std::vector<uint8_t> data =
        Compressed("Raw profile type iptc", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!data.empty()) AddChunk(out, "zTXt", data);
  }
  return out;
}

}  // namespace imaging
