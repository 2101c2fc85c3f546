// Metadata blocks as a file's container holds them, before Exiv2 has read
// them (reading) or after it has written them for one format (writing),
// and the budget that keeps what one file may make the library hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/ImagingLimits.h"

namespace imaging {

struct TMetadataBlocks {
  std::vector<uint8_t> Exif;       // a TIFF header and its directories
  std::vector<uint8_t> Photoshop;  // Photoshop image resources, the form JPEG and PNG carry IPTC in
  std::vector<uint8_t> Iptc;       // bare IPTC datasets
  std::string Xmp;                 // an XMP packet
  std::vector<uint8_t> Icc;        // an ICC profile
  bool Damaged = false;            // reading: a block was cut off or malformed and is left out
  bool TooLarge = false;           // reading: more than the limit; nothing is kept

  bool Empty() const {
    return Exif.empty() && Photoshop.empty() && Iptc.empty() && Xmp.empty() && Icc.empty();
  }
  void Refuse() {
    *this = {};
    TooLarge = true;
  }
};

// The bytes of metadata one file may bring, counted as they are taken.
class TMetadataBudget {
 public:
  // False once the total would pass the limit.
  bool Take(uint64_t bytes) {
    if (bytes > Limits().MaxMetadata - used_) return false;
    used_ += bytes;
    return true;
  }
  uint64_t Left() const { return Limits().MaxMetadata - used_; }

 private:
  uint64_t used_ = 0;
};

}  // namespace imaging
