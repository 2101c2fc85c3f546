/*
 * Collects the first bytes of a stream in head_ until Place can tell where the insertion belongs;
 * Release then writes everything in order, and later writes go straight to the target. Finish must
 * follow the last write, or a stream too short to decide would never reach the target.
 */
#include "imaging/InsertingSink.h"

#include <cstring>

namespace imaging {

namespace {

constexpr size_t kNowhere = size_t(-1);
constexpr size_t kPngHeaderEnd = 8 + 8 + 13 + 4;  // signature and the IHDR chunk

}  // namespace

size_t TInsertingSink::Place() const {
  const uint8_t* h = head_.data();
  if (place_ == TInsertPlace::AfterPngHeader) {
    if (head_.size() < kPngHeaderEnd) return 0;
    const bool png =
        h[0] == 0x89 && std::memcmp(h + 1, "PNG", 3) == 0 && std::memcmp(h + 8, "\0\0\0\15IHDR", 8) == 0;
    return png ? kPngHeaderEnd : kNowhere;
  }
  if (head_.size() < 4) return 0;
  if (h[0] != 0xFF || h[1] != 0xD8) return kNowhere;
  if (h[2] != 0xFF || h[3] != 0xE0) return 2;  // no JFIF segment: right behind the start
  if (head_.size() < 6) return 0;
  const size_t end = 4 + (size_t(h[4]) << 8 | h[5]);
  // The length counts its own two bytes but not the marker, so 16 ends the segment at 4 + 16 = 20.
  return head_.size() >= end ? end : 0;
}

bool TInsertingSink::Release(size_t at) {
  done_ = true;
  bool ok = true;
  if (at == kNowhere) {
    ok = target_.Write(head_.data(), head_.size());
  } else {
    ok = target_.Write(head_.data(), at) && target_.Write(inserted_.data(), inserted_.size()) &&
         target_.Write(head_.data() + at, head_.size() - at);
  }
  head_.clear();
  head_.shrink_to_fit();
  return ok;
}

bool TInsertingSink::Write(const void* data, size_t bytes) {
  if (done_) return target_.Write(data, bytes);
  const auto* p = static_cast<const uint8_t*>(data);
  head_.insert(head_.end(), p, p + bytes);
  const size_t at = Place();
  // While the place is unknown this reports success though the target has received nothing yet.
  return at == 0 || Release(at);
}

int32_t TInsertingSink::Finish() {
  if (!done_) Release(kNowhere);
  return target_.Code();
}

}  // namespace imaging
