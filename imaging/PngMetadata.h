// Metadata in PNG files: the eXIf chunk, the iCCP profile, XMP in the
// iTXt chunk "XML:com.adobe.xmp", and the text chunks "Raw profile type
// exif / APP1 / iptc / xmp" that older writers use; and the same chunks
// made for a file being written.
#pragma once

#include <vector>

#include "imaging/ByteSource.h"
#include "imaging/MetadataBlocks.h"

namespace imaging {

// Reads every chunk of the file `source` holds (text chunks may follow the
// pixels); compressed chunks are inflated within the budget.
void FindPngMetadata(TByteSource& source, TMetadataBlocks& found);
// The chunks for the blocks, to follow the header chunk: iCCP, eXIf, XMP
// in iTXt and IPTC (as Photoshop resources) in zTXt "Raw profile type iptc".
std::vector<uint8_t> PngMetadataChunks(const TMetadataBlocks& blocks);

}  // namespace imaging
