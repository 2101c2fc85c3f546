// Writing: the parts made into what a JPEG, PNG or TIFF file saved from a
// picture carries. The sizes follow the picture, the orientation is
// normal (the picture was turned upright when it was read), the
// resolution is the picture's, and the EXIF thumbnail shows the picture.
#include "imaging/ExifThumbnail.h"
#include "imaging/Exiv2Shared.h"
#include "imaging/MetadataCheck.h"
#include "imaging/Resolution.h"

namespace imaging {

namespace {

template <class Value>
void SetIfPresent(Exiv2::ExifData& exif, const char* key, const Value& value) {
  const auto tag = exif.findKey(Exiv2::ExifKey(key));
  if (tag != exif.end()) *tag = value;
}

void UpdateExif(Exiv2::ExifData& exif, const TDibView& picture, bool tiff) {
  SetIfPresent(exif, "Exif.Photo.PixelXDimension", uint32_t(picture.Width()));
  SetIfPresent(exif, "Exif.Photo.PixelYDimension", uint32_t(picture.Height()));
  if (tiff || exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation")) != exif.end())
    exif["Exif.Image.Orientation"] = uint16_t(1);
  const uint16_t xDpi = DpiFromPelsPerMetre(picture.XPelsPerMetre());
  const uint16_t yDpi = DpiFromPelsPerMetre(picture.YPelsPerMetre());
  if (xDpi > 0 && yDpi > 0 && exif.findKey(Exiv2::ExifKey("Exif.Image.XResolution")) != exif.end()) {
    exif["Exif.Image.XResolution"] = Exiv2::URational(xDpi, 1);
    exif["Exif.Image.YResolution"] = Exiv2::URational(yDpi, 1);
    exif["Exif.Image.ResolutionUnit"] = uint16_t(2);  // inches
  }
}

// An old thumbnail is replaced by one of the picture, or dropped.
void ReplaceThumbnail(Exiv2::ExifData& exif, const TDibView& picture) {
  if (exif.findKey(Exiv2::ExifKey("Exif.Thumbnail.JPEGInterchangeFormat")) == exif.end()) return;
  Exiv2::ExifThumb thumbnail(exif);
  const std::vector<uint8_t> jpeg = ExifThumbnail(picture);
  if (jpeg.empty()) {
    thumbnail.erase();
    return;
  }
  const Exiv2::URational dpi(72, 1);
  thumbnail.setJpegThumbnail(jpeg.data(), long(jpeg.size()), dpi, dpi, 2);
}

// The packet with the sizes and the orientation of the picture; the packet
// as it was when nothing had to change, empty when it cannot be read.
std::string UpdatedXmp(const std::string& packet, const TDibView& picture) {
  if (packet.empty()) return {};
  Exiv2::XmpData xmp;
  if (Exiv2::XmpParser::decode(xmp, packet) != 0) return {};
  bool changed = false;
  auto set = [&](const char* key, const std::string& value) {
    const auto property = xmp.findKey(Exiv2::XmpKey(key));
    if (property == xmp.end() || property->toString() == value) return;
    property->setValue(value);
    changed = true;
  };
  const std::string width = std::to_string(picture.Width()), height = std::to_string(picture.Height());
  set("Xmp.tiff.Orientation", "1");
  set("Xmp.tiff.ImageWidth", width);
  set("Xmp.tiff.ImageLength", height);
  set("Xmp.exif.PixelXDimension", width);
  set("Xmp.exif.PixelYDimension", height);
  if (!changed) return packet;
  std::string updated;
  if (Exiv2::XmpParser::encode(updated, xmp, Exiv2::XmpParser::useCompactFormat) != 0) return {};
  return updated;
}

Exiv2::IptcData DecodedIptc(const std::vector<uint8_t>& datasets) {
  Exiv2::IptcData iptc;
  if (!datasets.empty() && Exiv2::IptcParser::decode(iptc, datasets.data(), uint32_t(datasets.size())) != 0)
    iptc.clear();
  return iptc;
}

}  // namespace

TMetadataBlocks MetadataBlocksFor(const TMetadataParts& parts, const TDibView& picture) {
  EnsureExiv2();
  TMetadataBlocks blocks;
  blocks.Icc = parts.Icc;
  // Each part on its own: one that cannot be written is left out.
  try {
    Exiv2::ExifData exif;
    Exiv2::ByteOrder order;
    if (!parts.Exif.empty() && DecodeExif(parts.Exif, exif, order)) {
      UpdateExif(exif, picture, false);
      ReplaceThumbnail(exif, picture);
      blocks.Exif = EncodeExif(exif, order);
    }
  } catch (...) {
    blocks.Exif.clear();
  }
  try {
    blocks.Xmp = UpdatedXmp(parts.Xmp, picture);
  } catch (...) {
    blocks.Xmp.clear();
  }
  try {
    const Exiv2::IptcData iptc = DecodedIptc(parts.Iptc);
    if (!iptc.empty()) {
      const Exiv2::DataBuf resources = Exiv2::Photoshop::setIptcIrb(nullptr, 0, iptc);
      if (resources.pData_ && resources.size_ > 0)
        blocks.Photoshop.assign(resources.pData_, resources.pData_ + resources.size_);
    }
  } catch (...) {
    blocks.Photoshop.clear();
  }
  return blocks;
}

bool EmbedTiffMetadata(const TMetadataParts& parts, const TDibView& picture, std::vector<uint8_t>& file) {
  EnsureExiv2();
  if (file.size() < 8 || file.size() > UINT32_MAX) return false;
  try {
    const Exiv2::ByteOrder order = file[0] == 'I' ? Exiv2::littleEndian : Exiv2::bigEndian;
    Exiv2::ExifData exif;
    Exiv2::ByteOrder stored;
    if (!parts.Exif.empty()) DecodeExif(parts.Exif, exif, stored);
    UpdateExif(exif, picture, true);
    Exiv2::ExifThumb(exif).erase();  // in a TIFF file it would be a second picture
    if (!parts.Icc.empty()) {
      const Exiv2::DataValue profile(parts.Icc.data(), long(parts.Icc.size()));
      exif.add(Exiv2::ExifKey("Exif.Image.InterColorProfile"), &profile);
    }
    const Exiv2::IptcData iptc = DecodedIptc(parts.Iptc);
    Exiv2::XmpData xmp;
    const std::string packet = UpdatedXmp(parts.Xmp, picture);
    if (!packet.empty() && Exiv2::XmpParser::decode(xmp, packet) == 0) {
      xmp.setPacket(packet);
      xmp.usePacket(true);
    }
    Exiv2::MemIo written;
    if (Exiv2::TiffParser::encode(written, file.data(), uint32_t(file.size()), order, exif, iptc, xmp) ==
        Exiv2::wmIntrusive) {
      if (written.size() == 0) return false;
      std::vector<uint8_t> rewritten(written.size());
      written.seek(0, Exiv2::BasicIo::beg);
      if (written.read(rewritten.data(), long(rewritten.size())) != long(rewritten.size())) return false;
      file.swap(rewritten);
    }
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace imaging
