#include "platform/GlobalMemory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

#include "platform/WinTypes.h"

namespace platform {

struct GlobalBlock {
  void* data = nullptr;
  size_t size = 0;
  unsigned locks = 0;
};

struct DibSection {
  void* bits = nullptr;
  size_t size = 0;
};

namespace {
std::atomic<size_t> blocksAlive{0};
std::atomic<size_t> allocLimit{0};

bool OverLimit(size_t bytes) {
  const size_t limit = allocLimit.load(std::memory_order_relaxed);
  return limit != 0 && bytes > limit;
}

// Pictures are tens of megabytes: in 2 MB pages the first touch of a new
// picture costs a seventh of what 4 KB pages cost, and the pixel routines
// that walk across rows stop missing the address cache. Only a hint.
void PreferLargePages(void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr size_t kLarge = size_t(4) << 20;
  if (bytes < kLarge) return;
  const uintptr_t page = 4096;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data, (void)bytes;
#endif
}
}  // namespace

HGLOBAL GlobalAlloc(unsigned flags, size_t bytes) noexcept {
  if (OverLimit(bytes)) return nullptr;
  auto* block = new (std::nothrow) GlobalBlock;
  if (!block) return nullptr;
  // malloc(0) may return nullptr; keep one byte so that a locked empty block
  // still has an address.
  const size_t request = bytes ? bytes : 1;
  block->data = (flags & GMEM_ZEROINIT) ? std::calloc(1, request) : std::malloc(request);
  if (!block->data) {
    delete block;
    return nullptr;
  }
  PreferLargePages(block->data, request);
  block->size = bytes;
  blocksAlive.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* GlobalLock(HGLOBAL block) noexcept {
  if (!block) return nullptr;
  ++block->locks;
  return block->data;
}

bool GlobalUnlock(HGLOBAL block) noexcept {
  if (!block || block->locks == 0) return false;
  --block->locks;
  return block->locks != 0;
}

size_t GlobalSize(HGLOBAL block) noexcept { return block ? block->size : 0; }

unsigned GlobalLockCount(HGLOBAL block) noexcept { return block ? block->locks : 0; }

HGLOBAL GlobalFree(HGLOBAL block) noexcept {
  if (!block) return nullptr;
  std::free(block->data);
  delete block;
  blocksAlive.fetch_sub(1, std::memory_order_relaxed);
  return nullptr;
}

size_t GlobalBlocksAlive() noexcept { return blocksAlive.load(std::memory_order_relaxed); }

void SetGlobalAllocLimitForTesting(size_t bytes) noexcept { allocLimit.store(bytes, std::memory_order_relaxed); }

HBITMAP CreateDIBSection(const void* bitmapInfo, void** bits) noexcept {
  if (bits) *bits = nullptr;
  if (!bitmapInfo) return nullptr;
  BITMAPINFOHEADER header;
  std::memcpy(&header, bitmapInfo, sizeof header);
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biBitCount == 0) return nullptr;
  const uint64_t height = header.biHeight < 0 ? uint64_t(-int64_t(header.biHeight)) : uint64_t(header.biHeight);
  const uint64_t rowSize = ((uint64_t(header.biBitCount) * uint64_t(header.biWidth) + 31) / 32) * 4;
  const uint64_t size = rowSize * height;
  if (size > SIZE_MAX / 2 || OverLimit(size_t(size))) return nullptr;
  auto* section = new (std::nothrow) DibSection;
  if (!section) return nullptr;
  section->bits = std::calloc(1, size_t(size ? size : 1));
  if (!section->bits) {
    delete section;
    return nullptr;
  }
  PreferLargePages(section->bits, size_t(size));
  section->size = size_t(size);
  blocksAlive.fetch_add(1, std::memory_order_relaxed);
  if (bits) *bits = section->bits;
  return section;
}

bool DeleteObject(HBITMAP section) noexcept {
  if (!section) return false;
  std::free(section->bits);
  delete section;
  blocksAlive.fetch_sub(1, std::memory_order_relaxed);
  return true;
}

}  // namespace platform
