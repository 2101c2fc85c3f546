// A sink in front of another that puts extra bytes into the stream a
// writer makes: behind the start of a JPEG file (and its JFIF segment) or
// behind the header chunk of a PNG file, where metadata belongs. A stream
// that does not begin as expected passes through as it is.
#pragma once

#include <vector>

#include "imaging/ByteSink.h"

namespace imaging {

enum class TInsertPlace { AfterJpegStart, AfterPngHeader };

class TInsertingSink : public TByteSink {
 public:
  TInsertingSink(TByteSink& target, TInsertPlace place, std::vector<uint8_t> inserted)
      : target_(target), place_(place), inserted_(std::move(inserted)) {}

  bool Write(const void* data, size_t bytes) override;
  // The writers this sink serves never go back.
  bool Seek(uint64_t) override { return false; }
  uint64_t Position() const override { return target_.Position() + head_.size(); }
  uint64_t Size() const override { return Position(); }
  size_t ReadAt(uint64_t, void*, size_t) override { return 0; }
  int32_t Code() const override { return target_.Code(); }
  // Hands on what is still held back; call it when the writer is done.
  int32_t Finish();

 private:
  // Where the inserted bytes go within head_, once it can be told; npos:
  // nowhere; 0: not yet known.
  size_t Place() const;
  bool Release(size_t at);

  TByteSink& target_;
  TInsertPlace place_;
  std::vector<uint8_t> inserted_;
  std::vector<uint8_t> head_;  // the first bytes, until the place is known
  bool done_ = false;
};

}  // namespace imaging
