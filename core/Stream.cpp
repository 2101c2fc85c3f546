/*
 * Implements the memory and file streams and the length-prefixed strings on top of them. A memory
 * stream reads and writes at one shared position, so reading back what was written needs a Seek
 * first. The string functions use only the TStream interface and work with either stream.
 */
#include "core/Stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/RegularFile.h"

size_t TMemoryStream::Read(void* buffer, size_t bytes) {
  // position_ never passes the end, so the subtraction cannot wrap; at the end n is 0.
  const size_t n = std::min(bytes, data_.size() - position_);
  if (n) std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t bytes) {
  if (position_ + bytes > data_.size()) data_.resize(position_ + bytes);
  if (bytes) std::memcpy(data_.data() + position_, buffer, bytes);
  position_ += bytes;
  return bytes;
}

TFileStream::TFileStream(const std::string& fileName) {
  const int fd = platform::OpenRegularFile(fileName);
  if (fd < 0) return;
  file_ = ::fdopen(fd, "rb");
  // Until fdopen succeeds the descriptor is still ours to close; afterwards fclose closes it too.
  if (!file_) {
    ::close(fd);
    return;
  }
  struct stat info;
  // If fstat fails, size_ stays -1 and Remaining reports the size as unknown.
  if (::fstat(fd, &info) == 0) size_ = int64_t(info.st_size);
}

TFileStream::~TFileStream() {
  if (file_) std::fclose(file_);
}

size_t TFileStream::Read(void* buffer, size_t bytes) {
  if (!file_) return 0;
  return std::fread(buffer, 1, bytes, file_);
}

int64_t TFileStream::Remaining() const {
  if (!file_ || size_ < 0) return -1;
  const long position = std::ftell(file_);
  return position < 0 ? -1 : std::max<int64_t>(0, size_ - position);
}

bool ReadStreamString(TStream& stream, std::string& text) {
  text.clear();
  int32_t length = 0;
  if (!stream.ReadInt32(length) || length < 0) return false;
  if (!stream.CanHold(uint64_t(length))) return false;
  // Read in pieces: a stream that cannot tell its size still never makes us
  // allocate more than it actually delivers.
  constexpr size_t kPiece = 64 * 1024;
  // A length of 150000 is read as 65536, 65536 and 18928 bytes.
  size_t left = size_t(length);
  while (left) {
    const size_t n = std::min(left, kPiece);
    const size_t old = text.size();
    text.resize(old + n);
    if (!stream.ReadExact(text.data() + old, n)) {
      text.clear();
      return false;
    }
    left -= n;
  }
  return true;
}

bool WriteStreamString(TStream& stream, const std::string& text) {
  if (text.size() > size_t(INT32_MAX)) return false;
  return stream.WriteInt32(int32_t(text.size())) && stream.WriteExact(text.data(), text.size());
}
