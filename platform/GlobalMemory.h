// Moveable memory blocks addressed by handle, as the clipboard, the file
// library and the picture object pass them around: allocate, lock to get the
// address, unlock, ask the size, free. A lock count is kept so that a block
// freed while locked is a visible fault in the tests rather than a silent one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

constexpr unsigned GMEM_FIXED = 0x0000;
constexpr unsigned GMEM_MOVEABLE = 0x0002;
constexpr unsigned GMEM_ZEROINIT = 0x0040;
constexpr unsigned GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// nullptr when the block cannot be had (size 0 gives a valid empty block).
HGLOBAL GlobalAlloc(unsigned flags, size_t bytes) noexcept;
// The block's address; every lock increments the lock count.
void* GlobalLock(HGLOBAL block) noexcept;
// False once the lock count is back at zero (as on Windows).
bool GlobalUnlock(HGLOBAL block) noexcept;
size_t GlobalSize(HGLOBAL block) noexcept;
unsigned GlobalLockCount(HGLOBAL block) noexcept;
// Frees the block; returns nullptr on success.
HGLOBAL GlobalFree(HGLOBAL block) noexcept;

// Number of blocks currently allocated: lets the tests see leaks and ownership.
size_t GlobalBlocksAlive() noexcept;

// For a batch of pictures of one size: up to `blocks` pictures' storage that
// is freed is kept for the next picture of the same length (cleared again
// before it is handed out); 0 lets go of every kept one and keeps no more.
void KeepFreedPictures(size_t blocks) noexcept;

// Keeps freed pictures while it lives.
class TKeepFreedPictures {
 public:
  explicit TKeepFreedPictures(size_t blocks) noexcept { KeepFreedPictures(blocks); }
  ~TKeepFreedPictures() { KeepFreedPictures(0); }
  TKeepFreedPictures(const TKeepFreedPictures&) = delete;
  TKeepFreedPictures& operator=(const TKeepFreedPictures&) = delete;
};

// For the tests of allocation failures: every request above the limit fails.
// 0 removes the limit.
void SetGlobalAllocLimitForTesting(size_t bytes) noexcept;

// A DIB section: a pixel block of its own, zero-filled, owned by a handle.
struct DibSection;
using HBITMAP = DibSection*;
// Allocates the pixel block for the header (image size from the header);
// *bits receives its address. nullptr on failure.
HBITMAP CreateDIBSection(const void* bitmapInfo, void** bits) noexcept;
bool DeleteObject(HBITMAP section) noexcept;

}  // namespace platform
