// Clipboard bitmaps (the bytes of a BMP file) against any bytes: whatever is
// read must be a consistent packed DIB that writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ClipboardDib.h"
#include "platform/DibLayout.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBmpReadResult read = BmpFileToDib(data, size);
  if (read.Status != TBmpReadStatus::Ok) return 0;
  const BITMAPINFOHEADER& h = read.Header;
  const uint64_t headerSize = DibHeaderSize(h);
  const uint64_t imageSize = DibImageSize(h);
  if (GlobalSize(read.Dib.get()) != headerSize + imageSize) std::abort();
  const auto* dib = static_cast<const uint8_t*>(GlobalLock(read.Dib.get()));
  std::vector<uint8_t> file;
  if (DibToBmpFile(dib, size_t(headerSize), dib + headerSize, size_t(imageSize), file)) {
    TBmpReadResult again = BmpFileToDib(file.data(), file.size());
    if (again.Status != TBmpReadStatus::Ok) std::abort();
    if (GlobalSize(again.Dib.get()) != headerSize + imageSize) std::abort();
    const auto* copy = static_cast<const uint8_t*>(GlobalLock(again.Dib.get()));
    if (std::memcmp(copy, dib, size_t(headerSize + imageSize)) != 0) std::abort();
    GlobalUnlock(again.Dib.get());
  }
  GlobalUnlock(read.Dib.get());
  return 0;
}
