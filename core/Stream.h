// Byte streams for the stored lists and blocks. Readers of outside bytes ask
// Remaining() before they allocate, so that a count or length the rest of the
// stream cannot hold is refused instead of allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to `bytes` bytes; returns how many were read.
  virtual size_t Read(void* buffer, size_t bytes) = 0;
  // Writes `bytes` bytes; returns how many were written.
  virtual size_t Write(const void* buffer, size_t bytes) = 0;
  // Bytes left to read, or -1 when the stream cannot tell.
  virtual int64_t Remaining() const = 0;

  bool ReadExact(void* buffer, size_t bytes) { return Read(buffer, bytes) == bytes; }
  bool WriteExact(const void* buffer, size_t bytes) { return Write(buffer, bytes) == bytes; }
  bool ReadInt32(int32_t& value) { return ReadExact(&value, sizeof value); }
  bool WriteInt32(int32_t value) { return WriteExact(&value, sizeof value); }
  // True when `bytes` more bytes may still be there (always true when unknown).
  bool CanHold(uint64_t bytes) const {
    const int64_t left = Remaining();
    return left < 0 || uint64_t(left) >= bytes;
  }
};

// A stream over bytes in memory; reading starts at position 0.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
  TMemoryStream(const void* bytes, size_t size)
      : data_(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size) {}

  size_t Read(void* buffer, size_t bytes) override;
  size_t Write(const void* buffer, size_t bytes) override;
  int64_t Remaining() const override { return int64_t(data_.size() - position_); }

  const std::vector<uint8_t>& Bytes() const { return data_; }
  size_t Position() const { return position_; }
  void Seek(size_t position) { position_ = position < data_.size() ? position : data_.size(); }

 private:
  std::vector<uint8_t> data_;
  size_t position_ = 0;
};

// A stream that reads a regular file (a pipe or a device is not opened).
// Files are written whole through the file library's atomic file instead.
class TFileStream : public TStream {
 public:
  explicit TFileStream(const std::string& fileName);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  size_t Read(void* buffer, size_t bytes) override;
  size_t Write(const void*, size_t) override { return 0; }
  int64_t Remaining() const override;

 private:
  std::FILE* file_ = nullptr;
  int64_t size_ = -1;
};

// The string of every stored list: an int32 byte length, then the 8-bit text.
bool ReadStreamString(TStream& stream, std::string& text);
bool WriteStreamString(TStream& stream, const std::string& text);
