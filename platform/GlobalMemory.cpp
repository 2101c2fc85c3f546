#include "platform/GlobalMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include <sys/mman.h>

#include "platform/WinTypes.h"
#include "platform/WorkerPool.h"

namespace platform {

// The storage of a block: from the heap, or for pictures (large blocks) a
// mapping of its own.
struct BlockStorage {
  void* data = nullptr;
  size_t mapped = 0;  // length of the mapping; 0 for heap storage
};

struct GlobalBlock {
  BlockStorage storage;
  size_t size = 0;
  unsigned locks = 0;
};

struct DibSection {
  BlockStorage storage;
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
// that walk across rows stop missing the address cache. A heap block of that
// size starts and ends inside a 2 MB page, and the two pieces would fall back
// to 4 KB pages, so large blocks get a mapping of whole, aligned 2 MB pages.
// Its pages come zeroed, as calloc's do. The large pages are only a hint.
constexpr size_t kLarge = size_t(4) << 20;
constexpr size_t kLargePage = size_t(2) << 20;

// Runs `work` over the 2 MB pages of a large block, a share of them on each
// of the pool's threads.
void OnPoolByPages(uint8_t* data, size_t length, void (*work)(uint8_t* pages, size_t bytes)) {
  const int32_t parts = int32_t(length / kLargePage);
  const TBandFunc band = [data, work](int32_t first, int32_t end) {
    work(data + size_t(first) * kLargePage, size_t(end - first) * kLargePage);
  };
  TRowJob job(parts, 1, band);
  const TPooledJob pooled(job);
  for (int32_t part = 0; part < job.Bands(); ++part) WaitForBand(job, part);
}

// The first touch of fresh pages costs most when one thread makes them all:
// the kernel clears every page, and under a virtual machine the host may
// back the memory only then, which makes single runs slow at random. So the
// pool's threads touch the pages of a new large block first, a share each;
// afterwards the block costs no more to fill than memory already in use.
void TouchPages(uint8_t* pages, size_t bytes) {
  for (size_t at = 0; at < bytes; at += 4096) *reinterpret_cast<volatile uint8_t*>(pages + at) = 0;
}

// While a batch runs, large mappings that are let go of wait for the next
// block of the same length: each lane frees a picture and makes the next of
// the same size, and fresh pages cost the kernel's clearing and compaction,
// which many threads at once do far worse than the threads clearing the
// kept pages themselves. Outside a batch nothing is kept.
class TKeptMappings {
 public:
  void SetLimit(size_t blocks) {
    std::vector<BlockStorage> dropped;
    {
      std::lock_guard<std::mutex> guard(lock_);
      limit_ = blocks;
      while (kept_.size() > limit_) {
        dropped.push_back(kept_.back());
        kept_.pop_back();
      }
    }
    for (const BlockStorage& storage : dropped) munmap(storage.data, storage.mapped);
  }
  // A kept mapping of exactly `length` bytes, or none.
  BlockStorage Take(size_t length) {
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = std::find_if(kept_.begin(), kept_.end(), [length](const BlockStorage& storage) {
      return storage.mapped == length;
    });
    if (found == kept_.end()) return {};
    const BlockStorage storage = *found;
    kept_.erase(found);
    return storage;
  }
  // False when the mapping is to go.
  bool Keep(const BlockStorage& storage) {
    std::lock_guard<std::mutex> guard(lock_);
    if (kept_.size() >= limit_) return false;
    kept_.push_back(storage);
    return true;
  }

