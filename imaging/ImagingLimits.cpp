/*
 * Keeps one process-wide set of limits, built on the first call of Limits, whose pixel limit
 * follows the machine's memory until SetMaxMegapixels replaces it.
 */
#include "imaging/ImagingLimits.h"

#include <unistd.h>

#include "imaging/ImportExport.h"

namespace imaging {

TLimits& Limits() {
  static TLimits limits{kMostSide, DefaultMaxPixels(), uint64_t(1) << 30};
  return limits;
}

uint64_t DefaultMaxPixels() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return kMostPixels;
  const uint64_t half = uint64_t(pages) * uint64_t(pageSize) / 2;
  // Three bytes a pixel: 2 GiB of memory gives 357913941 pixels, 8 GiB reaches the cap.
  const uint64_t pixels = half / 3;
  return pixels < kMostPixels ? pixels : kMostPixels;
}

void SetMaxMegapixels(uint32_t megapixels) {
  const uint64_t pixels = uint64_t(megapixels) * 1000000;
  // 536 is the largest choice kept; 537 already exceeds kMostPixels.
  Limits().MaxPixels = megapixels == 0 || pixels > kMostPixels ? DefaultMaxPixels() : pixels;
}

int32_t PictureSizeCode(uint64_t width, uint64_t height) {
  if (width == 0 || height == 0) return ipBadFormat;
  return PictureSizeAllowed(width, height) ? ipOk : ipTooLarge;
}

}  // namespace imaging
