// Windows and OS/2 bitmaps: our own reader and writer.
#pragma once

#include "imaging/Codec.h"

namespace imaging {

bool SniffBmp(const uint8_t* head, size_t size);
int32_t ReadBmp(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture);
int32_t WriteBmp(const TDibView& picture, const TWriteOptions& options, TByteSink& sink,
                 TProgressReporter& progress);

}  // namespace imaging
