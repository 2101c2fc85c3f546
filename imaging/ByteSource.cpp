/*
 * Copies bytes out of a memory block or a file, each read returning the count it got. For a file,
 * Open sets the descriptor, the size and the buffer; Read then serves from the buffer while the
 * logical position lies inside it, and otherwise refills it or goes round it. ReadFile and ReadAt
 * both end in ReadFrom, whose pread calls leave the descriptor's own offset alone. An error seen
 * by ReadFile sticks in failed_, while ReadAt drops it and just returns the shorter count.
 */
#include "imaging/ByteSource.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "imaging/ImportExport.h"
#include "platform/RegularFile.h"

namespace imaging {

bool TMemorySource::Seek(uint64_t position) {
  if (position > size_) return false;
  position_ = size_t(position);
  return true;
}

size_t TMemorySource::ReadAt(uint64_t position, void* buffer, size_t bytes) const {
  if (position >= size_) return 0;
  // Comparing with what is left, not adding position and bytes, avoids an overflow; the check
  // above keeps the subtraction from wrapping.
  const size_t n = bytes < size_ - size_t(position) ? bytes : size_ - size_t(position);
  std::memcpy(buffer, data_ + position, n);
  return n;
}

size_t TMemorySource::Read(void* buffer, size_t bytes) {
  const size_t n = bytes < size_ - position_ ? bytes : size_ - position_;
  if (n) std::memcpy(buffer, data_ + position_, n);
  position_ += n;
  return n;
}

TFileSource::~TFileSource() {
  if (fd_ >= 0) ::close(fd_);
}

int32_t TFileSource::Open(const std::string& fileName) {
  fd_ = platform::OpenRegularFile(fileName);
  if (fd_ < 0) return ipOpenError;
  struct stat info;
  // On this failure fd_ stays set, and the destructor closes it.
  if (::fstat(fd_, &info) != 0) return ipOpenError;
  size_ = uint64_t(info.st_size);
  try {
    buffer_.resize(kBufferSize);
  } catch (const std::bad_alloc&) {
    return ipNoMemory;
  }
  return ipOk;
}

bool TFileSource::Seek(uint64_t position) {
  if (position > size_) return false;
  position_ = position;
  return true;
}

size_t TFileSource::ReadFrom(uint64_t position, void* buffer, size_t bytes, bool& error) const {
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  while (done < bytes) {
    const ssize_t n = ::pread(fd_, out + done, bytes - done, off_t(position + done));
    if (n < 0) {
      // A signal came before any data was read, so the same range is asked for again.
      if (errno == EINTR) continue;
      error = true;
      break;
    }
    if (n == 0) break;
    done += size_t(n);
  }
  return done;
}

size_t TFileSource::ReadAt(uint64_t position, void* buffer, size_t bytes) const {
  bool error = false;
  return ReadFrom(position, buffer, bytes, error);
}

size_t TFileSource::ReadFile(void* buffer, size_t bytes) {
  bool error = false;
  const size_t done = ReadFrom(position_, buffer, bytes, error);
  if (error) failed_ = true;
  return done;
}

size_t TFileSource::Read(void* buffer, size_t bytes) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < bytes) {
    // Seek leaves the buffer alone, so a jump within it costs no file read. With 65536 bytes
    // buffered from 0 and the position at 65530, a read of 10 copies 6 here, refills at 65536 and
    // copies the other 4.
    if (position_ >= bufferStart_ && position_ < bufferStart_ + bufferFill_) {
      const size_t offset = size_t(position_ - bufferStart_);
      size_t n = bufferFill_ - offset;
      if (n > bytes - done) n = bytes - done;
      std::memcpy(out + done, buffer_.data() + offset, n);
      done += n;
      position_ += n;
      continue;
    }
    // ReadFrom goes on until the count is met, the file ends or an error occurs, so one call
    // settles the rest.
    if (bytes - done >= kBufferSize) {
      const size_t n = ReadFile(out + done, bytes - done);
      done += n;
      position_ += n;
      break;
    }
    bufferStart_ = position_;
    bufferFill_ = ReadFile(buffer_.data(), kBufferSize);
    if (bufferFill_ == 0) break;
  }
  return done;
}

}  // namespace imaging
