// One reader of the file library against any bytes; the format comes from
// FUZZ_EXTENSION, as a file name's extension would give it.
#include "fuzz/ImagingFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TightenImagingLimits();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::HGLOBAL picture = nullptr;
  if (ipImportMemory(data, size, FUZZ_EXTENSION, &picture) == ipOk) {
    CheckPicture(picture);
    platform::GlobalFree(picture);
  }
  return 0;
}
