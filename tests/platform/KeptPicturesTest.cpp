// Pictures' storage kept for the next picture while a batch runs: handed out
// again only for the same length, and cleared like fresh storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/GlobalMemory.h"

using namespace platform;

namespace {

constexpr size_t kPicture = size_t(24) << 20;

void* Filled(HGLOBAL block) {
  void* bytes = GlobalLock(block);
  std::memset(bytes, 0xA5, GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

bool AllZero(HGLOBAL block) {
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  const bool zero = std::all_of(bytes, bytes + GlobalSize(block), [](uint8_t b) { return b == 0; });
  GlobalUnlock(block);
  return zero;
}

TEST(KeptPicturesTest, AFreedPictureServesTheNextOfItsLengthCleared) {
  const TKeepFreedPictures kept(1);
  HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, kPicture);
  void* storage = Filled(first);
  GlobalFree(first);
  // Another length gets storage of its own; the kept one waits.
  HGLOBAL larger = GlobalAlloc(GMEM_MOVEABLE, 2 * kPicture);
  EXPECT_NE(GlobalLock(larger), storage);
  GlobalUnlock(larger);
  // A picture a few bytes smaller needs the same whole large pages.
  HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, kPicture - 100);
  EXPECT_EQ(GlobalLock(next), storage);
  GlobalUnlock(next);
  EXPECT_TRUE(AllZero(next));
  GlobalFree(next);
  GlobalFree(larger);
}

}  // namespace
