// The readers of metadata against any bytes: the bytes as the container of
// a JPEG, a PNG and a TIFF file (the blocks found, checked by Exiv2 and
// packed), and whatever was kept written into a JPEG, PNG and TIFF file of a
// small picture, as saving a picture opened from such a file would do.
#include "fuzz/ImagingFuzz.h"
#include "imaging/ByteSource.h"
#include "imaging/Codec.h"
#include "imaging/DibBuilder.h"
#include "imaging/FileMetadata.h"

namespace {

constexpr const char* kFormats[] = {".jpg", ".png", ".tif"};

platform::HGLOBAL SmallPicture() {
  static const platform::HGLOBAL picture = [] {
    imaging::TDibBuilder builder;
    builder.Create(3, 2, 24);
    return builder.Release();
  }();
  return picture;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TightenImagingLimits();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* format : kFormats) {
    imaging::TMemorySource source(data, size);
    TIpMetadata found;
    imaging::ReadFileMetadata(source, *imaging::CodecForExtension(format), found);
    if (found.Orientation < 1 || found.Orientation > 8) std::abort();
    if (found.Packed.empty()) continue;
    for (const char* written : kFormats) {
      std::vector<uint8_t> file;
      if (ipExportMemory(SmallPicture(), written, ipWriteFlags, file, nullptr, nullptr, &found) != ipOk)
        std::abort();  // metadata never makes a write fail
    }
  }
  return 0;
}
