// PNG through libpng.
#pragma once

#include "imaging/Codec.h"

namespace imaging {

// The picture arrives as a read-only view, the bytes leave through the sink, and the returned code
// tells the outcome.
bool SniffPng(const uint8_t* head, size_t size);
int32_t ReadPng(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture);
int32_t WritePng(const TDibView& picture, const TWriteOptions& options, TByteSink& sink,
                 TProgressReporter& progress);

}  // namespace imaging
