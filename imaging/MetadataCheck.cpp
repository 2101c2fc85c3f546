// Reading: every block goes through Exiv2, which checks it; a block that
// Exiv2 cannot read is left out and the result says so. The EXIF keeps
// what Exiv2 could read of it, written anew.
#include <string_view>

#include "imaging/Exiv2Shared.h"
#include "imaging/IccProfile.h"
#include "imaging/MetadataCheck.h"
#include "imaging/TiffTags.h"

namespace imaging {

namespace {

// The directories of a TIFF file beyond its first picture: other pictures,
// not metadata of this one.
bool OtherPictureGroup(std::string_view group) {
  for (const std::string_view other : {"Thumbnail", "Image2", "Image3", "SubImage", "SubThumb"})
    if (group.substr(0, other.size()) == other) return true;
  return false;
}

uint16_t OrientationOf(const Exiv2::ExifData& exif) {
  const auto tag = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
  if (tag == exif.end() || tag->count() == 0) return 1;
  const long value = tag->toLong();
  return value >= 1 && value <= 8 ? uint16_t(value) : 1;
}

// Takes out the tags of the stored pixels and those that other parts carry
// (and, for a TIFF file, its other pictures).
void KeepMetadataTags(Exiv2::ExifData& exif, bool tiff) {
  for (auto tag = exif.begin(); tag != exif.end();) {
    const bool first = tag->groupName() == "Image";
    const bool drop = (first && (IsTiffPixelTag(tag->tag()) || IsTiffPartTag(tag->tag()))) ||
                      (tiff && OtherPictureGroup(tag->groupName()));
    tag = drop ? exif.erase(tag) : std::next(tag);
  }
}

std::vector<uint8_t> Bytes(const Exiv2::DataBuf& buffer) {
  if (!buffer.pData_ || buffer.size_ <= 0) return {};
  return std::vector<uint8_t>(buffer.pData_, buffer.pData_ + buffer.size_);
}

// The IPTC datasets of every IPTC resource among Photoshop's, as Exiv2's
// own JPEG reader joins them; false for resources that do not hold together.
bool IptcOfPhotoshop(const std::vector<uint8_t>& resources, std::vector<uint8_t>& iptc) {
  const Exiv2::byte* at = resources.data();
  const Exiv2::byte* end = at + resources.size();
  while (at < end) {
    const Exiv2::byte* record = nullptr;
    uint32_t header = 0, size = 0;
    const int found = Exiv2::Photoshop::locateIptcIrb(at, long(end - at), &record, &header, &size);
    if (found == 3) return true;  // no more
    if (found != 0 || !record || size > uint64_t(end - record) - header) return false;
    iptc.insert(iptc.end(), record + header, record + header + size);
    at = record + header + size + (size & 1);
  }
  return true;
}

// Exiv2 reads the IPTC datasets; they are kept as it writes them.
bool CheckIptc(const std::vector<uint8_t>& datasets, std::vector<uint8_t>& part) {
  Exiv2::IptcData iptc;
  if (datasets.size() > UINT32_MAX ||
      Exiv2::IptcParser::decode(iptc, datasets.data(), uint32_t(datasets.size())) != 0)
    return false;
  if (!iptc.empty()) part = Bytes(Exiv2::IptcParser::encode(iptc));
  return true;
}

bool CheckXmp(const std::string& packet) {
  Exiv2::XmpData xmp;
  return Exiv2::XmpParser::decode(xmp, packet) == 0;
}

// Runs one check; an exception of Exiv2 counts as a block it cannot read.
template <class Check>
bool Checked(Check&& check) {
  try {
    return check();
  } catch (...) {
    return false;
  }
}

}  // namespace

TCheckedMetadata CheckMetadataBlocks(const TMetadataBlocks& found) {
  EnsureExiv2();
  TCheckedMetadata checked;
  checked.Damaged = found.Damaged;
  TMetadataParts& parts = checked.Parts;
  auto note = [&](bool ok, auto& part) {
    if (!ok) {
      part.clear();
      checked.Damaged = true;
    }
  };
  if (!found.Exif.empty())
    note(Checked([&] {
           Exiv2::ExifData exif;
           Exiv2::ByteOrder order;
           // A block that yields no tag at all is as good as damaged.
           if (!DecodeExif(found.Exif, exif, order) || exif.empty()) return false;
           checked.Orientation = OrientationOf(exif);
           KeepMetadataTags(exif, false);
           parts.Exif = EncodeExif(exif, order);
           return true;
         }),
         parts.Exif);
  if (!found.Photoshop.empty() || !found.Iptc.empty())
    note(Checked([&] {
           std::vector<uint8_t> datasets = found.Iptc;
           return IptcOfPhotoshop(found.Photoshop, datasets) && CheckIptc(datasets, parts.Iptc);
         }),
         parts.Iptc);
  if (!found.Xmp.empty()) {
    parts.Xmp = found.Xmp;
    note(Checked([&] { return CheckXmp(found.Xmp); }), parts.Xmp);
  }
  if (!found.Icc.empty()) {
    parts.Icc = found.Icc;
    note(CheckIccProfile(parts.Icc), parts.Icc);
  }
  return checked;
}

TCheckedMetadata ReadTiffMetadata(const uint8_t* file, size_t size) {
  EnsureExiv2();
  TCheckedMetadata checked;
  if (size > UINT32_MAX) return checked;
  const bool read = Checked([&] {
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
    const Exiv2::ByteOrder order = Exiv2::TiffParser::decode(exif, iptc, xmp, file, uint32_t(size));
    if (order == Exiv2::invalidByteOrder) return false;
    checked.Orientation = OrientationOf(exif);
    TMetadataParts& parts = checked.Parts;
    if (const auto icc = exif.findKey(Exiv2::ExifKey("Exif.Image.InterColorProfile")); icc != exif.end()) {
      parts.Icc.resize(icc->size());
      icc->copy(parts.Icc.data(), order);
      if (!CheckIccProfile(parts.Icc)) {
        parts.Icc.clear();
        checked.Damaged = true;
      }
    }
    if (const auto packet = exif.findKey(Exiv2::ExifKey("Exif.Image.XMLPacket")); packet != exif.end()) {
      parts.Xmp.resize(packet->size());
      packet->copy(reinterpret_cast<Exiv2::byte*>(parts.Xmp.data()), order);
      if (!Checked([&] { return CheckXmp(parts.Xmp); })) {
        parts.Xmp.clear();
        checked.Damaged = true;
      }
    }
    if (!iptc.empty()) parts.Iptc = Bytes(Exiv2::IptcParser::encode(iptc));
    KeepMetadataTags(exif, true);
    parts.Exif = EncodeExif(exif, order);
    return true;
  });
  if (!read) {
    checked = {};
    checked.Damaged = true;
  }
  return checked;
}

}  // namespace imaging
