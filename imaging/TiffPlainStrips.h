// Uncompressed TIFF strips of 8-bit RGB pixels (what this program, libvips
// and most scanners write) are read straight from the file on the worker
// threads: each band of rows is read with one positional read into a buffer
// of its thread and turned into DIB rows from there, so the pixels are
// copied once from the file's pages and the picture's fresh pages are
// first touched by the threads that fill them.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/ByteSource.h"
#include "imaging/DibBuilder.h"
#include "imaging/ProgressReporter.h"

namespace imaging {

struct TPlainStrips {
  uint32_t Width = 0, Height = 0;
  uint32_t RowsPerStrip = 0;
  std::vector<uint64_t> Offsets;  // of each strip in the file
};

// True when every strip holds its rows' bytes inside the file, so that
// ReadPlainStrips can read them.
bool PlainStripsFit(const TPlainStrips& strips, const std::vector<uint64_t>& byteCounts, uint64_t fileSize);

// Fills the 24-bit picture's rows from the strips; ipOk, ipCancelled, or
// ipEndOfFile when the file gave fewer bytes than it holds.
int32_t ReadPlainStrips(const TByteSource& source, const TPlainStrips& strips, TProgressReporter& progress,
                        TDibBuilder& picture);

}  // namespace imaging
