// What a packed metadata block holds, in words for the user: which parts
// it has and the name of its colour profile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace imaging {

struct TMetadataSummary {
  bool Exif = false, Iptc = false, Xmp = false, Profile = false;
  std::string ProfileName;  // the profile's description; may be empty for a profile without one
};

TMetadataSummary SummarizeMetadata(const uint8_t* packed, size_t size);

}  // namespace imaging
