// A colour collection and its stream: the ".col" file and the collection
// block inside an example are the same bytes.
//
//   0   5  "TNPAL"
//   5   3  kept from the header last read
//   8   4  version (1 or 2 read, 2 written)
//  12  20  kept from the header last read
//  32   4  count, then the entries: version 2 = Kind, Color, SecondColor,
//          Reserved (28 bytes) and the comment string; version 1 = Kind and
//          Color (8 bytes) and the comment string.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "collections/PaletteColor.h"
#include "core/MyLists.h"
#include "core/TextPositions.h"

// Result of the last header, item read or item write.
enum TPaletteStatus : uint8_t {
  psOk = 0,
  psNotCollection = 1,  // the signature is not "TNPAL"
  psBadVersion = 2,     // a version other than 1 or 2
  psReadError = 3,      // the stream ends early or cannot be read
  psWriteError = 4,     // the stream cannot be written
};

// The error text for a status; none for success.
std::optional<TCommonText> CollectionErrorText(uint8_t status);

class TPaletteList : public TMyList<TPaletteColor> {
 public:
  static constexpr size_t kHeaderBytes = 32;
  using THeader = std::array<uint8_t, kHeaderBytes>;

  uint8_t Status() const { return status_; }
  // Zeros until a stream was read; then the bytes last read, with signature
  // and version set by every write.
  const THeader& Header() const { return header_; }

  // A failure before the first item (a missing or impossible count) counts
  // as a read error, so that every failed load has a status to show.
  bool LoadFromStream(TStream& stream) override;
  bool SaveToStream(TStream& stream) override;

 protected:
  bool ReadHeader(TStream& stream) override;
  bool WriteHeader(TStream& stream) override;
  std::unique_ptr<TPaletteColor> ReadItem(TStream& stream) override;
  bool WriteItem(TStream& stream, const TPaletteColor& item) override;
  uint64_t MinItemBytes() const override;

 private:
  int32_t Version() const;

  THeader header_{};
  uint8_t status_ = psOk;
};
