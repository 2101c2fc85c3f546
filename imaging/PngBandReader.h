// PNG files that this program wrote in bands (PngBands.h) are read back
// side by side: every band's IDAT chunk is checked (CRC), inflated and
// unfiltered on a worker thread into its rows of the picture, and the
// stream's Adler-32 is combined from the bands' as they come in order. A
// file that only claims the layout (another chunk where a band's should
// be, sizes that do not add up, a band whose first row is filtered from the
// row above it) is left to the usual reader; damaged data fails as there.
#pragma once

#include <cstdint>

#include "imaging/ByteSource.h"
#include "imaging/DibBuilder.h"
#include "imaging/ProgressReporter.h"

namespace imaging {

struct TPngBandLayout {
  uint32_t BandRows = 0;
  uint32_t Bands = 0;
};

// The layout from the data of a tnBD chunk; false for anything else.
bool ParsePngBandLayout(const uint8_t* data, size_t size, TPngBandLayout& layout);

// What ReadPngBands answers when the file is not laid out as it claims.
constexpr int32_t kPngNotBanded = -1;  // no result code of the library

// Reads the image data, whose first IDAT chunk starts (with its length) at
// `idat`, into the picture: rows of `pixelBytes` bytes a pixel (3: red,
// green, blue, placed as blue, green, red; 1: as they are). ipOk, a failure
// code, or kPngNotBanded before the picture was finished.
int32_t ReadPngBands(const TByteSource& source, uint64_t idat, uint32_t width, uint32_t height,
                     int pixelBytes, const TPngBandLayout& layout, TProgressReporter& progress,
                     TDibBuilder& picture);

}  // namespace imaging
