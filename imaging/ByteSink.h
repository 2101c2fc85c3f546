// Where a writer puts its bytes: a file (through a buffer) or memory. The
// first failure sticks: later writes do nothing and Code() tells why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {

class TByteSink {
 public:
  virtual ~TByteSink() = default;
  virtual bool Write(const void* data, size_t bytes) = 0;
  // Moves the write position (libtiff goes back to patch offsets).
  virtual bool Seek(uint64_t position) = 0;
  virtual uint64_t Position() const = 0;
  virtual uint64_t Size() const = 0;
  // Reads back what was written (libtiff asks for it in some layouts).
  virtual size_t ReadAt(uint64_t position, void* buffer, size_t bytes) = 0;
  // ipOk, or the code of the first failure.
  virtual int32_t Code() const = 0;
};

class TMemorySink : public TByteSink {
 public:
  bool Write(const void* data, size_t bytes) override;
  bool Seek(uint64_t position) override;
  uint64_t Position() const override { return position_; }
  uint64_t Size() const override { return bytes_.size(); }
  size_t ReadAt(uint64_t position, void* buffer, size_t bytes) override;
  int32_t Code() const override { return code_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
  int32_t code_ = 0;
};

// Writes to an open file descriptor that the sink does not own.
class TFileSink : public TByteSink {
 public:
  explicit TFileSink(int fd);
  TFileSink(const TFileSink&) = delete;
  TFileSink& operator=(const TFileSink&) = delete;

  bool Write(const void* data, size_t bytes) override;
  bool Seek(uint64_t position) override;
  uint64_t Position() const override { return position_; }
  uint64_t Size() const override {
    return size_ > bufferStart_ + bufferFill_ ? size_ : bufferStart_ + bufferFill_;
  }
  size_t ReadAt(uint64_t position, void* buffer, size_t bytes) override;
  int32_t Code() const override { return code_; }
  // Writes out the buffer; false (and Code() set) on failure.
  bool Flush();

 private:
  bool WriteFile(const uint8_t* data, size_t bytes, uint64_t at);
  void StartWriteback();

  int fd_;
  uint64_t position_ = 0;     // logical write position
  uint64_t size_ = 0;         // bytes on disk so far
  uint64_t bufferStart_ = 0;  // file position of buffer_[0]
  size_t bufferFill_ = 0;
  uint64_t writebackStarted_ = 0;  // the kernel writes bytes before this to disk
  int32_t code_ = 0;
  static constexpr size_t kBufferSize = 1 << 20;
  static constexpr size_t kDirectBytes = 64 * 1024;
  std::vector<uint8_t> buffer_;
};

}  // namespace imaging
