// A first look at a TIFF file's metadata before the whole file is read for
// it: whether the first directory holds any tag beyond those of the
// pixels, and how many bytes its tags and those of the EXIF and GPS
// directories take.
#pragma once

#include <cstdint>

#include "imaging/ByteSource.h"

namespace imaging {

struct TTiffMetadataScan {
  bool Found = false;  // a tag beyond those of the pixels
  uint64_t Bytes = 0;  // the values of those tags
};

TTiffMetadataScan ScanTiffMetadata(TByteSource& source);

}  // namespace imaging