 private:
  std::mutex lock_;
  std::vector<BlockStorage> kept_;
  size_t limit_ = 0;
};

TKeptMappings& KeptMappings() {
  static TKeptMappings kept;
  return kept;
}

// A kept mapping is cleared again, as fresh pages come.
void ClearPages(uint8_t* pages, size_t bytes) { std::memset(pages, 0, bytes); }

BlockStorage MapLarge(size_t bytes) {
  const size_t length = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  if (length < bytes || length > SIZE_MAX - kLargePage) return {};
  if (const BlockStorage kept = KeptMappings().Take(length); kept.data) {
    OnPoolByPages(static_cast<uint8_t*>(kept.data), length, ClearPages);
    return kept;
  }
  void* map = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return {};
  const uintptr_t begin = reinterpret_cast<uintptr_t>(map);
  const uintptr_t aligned = (begin + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
  if (aligned > begin) munmap(map, aligned - begin);
  if (const size_t tail = begin + kLargePage - aligned; tail > 0)
    munmap(reinterpret_cast<void*>(aligned + length), tail);
  void* data = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  madvise(data, length, MADV_HUGEPAGE);
#endif
  OnPoolByPages(static_cast<uint8_t*>(data), length, TouchPages);
  return {data, length};
}

// zeroed: the bytes must start as 0.
BlockStorage Allocate(size_t bytes, bool zeroed) {
  if (bytes >= kLarge) return MapLarge(bytes);
  // malloc(0) may return nullptr; keep one byte so that an empty block
  // still has an address.
  const size_t request = bytes ? bytes : 1;
  return {zeroed ? std::calloc(1, request) : std::malloc(request), 0};
}

void Release(const BlockStorage& storage) {
  if (!storage.mapped)
    std::free(storage.data);
  else if (!KeptMappings().Keep(storage))
    munmap(storage.data, storage.mapped);
}
}  // namespace

HGLOBAL GlobalAlloc(unsigned flags, size_t bytes) noexcept {
  if (OverLimit(bytes)) return nullptr;
  auto* block = new (std::nothrow) GlobalBlock;
  if (!block) return nullptr;
  block->storage = Allocate(bytes, (flags & GMEM_ZEROINIT) != 0);
  if (!block->storage.data) {
    delete block;
    return nullptr;
  }
  block->size = bytes;
  blocksAlive.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* GlobalLock(HGLOBAL block) noexcept {
  if (!block) return nullptr;
  ++block->locks;
  return block->storage.data;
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
  Release(block->storage);
  delete block;
  blocksAlive.fetch_sub(1, std::memory_order_relaxed);
  return nullptr;
}

size_t GlobalBlocksAlive() noexcept { return blocksAlive.load(std::memory_order_relaxed); }

void KeepFreedPictures(size_t blocks) noexcept { KeptMappings().SetLimit(blocks); }

void SetGlobalAllocLimitForTesting(size_t bytes) noexcept {
  allocLimit.store(bytes, std::memory_order_relaxed);
}

HBITMAP CreateDIBSection(const void* bitmapInfo, void** bits) noexcept {
  if (bits) *bits = nullptr;
  if (!bitmapInfo) return nullptr;
  BITMAPINFOHEADER header;
  std::memcpy(&header, bitmapInfo, sizeof header);
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biBitCount == 0) return nullptr;
  const uint64_t height =
      header.biHeight < 0 ? uint64_t(-int64_t(header.biHeight)) : uint64_t(header.biHeight);
  const uint64_t rowSize = ((uint64_t(header.biBitCount) * uint64_t(header.biWidth) + 31) / 32) * 4;
  const uint64_t size = rowSize * height;
  if (size > SIZE_MAX / 2 || OverLimit(size_t(size))) return nullptr;
  auto* section = new (std::nothrow) DibSection;
  if (!section) return nullptr;
  section->storage = Allocate(size_t(size), true);
  if (!section->storage.data) {
    delete section;
    return nullptr;
  }
  section->size = size_t(size);
  blocksAlive.fetch_add(1, std::memory_order_relaxed);
  if (bits) *bits = section->storage.data;
  return section;
}

bool DeleteObject(HBITMAP section) noexcept {
  if (!section) return false;
  Release(section->storage);
  delete section;
  blocksAlive.fetch_sub(1, std::memory_order_relaxed);
  return true;
}

}  // namespace platform
