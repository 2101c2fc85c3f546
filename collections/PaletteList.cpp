/*
 * Reads and writes a colour collection through the header and entry hooks of the base list. The
 * stored header decides the entry layout: Version takes the number out of it, and ReadItem and
 * MinItemBytes follow that number. Each hook resets the shared status before it works, so the
 * status tells the outcome of the latest step and not a history.
 */
#include "collections/PaletteList.h"

#include <cstring>

namespace {
constexpr char kSignature[5] = {'T', 'N', 'P', 'A', 'L'};
constexpr size_t kVersionOffset = 8;
constexpr int32_t kWrittenVersion = 2;
constexpr size_t kStoredBytesV1 = 8;
constexpr size_t kStoredBytesV2 = 28;
constexpr uint64_t kStringLengthBytes = 4;
}  // namespace

TPaletteColor NewCollectionEntry(uint8_t red, uint8_t green, uint8_t blue, std::string comment) {
  TPaletteColor entry;
  entry.Kind = 0;
  // RGB(1, 2, 3) gives 0x030201; SecondColor repeats the same number.
  entry.Color = RGB(red, green, blue);
  entry.SecondColor = int32_t(entry.Color);
  entry.Comment = std::move(comment);
  return entry;
}

std::optional<TCommonText> CollectionErrorText(uint8_t status) {
  switch (status) {
    case psNotCollection:
      return ctNotACollection;
    case psBadVersion:
      return ctCollectionVersion;
    case psReadError:
      return ctCollectionReadError;
    case psWriteError:
      return ctCollectionWriteError;
    default:
      return std::nullopt;
  }
}

int32_t TPaletteList::Version() const {
  int32_t version = 0;
  // Copied bytewise because a byte array need not be aligned for an int32_t. The result is 0 while
  // the header is still all zeros.
  std::memcpy(&version, header_.data() + kVersionOffset, sizeof version);
  return version;
}

bool TPaletteList::LoadFromStream(TStream& stream) {
  const bool loaded = TMyList::LoadFromStream(stream);
  // Only psOk is replaced, so a more exact reason such as psBadVersion survives.
  if (!loaded && status_ == psOk) status_ = psReadError;
  return loaded;
}

bool TPaletteList::SaveToStream(TStream& stream) {
  const bool saved = TMyList::SaveToStream(stream);
  if (!saved && status_ == psOk) status_ = psWriteError;
  return saved;
}

bool TPaletteList::ReadHeader(TStream& stream) {
  status_ = psOk;
  if (!stream.ReadExact(header_.data(), header_.size())) {
    status_ = psReadError;
    return false;
  }
  // Compares five bytes only; bytes 5 to 7 may hold anything and are kept.
  if (std::memcmp(header_.data(), kSignature, sizeof kSignature) != 0) {
    status_ = psNotCollection;
    return false;
  }
  const int32_t version = Version();
  if (version != 1 && version != 2) {
    status_ = psBadVersion;
    return false;
  }
  return true;
}

bool TPaletteList::WriteHeader(TStream& stream) {
  status_ = psOk;
  // Only the signature and the version are overwritten; the other bytes go out as last read. The
  // version must become 2 here because WriteItem writes the 28-byte layout whatever was loaded.
  std::memcpy(header_.data(), kSignature, sizeof kSignature);
  std::memcpy(header_.data() + kVersionOffset, &kWrittenVersion, sizeof kWrittenVersion);
  if (!stream.WriteExact(header_.data(), header_.size())) {
    status_ = psWriteError;
    return false;
  }
  return true;
}

std::unique_ptr<TPaletteColor> TPaletteList::ReadItem(TStream& stream) {
  status_ = psOk;
  auto entry = std::make_unique<TPaletteColor>();
  bool ok = stream.ReadInt32(entry->Kind) && stream.ReadExact(&entry->Color, sizeof entry->Color);
  if (ok && Version() == 1) {
    // A version 1 entry stores one colour, so the second is derived from it and Reserved stays
    // zero.
    entry->SecondColor = int32_t(entry->Color);
  } else if (ok) {
    ok = stream.ReadInt32(entry->SecondColor) &&
         stream.ReadExact(entry->Reserved.data(), entry->Reserved.size());
  }
  if (!ok || !ReadString(stream, entry->Comment)) {
    status_ = psReadError;
    return nullptr;
  }
  return entry;
}

bool TPaletteList::WriteItem(TStream& stream, const TPaletteColor& item) {
  status_ = psOk;
  const bool ok = stream.WriteInt32(item.Kind) && stream.WriteExact(&item.Color, sizeof item.Color) &&
                  stream.WriteInt32(item.SecondColor) &&
                  stream.WriteExact(item.Reserved.data(), item.Reserved.size()) &&
                  WriteString(stream, item.Comment);
  if (!ok) status_ = psWriteError;
  return ok;
}

uint64_t TPaletteList::MinItemBytes() const {
  // The size of an entry with an empty comment: 8 + 4 = 12 bytes in version 1, 28 + 4 = 32 in
  // version 2.
  return (Version() == 1 ? kStoredBytesV1 : kStoredBytesV2) + kStringLengthBytes;
}
