// What a picture file carried beside its pixels (camera data, dates,
// position, keywords, colour profile), packed by the file library. The
// document keeps it and hands it on to the files saved from it and to the
// results made from it; nothing outside the file library looks inside.
// Copies share the bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TPictureMetadata {
 public:
  TPictureMetadata() = default;
  explicit TPictureMetadata(std::vector<uint8_t> packed)
      : packed_(packed.empty() ? nullptr : std::make_shared<const std::vector<uint8_t>>(std::move(packed))) {}

  bool Empty() const { return !packed_; }
  // The packed block; empty when there is none.
  const std::vector<uint8_t>& Packed() const {
    static const std::vector<uint8_t> kNone;
    return packed_ ? *packed_ : kNone;
  }

 private:
  std::shared_ptr<const std::vector<uint8_t>> packed_;
};

// Why metadata that a file held was not kept.
enum class TMetadataNote {
  None,      // all of it was kept (or there was none)
  Damaged,   // a damaged block was dropped; the rest was kept
  TooLarge,  // more than the file library takes: all of it was dropped
};

// What reading a file found beside the pixels.
struct TFoundMetadata {
  TPictureMetadata Metadata;
  int Orientation = 1;  // the EXIF orientation (1..8) of the pixels as stored
  TMetadataNote Note = TMetadataNote::None;
};
