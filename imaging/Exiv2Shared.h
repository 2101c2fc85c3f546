// What the Exiv2 files of the library share: the one-time set-up of Exiv2
// (its log silenced, the XMP toolkit started with a lock, for the preview
// thread reads files too) and the EXIF helpers of reading and writing.
#pragma once

#include <exiv2/exiv2.hpp>

#include <cstdint>
#include <vector>

namespace imaging {

void EnsureExiv2();

// Decodes a TIFF-structured EXIF block; false when Exiv2 cannot read it.
bool DecodeExif(const std::vector<uint8_t>& block, Exiv2::ExifData& exif, Exiv2::ByteOrder& order);
// The block of `exif` as a JPEG's APP1 "Exif" carries it (without the
// tags of the stored pixels); empty when there is nothing to write.
std::vector<uint8_t> EncodeExif(const Exiv2::ExifData& exif, Exiv2::ByteOrder order);

}  // namespace imaging
