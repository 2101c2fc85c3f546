// Byte-at-a-time reading for the run-length decoders, through a buffer so
// that the per-byte cost is a compare and a load.
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/ByteSource.h"

namespace imaging {

class TByteReader {
 public:
  explicit TByteReader(TByteSource& source) : source_(source), buffer_(new uint8_t[kSize]) {}

  // False at the end of the data.
  bool Next(uint8_t& byte) {
    if (position_ == fill_ && !Refill()) return false;
    byte = buffer_[position_++];
    return true;
  }
  // Skips `count` bytes; false when the data ends first.
  bool Skip(uint64_t count) {
    while (count) {
      if (position_ == fill_ && !Refill()) return false;
      const size_t n = count < fill_ - position_ ? size_t(count) : fill_ - position_;
      position_ += n;
      count -= n;
    }
    return true;
  }
  // The bytes already buffered (refilling when none are): nullptr at the
  // end of the data. Consume says how many of them were used.
  const uint8_t* Buffered(size_t& count) {
    if (position_ == fill_ && !Refill()) return nullptr;
    count = fill_ - position_;
    return buffer_.get() + position_;
  }
  void Consume(size_t count) { position_ += count; }
  // Source position of the next byte.
  uint64_t Position() const { return source_.Position() - (fill_ - position_); }

 private:
  bool Refill() {
    fill_ = source_.Read(buffer_.get(), kSize);
    position_ = 0;
    return fill_ != 0;
  }

  static constexpr size_t kSize = 64 * 1024;
  TByteSource& source_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t position_ = 0;
  size_t fill_ = 0;
};

}  // namespace imaging
