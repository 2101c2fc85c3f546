// What the TIFF reader and writer share of libtiff: handles held with their
// deleters, client procedures over our byte source and sink, and error and
// warning handlers that keep libtiff quiet and remember what went wrong.
#pragma once

#include <tiffio.h>

#include <memory>

#include "imaging/ByteSink.h"
#include "imaging/ByteSource.h"
#include "imaging/ImportExport.h"

namespace imaging {

// What libtiff reported through its handlers.
struct TTiffState {
  bool endOfData = false;    // a read or seek came up short
  bool noMemory = false;     // an allocation failed or was above the limit
  bool unsupported = false;  // a layout libtiff itself cannot turn into pixels
  bool damaged = false;      // a decoder warned that it dropped or lacked data
  bool error = false;
  // The result code for a failed libtiff call.
  int32_t ErrorCode() const {
    if (noMemory) return ipNoMemory;
    if (unsupported) return ipUnsupported;
    if (endOfData) return ipEndOfFile;
    return ipBadFormat;
  }
};

struct TTiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TTiff = std::unique_ptr<TIFF, TTiffCloser>;

// Opens the first directory of the TIFF in `source`; nullptr on failure
// (state says why). libtiff's single allocations are capped by the limits.
TTiff OpenTiffForReading(TByteSource& source, TTiffState& state);
// Opens a new little-endian TIFF on `sink`.
TTiff OpenTiffForWriting(TByteSink& sink, TTiffState& state);

}  // namespace imaging
