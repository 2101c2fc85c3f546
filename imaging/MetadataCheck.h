// Exiv2's side of the file library's metadata: reading the blocks a file's
// container held (dropping what it cannot read), reading and writing the
// metadata of TIFF files, whose EXIF lies in the file's own directories,
// and making the blocks of a JPEG or PNG file being written. Only these
// functions see Exiv2; they never throw.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/DibView.h"
#include "imaging/MetadataBlocks.h"
#include "imaging/MetadataParts.h"

namespace imaging {

struct TCheckedMetadata {
  TMetadataParts Parts;
  uint16_t Orientation = 1;  // the EXIF orientation, 1..8
  bool Damaged = false;      // a block was left out because it could not be read
};

// The blocks of a JPEG or PNG file.
TCheckedMetadata CheckMetadataBlocks(const TMetadataBlocks& found);
// The metadata of a whole TIFF file: its first directory without the tags
// that describe the stored pixels, with the EXIF and GPS directories.
TCheckedMetadata ReadTiffMetadata(const uint8_t* file, size_t size);

// The blocks for a JPEG or PNG file saved from `picture`: the sizes brought
// up to date, the orientation normal, a new EXIF thumbnail in place of the
// old one, the IPTC datasets as Photoshop resources.
TMetadataBlocks MetadataBlocksFor(const TMetadataParts& parts, const TDibView& picture);
// Writes the metadata into the directories of the TIFF file in `file`
// (written from `picture`); false leaves the file as it was.
bool EmbedTiffMetadata(const TMetadataParts& parts, const TDibView& picture, std::vector<uint8_t>& file);

}  // namespace imaging
