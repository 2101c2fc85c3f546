// Metadata between picture files and the packed block the library hands
// out: read from JPEG, PNG and TIFF files after their pixels, written into
// them with their pixels. BMP and PCX files hold none.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Codec.h"

namespace imaging {

// Reads the metadata of the file in `source`, whose pixels `codec` read.
// Never fails: what cannot be kept is left out, and the note says why.
void ReadFileMetadata(TByteSource& source, const TCodec& codec, TIpMetadata& metadata);
// Writes the picture through `codec` with the packed metadata in the file;
// metadata that cannot be written is left out, the picture is written anyway.
int32_t WriteFileWithMetadata(const TCodec& codec, const TDibView& picture, const TWriteOptions& options,
                              const std::vector<uint8_t>& packed, TByteSink& sink,
                              TProgressReporter& progress);

}  // namespace imaging
