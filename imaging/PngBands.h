// Large non-interlaced PNG pictures are filtered and deflated in bands of
// rows on the worker threads and joined into one standard zlib stream. Each
// band is a raw deflate stream of its own that ends on a full flush (the
// last band on the stream's end); the stream's Adler-32 is combined from
// the bands' own. A band's first row is filtered as a picture's first row
// is (never from the row above), and each band goes in one IDAT chunk, so
// the bands can also be read back side by side: a private chunk "tnBD"
// before the image data tells readers of this program the band height and
// count (PngBandReader.h). Other readers see one stream and skip the chunk.
#pragma once

#include <cstdint>

#include "imaging/ByteSink.h"
#include "imaging/DibView.h"
#include "imaging/ProgressReporter.h"

namespace imaging {

// The private chunk of the band layout: band height and band count, both
// four bytes, most significant first. Ancillary, private and unsafe to copy:
// a program that rewrites the image data must drop it.
constexpr char kPngBandChunk[5] = "tnBD";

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
