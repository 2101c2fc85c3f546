// Large non-interlaced PNG pictures are filtered and deflated in bands of
// rows on the worker threads and joined into one standard zlib stream. Each
// band is a raw deflate stream that starts from the 32 KB of filtered bytes
// before it as its dictionary and ends on a full flush (the last band on the
// stream's end), so the bands decode as one stream and lose almost nothing
// to the cuts; the stream's Adler-32 is combined from the bands' own.
#pragma once

#include <cstdint>

#include "imaging/ByteSink.h"
#include "imaging/DibView.h"
#include "imaging/ProgressReporter.h"

namespace imaging {

// Rows per band for a picture of that size, or 0 when it is written in one
// piece (small pictures, one thread, depths other than 8 and 24 bits).
uint32_t PngBandRows(uint32_t width, uint32_t height, uint16_t bits, int threads);

// Writes the image data of the picture as IDAT chunks and the IEND chunk
// to the sink (libpng has written the chunks before them), at zlib `level`,
// each row with the Sub or the Paeth filter as libpng would choose them;
// 24-bit rows go as red, green, blue. Progress is reported as the bands
// are written, in order.
int32_t WritePngBands(const TDibView& picture, int level, uint32_t bandRows, TByteSink& sink,
                      TProgressReporter& progress);

}  // namespace imaging
