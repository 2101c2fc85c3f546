/*
 * Sets up Exiv2 once per process and converts EXIF data between raw blocks and Exiv2's own form.
 * The two converters do not call EnsureExiv2 themselves.
 */
#include "imaging/Exiv2Shared.h"

#include <mutex>

namespace imaging {

namespace {

std::mutex& XmpLock() {
  static std::mutex lock;
  return lock;
}

void LockXmp(void*, bool lock) {
  if (lock)
    XmpLock().lock();
  else
    XmpLock().unlock();
}

}  // namespace

void EnsureExiv2() {
  static std::once_flag once;
  // Threads that arrive during the first call wait here until the set-up is done.
  std::call_once(once, [] {
    // What Exiv2 would print about damaged files is the program's to tell.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize(LockXmp, nullptr);
  });
}

bool DecodeExif(const std::vector<uint8_t>& block, Exiv2::ExifData& exif, Exiv2::ByteOrder& order) {
  exif.clear();
  // Eight bytes are the length of a TIFF header; the upper bound keeps the cast below lossless.
  if (block.size() < 8 || block.size() > UINT32_MAX) return false;
  order = Exiv2::ExifParser::decode(exif, block.data(), uint32_t(block.size()));
  return order != Exiv2::invalidByteOrder;
}

std::vector<uint8_t> EncodeExif(const Exiv2::ExifData& exif, Exiv2::ByteOrder order) {
  if (exif.empty()) return {};
  Exiv2::Blob blob;
  Exiv2::ExifParser::encode(blob, order, exif);
  return blob;
}

}  // namespace imaging
