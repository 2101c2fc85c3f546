// PCX pictures (version 5, RLE): our own reader and writer.
#pragma once

#include "imaging/Codec.h"

namespace imaging {

bool SniffPcx(const uint8_t* head, size_t size);
int32_t ReadPcx(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture);
int32_t WritePcx(const TDibView& picture, const TWriteOptions& options, TByteSink& sink,
                 TProgressReporter& progress);

}  // namespace imaging
