#include "imaging/ByteSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "imaging/ImportExport.h"

namespace imaging {

bool TMemorySink::Write(const void* data, size_t bytes) {
  if (code_ != ipOk) return false;
  if (bytes == 0) return true;
  const size_t end = position_ + bytes;
  if (end < position_) {
    code_ = ipNoMemory;
    return false;
  }
  try {
    if (end > bytes_.size()) bytes_.resize(end);
  } catch (const std::bad_alloc&) {
    code_ = ipNoMemory;
    return false;
  }
  std::memcpy(bytes_.data() + position_, data, bytes);
  position_ = end;
  return true;
}

bool TMemorySink::Seek(uint64_t position) {
  if (code_ != ipOk || position > SIZE_MAX) return false;
  position_ = size_t(position);
  return true;
}

size_t TMemorySink::ReadAt(uint64_t position, void* buffer, size_t bytes) {
  if (position >= bytes_.size()) return 0;
  const size_t n = bytes < bytes_.size() - size_t(position) ? bytes : bytes_.size() - size_t(position);
  std::memcpy(buffer, bytes_.data() + position, n);
  return n;
}

TFileSink::TFileSink(int fd) : fd_(fd) {
  try {
    buffer_.resize(kBufferSize);
  } catch (const std::bad_alloc&) {
    code_ = ipNoMemory;
  }
}

bool TFileSink::WriteFile(const uint8_t* data, size_t bytes, uint64_t at) {
  size_t done = 0;
  while (done < bytes) {
    const ssize_t n = ::pwrite(fd_, data + done, bytes - done, off_t(at + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      code_ = ipWriteError;
      return false;
    }
    done += size_t(n);
  }
  if (at + bytes > size_) size_ = at + bytes;
  StartWriteback();
  return true;
}

// Saved files end with a sync, which would then wait for the whole file to
// reach the disk. Asking the kernel to start on every few megabytes as they
// are written leaves that sync little to wait for.
void TFileSink::StartWriteback() {
  constexpr uint64_t kStep = uint64_t(8) << 20;
  const uint64_t upTo = size_ / kStep * kStep;
  if (upTo <= writebackStarted_) return;
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(fd_, off_t(writebackStarted_), off_t(upTo - writebackStarted_), SYNC_FILE_RANGE_WRITE);
#endif
  writebackStarted_ = upTo;
}

bool TFileSink::Flush() {
  if (code_ != ipOk) return false;
  if (bufferFill_ == 0) return true;
  const bool ok = WriteFile(buffer_.data(), bufferFill_, bufferStart_);
  bufferFill_ = 0;
  return ok;
}

bool TFileSink::Write(const void* data, size_t bytes) {
  if (code_ != ipOk) return false;
  const auto* in = static_cast<const uint8_t*>(data);
  // The buffer always holds bytes that follow each other from bufferStart_.
  if (bufferFill_ != 0 && position_ != bufferStart_ + bufferFill_ && !Flush()) return false;
  if (bufferFill_ == 0) bufferStart_ = position_;
  // Large pieces (a band of pixels, a compressed strip) go to the file
  // straight from the caller's memory.
  if (bufferFill_ + bytes > kBufferSize || bytes >= kDirectBytes) {
    if (!Flush()) return false;
    bufferStart_ = position_;
    if (bytes >= kDirectBytes) {
      if (!WriteFile(in, bytes, position_)) return false;
      position_ += bytes;
      return true;
    }
  }
  std::memcpy(buffer_.data() + bufferFill_, in, bytes);
  bufferFill_ += bytes;
  position_ += bytes;
  return true;
}

bool TFileSink::Seek(uint64_t position) {
  if (code_ != ipOk) return false;
  position_ = position;
  return true;
}

size_t TFileSink::ReadAt(uint64_t position, void* buffer, size_t bytes) {
  if (!Flush()) return 0;
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  while (done < bytes) {
    const ssize_t n = ::pread(fd_, out + done, bytes - done, off_t(position + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

}  // namespace imaging
