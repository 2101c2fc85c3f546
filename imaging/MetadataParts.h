// The metadata of one picture in the file library's own terms: the EXIF
// data as a TIFF structure, the IPTC datasets, the XMP packet and the ICC
// colour profile, each empty when the picture has none, and the packed
// block of bytes they travel in outside the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace imaging {

struct TMetadataParts {
  std::vector<uint8_t> Exif;  // a TIFF header and its directories, as in a JPEG's APP1 "Exif"
  std::vector<uint8_t> Iptc;  // IPTC IIM datasets
  std::string Xmp;            // an XMP packet
  std::vector<uint8_t> Icc;   // an ICC profile

  bool Empty() const { return Exif.empty() && Iptc.empty() && Xmp.empty() && Icc.empty(); }
  size_t Size() const { return Exif.size() + Iptc.size() + Xmp.size() + Icc.size(); }
};

// The packed block: empty for no metadata.
std::vector<uint8_t> PackMetadata(const TMetadataParts& parts);
// False (parts empty) for a block that PackMetadata did not make.
bool UnpackMetadata(const uint8_t* packed, size_t size, TMetadataParts& parts);

}  // namespace imaging
