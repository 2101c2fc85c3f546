/*
 * Checks a global block as a packed DIB and gives access to its pixels in place. Open locks the
 * block and sets info_ only once all checks have passed; the accessors use info_ unchecked, so
 * they need an Open that returned ipOk. The block still belongs to the caller and must outlive the
 * view, whose destructor merely unlocks it.
 */
#include "imaging/DibView.h"

#include <cstring>

#include "imaging/ImagingLimits.h"
#include "imaging/ImportExport.h"
#include "platform/DibLayout.h"

namespace imaging {

TDibView::~TDibView() {
  if (block_) platform::GlobalUnlock(block_);
}

int32_t TDibView::Open(platform::HGLOBAL block) {
  if (!block || block_) return ipBadParameters;
  const size_t blockSize = platform::GlobalSize(block);
  if (blockSize < sizeof(BITMAPINFOHEADER)) return ipBadParameters;
  const auto* info = static_cast<const BITMAPINFO*>(platform::GlobalLock(block));
  // Set before the checks, so that the destructor unlocks the block after a refusal too.
  block_ = block;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const uint16_t bits = h.biBitCount;
  if (h.biSize != 40 || h.biPlanes != 1 || h.biCompression != BI_RGB) return ipBadParameters;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return ipBadParameters;
  if (h.biWidth <= 0 || h.biHeight <= 0 || !PictureSidesAllowed(uint32_t(h.biWidth), uint32_t(h.biHeight)))
    return ipBadParameters;
  if (bits <= 8 && h.biClrUsed > (1u << bits)) return ipBadParameters;
  const uint64_t headerBytes = DibHeaderSize(h);
  const uint64_t total = headerBytes + DibImageSize(h);
  if (total > blockSize) return ipBadParameters;
  info_ = info;
  tableEntries_ = bits <= 8 ? uint32_t(DibColourEntries(h)) : 0;
  headerBytes_ = size_t(headerBytes);
  stride_ = size_t(DibRowSize(h));
  pixels_ = reinterpret_cast<const uint8_t*>(info) + headerBytes;
  // Entries past the stored table stay zero: with 16 colours stored for 8 bits, pixel value 200
  // reads as black.
  for (uint32_t i = 0; i < tableEntries_ && i < 256; ++i) fullTable_[i] = info->bmiColors[i];
  return ipOk;
}

bool TDibView::IsGrayRamp() const {
  if (Bits() != 8 || tableEntries_ != 256) return false;
  for (uint32_t i = 0; i < 256; ++i) {
    const RGBQUAD& q = info_->bmiColors[i];
    if (q.rgbRed != i || q.rgbGreen != i || q.rgbBlue != i) return false;
  }
  return true;
}

}  // namespace imaging
