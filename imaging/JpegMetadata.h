// Metadata in JPEG files: the APP1 "Exif" and XMP segments, the APP2 ICC
// profile chunks and the APP13 Photoshop resources, found before the first
// scan, and the same segments made for a file being written.
#pragma once

#include <vector>

#include "imaging/ByteSource.h"
#include "imaging/MetadataBlocks.h"

namespace imaging {

// Reads the segments in front of the first scan of the file `source` holds.
void FindJpegMetadata(TByteSource& source, TMetadataBlocks& found);
// The segments for the blocks, to follow the start of image (and JFIF)
// segment; a block too large for its segments is left out.
std::vector<uint8_t> JpegMetadataSegments(const TMetadataBlocks& blocks);

}  // namespace imaging
