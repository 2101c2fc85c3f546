// Scanned pages against any bytes, read as the frames a scanner might send:
// per frame its parameters (format, last-frame flag, depth, bytes per line,
// pixels per line, lines) and then pieces of bytes, each with a 16-bit
// length, up to an empty piece. Whatever page comes out must be a consistent
// packed DIB.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/DibLayout.h"
#include "platform/ScanPicture.h"

using namespace platform;

namespace {

struct TInput {
  const uint8_t* Data;
  size_t Size;
  template <class T>
  bool Take(T& value) {
    if (Size < sizeof value) return false;
    std::memcpy(&value, Data, sizeof value);
    Data += sizeof value;
    Size -= sizeof value;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TInput in{data, size};
  TScanPicture page;
  for (int frames = 0; frames < 4 && !page.Complete(); ++frames) {
    uint8_t format = 0, last = 0, depth = 0;
    TScanParameters frame;
    if (!in.Take(format) || !in.Take(last) || !in.Take(depth) || !in.Take(frame.BytesPerLine) ||
        !in.Take(frame.PixelsPerLine) || !in.Take(frame.Lines))
      return 0;
    frame.Format = TScanFrame(format % 5);
    frame.LastFrame = last & 1;
    frame.Depth = depth;
    if (page.BeginFrame(frame) != TScanStatus::Ok) return 0;
    for (;;) {
      uint16_t length = 0;
      if (!in.Take(length) || length == 0 || length > in.Size) break;
      if (page.Add(in.Data, length) != TScanStatus::Ok) return 0;
      const float fraction = page.Fraction();
      if (!(fraction > 0.0f && fraction <= 1.0f)) std::abort();
      in.Data += length;
      in.Size -= length;
    }
    if (page.EndFrame() != TScanStatus::Ok) return 0;
  }
  TGlobalBlockPtr dib = page.TakeDib(300);
  if (!dib) return 0;
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib.get()));
  if (header->biWidth < 1 || header->biHeight < 1) std::abort();
  if (GlobalSize(dib.get()) != DibHeaderSize(*header) + DibImageSize(*header)) std::abort();
  if (header->biSizeImage != DibImageSize(*header)) std::abort();
  GlobalUnlock(dib.get());
  return 0;
}
