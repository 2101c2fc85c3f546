// JPEG through libjpeg-turbo.
#pragma once

#include "imaging/Codec.h"

namespace imaging {

// Sniffing looks only at leading bytes; reading fills a DIB builder from a source, writing sends a
// DIB to a sink.
bool SniffJpeg(const uint8_t* head, size_t size);
int32_t ReadJpeg(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture);
int32_t WriteJpeg(const TDibView& picture, const TWriteOptions& options, TByteSink& sink,
                  TProgressReporter& progress);

}  // namespace imaging
