// TIFF through libtiff.
#pragma once

#include "imaging/Codec.h"

namespace imaging {

// Tells a TIFF by up to four leading bytes, reads its first page into a DIB, and writes one.
bool SniffTiff(const uint8_t* head, size_t size);
int32_t ReadTiff(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture);
int32_t WriteTiff(const TDibView& picture, const TWriteOptions& options, TByteSink& sink,
                  TProgressReporter& progress);

}  // namespace imaging
