// Where a reader takes its bytes from: a file or a block of memory. Reads
// are bounded by what is there; a short read means the end of the data (or,
// for a file, a read error, which Failed() tells apart).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace imaging {

class TByteSource {
 public:
  virtual ~TByteSource() = default;
  virtual uint64_t Size() const = 0;
  virtual uint64_t Position() const = 0;
  // False (position unchanged) for a position beyond the end.
  virtual bool Seek(uint64_t position) = 0;
  // Reads up to `bytes` bytes; returns how many were read.
  virtual size_t Read(void* buffer, size_t bytes) = 0;
  virtual bool Failed() const { return false; }
  // Reads up to `bytes` bytes at `position` without moving the position;
  // callers on several threads may do so at once.
  virtual size_t ReadAt(uint64_t position, void* buffer, size_t bytes) const = 0;

  uint64_t Remaining() const { return Size() - Position(); }
  bool ReadExact(void* buffer, size_t bytes) { return Read(buffer, bytes) == bytes; }
};

class TMemorySource : public TByteSource {
 public:
  TMemorySource(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  uint64_t Size() const override { return size_; }
  uint64_t Position() const override { return position_; }
  bool Seek(uint64_t position) override;
  size_t Read(void* buffer, size_t bytes) override;
  size_t ReadAt(uint64_t position, void* buffer, size_t bytes) const override;
  const uint8_t* Data() const { return data_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

// A file read through a buffer of its own; large reads go straight to the
// caller's memory.
class TFileSource : public TByteSource {
 public:
  TFileSource() = default;
  ~TFileSource() override;
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  // ipOk or ipOpenError (missing, unreadable or not a regular file).
  int32_t Open(const std::string& fileName);
  uint64_t Size() const override { return size_; }
  uint64_t Position() const override { return position_; }
  bool Seek(uint64_t position) override;
  size_t Read(void* buffer, size_t bytes) override;
  bool Failed() const override { return failed_; }
  size_t ReadAt(uint64_t position, void* buffer, size_t bytes) const override;

 private:
  size_t ReadFile(void* buffer, size_t bytes);
  size_t ReadFrom(uint64_t position, void* buffer, size_t bytes, bool& error) const;

  int fd_ = -1;
  uint64_t size_ = 0;
  uint64_t position_ = 0;     // logical position of the next byte handed out
  uint64_t bufferStart_ = 0;  // file position of buffer_[0]
  size_t bufferFill_ = 0;
  bool failed_ = false;
  static constexpr size_t kBufferSize = 64 * 1024;
  std::vector<uint8_t> buffer_;
};

}  // namespace imaging
