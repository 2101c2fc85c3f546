// What the file library's fuzz targets share: small limits, so that a run
// stays fast and within the fuzzer's memory, and a check of every block
// the library hands out.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "imaging/ImagingLimits.h"
#include "imaging/ImportExport.h"
#include "platform/DibLayout.h"
#include "platform/GlobalMemory.h"

// The largest picture is then 12 MiB (24 bits); scripts/fuzz runs the
// readers with an allocation limit of twice that, and no library
// allocation may come near it either.
inline void TightenImagingLimits() {
  imaging::TLimits& limits = imaging::Limits();
  limits.MaxSide = 16384;
  limits.MaxPixels = uint64_t(1) << 22;
  limits.MaxLibraryAlloc = uint64_t(16) << 20;
}

// A block from the library must be a packed DIB that holds what its header
// claims, with a full table for palette pictures; anything else is a fault.
inline void CheckPicture(platform::HGLOBAL block) {
  const auto* info = static_cast<const BITMAPINFO*>(platform::GlobalLock(block));
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const bool depthOk = h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 24;
  if (h.biSize != 40 || h.biWidth <= 0 || h.biHeight <= 0 || !depthOk || h.biClrUsed != 0 ||
      DibHeaderSize(h) + DibImageSize(h) > platform::GlobalSize(block))
    std::abort();
  // Touch every byte, so that the sanitizers see uninitialised or freed memory.
  const auto* bytes = reinterpret_cast<const uint8_t*>(info);
  unsigned sum = 0;
  for (size_t i = 0; i < platform::GlobalSize(block); ++i) sum += bytes[i];
  volatile unsigned sink = sum;
  (void)sink;
  platform::GlobalUnlock(block);
}
