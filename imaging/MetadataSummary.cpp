/*
 * Unpacks the block and reports each part that is not empty; one that fails to unpack gives all
 * false and no name.
 */
#include "imaging/MetadataSummary.h"

#include "imaging/IccProfile.h"
#include "imaging/MetadataParts.h"

namespace imaging {

TMetadataSummary SummarizeMetadata(const uint8_t* packed, size_t size) {
  TMetadataParts parts;
  if (!UnpackMetadata(packed, size, parts)) return {};
  return {!parts.Exif.empty(), !parts.Iptc.empty(), !parts.Xmp.empty(), !parts.Icc.empty(),
          IccProfileDescription(parts.Icc.data(), parts.Icc.size())};
}

}  // namespace imaging
