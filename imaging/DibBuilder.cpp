/*
 * Builds a packed DIB inside one locked global block. Create sizes and allocates the block and
 * fills the header, the setters write into it, and Release unlocks it and passes it to the caller.
 * info_ and bits_ptr_ point into the locked block, so the table, the rows and the resolution may
 * be touched only between a successful Create and Release.
 */
#include "imaging/DibBuilder.h"

#include <sys/mman.h>

#include "imaging/ImagingLimits.h"
#include "imaging/ImportExport.h"

namespace imaging {

namespace {

// A fresh block of many megabytes is mapped in 2 MB pages where the system
// allows it: the first touch of each page (which clears it) then costs far
// less, and so do the passes over the rows.
void AdviseHugePages(void* address, size_t bytes) {
  constexpr uintptr_t kHuge = uintptr_t(2) << 20;
  if (bytes < 4 * kHuge) return;
  // The start is rounded up and the end down, so that only whole 2 MB pages inside the block are
  // advised. A block of 20 MB starting at 3 MB gives the range from 4 MB to 22 MB.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(address) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(address) + bytes) & ~(kHuge - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

TDibBuilder::~TDibBuilder() {
  if (block_) {
    platform::GlobalUnlock(block_);
    platform::GlobalFree(block_);
  }
}

int32_t TDibBuilder::Create(uint32_t width, uint32_t height, uint16_t bits) {
  // A builder that still holds a block refuses a second Create, which would otherwise lose the
  // first block.
  if (block_ || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) return ipBadParameters;
  if (const int32_t code = PictureSizeCode(width, height); code != ipOk) return code;
  const uint64_t tableSize = bits <= 8 ? (uint64_t(1) << bits) * 4 : 0;
  // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which take 4 words
  // or 16 bytes.
  const uint64_t stride = ((uint64_t(bits) * width + 31) / 32) * 4;
  const uint64_t total = 40 + tableSize + stride * height;
  // The sum is made in 64 bits; this limit also makes the later cast of biSizeImage lossless.
  if (total > UINT32_MAX) return ipNoMemory;
  block_ = platform::GlobalAlloc(platform::GMEM_MOVEABLE | platform::GMEM_ZEROINIT, size_t(total));
  if (!block_) return ipNoMemory;
  info_ = static_cast<BITMAPINFO*>(platform::GlobalLock(block_));
  AdviseHugePages(info_, size_t(total));
  bits_ptr_ = reinterpret_cast<uint8_t*>(info_) + 40 + tableSize;
  width_ = width;
  height_ = height;
  bits_ = bits;
  stride_ = size_t(stride);
  BITMAPINFOHEADER& h = info_->bmiHeader;
  h.biSize = 40;
  h.biWidth = int32_t(width);
  h.biHeight = int32_t(height);
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biCompression = BI_RGB;
  h.biSizeImage = uint32_t(stride * height);
  return ipOk;
}

void TDibBuilder::SetTableEntry(uint32_t index, uint8_t red, uint8_t green, uint8_t blue) {
  if (index < TableSize()) info_->bmiColors[index] = RGBQUAD{blue, green, red, 0};
}

void TDibBuilder::SetGrayTable(uint32_t levels, bool inverted) {
  // One level or none would make the divisor below zero or wrap it.
  if (levels < 2) levels = 2;
  for (uint32_t i = 0; i < levels && i < TableSize(); ++i) {
    // Adding half the divisor rounds to the nearest value: 4 levels give 0, 85, 170 and 255.
    const uint8_t v = uint8_t((i * 255 + (levels - 1) / 2) / (levels - 1));
    const uint8_t g = inverted ? uint8_t(255 - v) : v;
    SetTableEntry(i, g, g, g);
  }
}

void TDibBuilder::SetResolution(int32_t xPelsPerMetre, int32_t yPelsPerMetre) {
  info_->bmiHeader.biXPelsPerMeter = xPelsPerMetre > 0 ? xPelsPerMetre : 0;
  info_->bmiHeader.biYPelsPerMeter = yPelsPerMetre > 0 ? yPelsPerMetre : 0;
}

platform::HGLOBAL TDibBuilder::Release() {
  platform::HGLOBAL block = block_;
  if (block) platform::GlobalUnlock(block);
  // With block_ cleared the destructor frees nothing, and Create may be called again.
  block_ = nullptr;
  info_ = nullptr;
  bits_ptr_ = nullptr;
  return block;
}

}  // namespace imaging
