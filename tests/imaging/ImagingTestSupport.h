// Helpers of the file library's tests: temporary folders, reading and
// writing through the library's calls, pictures with tables, byte
// builders for hand-made files, and the outside tools of the cross-checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/DIBImage.h"
#include "imaging/ByteSink.h"
#include "imaging/ImportExport.h"

namespace imaging_test {

class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }
  // Names of everything in the folder (to see that nothing was left behind).
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

struct TReadResult {
  int32_t code = -1;
  std::unique_ptr<TDIBImage> picture;  // set when code is 0
};
TReadResult ReadMemory(const std::vector<uint8_t>& bytes, const char* extension);
TReadResult ReadFile(const std::string& path, TIpProgress progress = nullptr, void* context = nullptr);
int32_t WriteMemory(const TDIBImage& picture, const char* extension, uint32_t flags,
                    std::vector<uint8_t>& bytes);
int32_t WriteFile(const TDIBImage& picture, const std::string& path, uint32_t flags,
                  TIpProgress progress = nullptr, void* context = nullptr);
// Writes and reads back through memory; the code of the first step that failed.
TReadResult RoundTrip(const TDIBImage& picture, const char* extension, uint32_t flags);

// A damaged or hand-made file and the code reading it must give.
struct TBadCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int32_t code;
};
void PrintTo(const TBadCase& c, std::ostream* out);
// Expects reading `bytes` as a file of `extension` to give `code` and to
// leave no memory block behind.
void ExpectReadCode(const std::vector<uint8_t>& bytes, const char* extension, int32_t code);

// A palette picture of 1, 4 or 8 bits: table entry i and index of (x, y).
std::unique_ptr<TDIBImage> MakeIndexedPicture(int32_t width, int32_t height, uint16_t bits,
                                              const std::function<RGBQUAD(uint32_t)>& entry,
                                              const std::function<uint8_t(int32_t, int32_t)>& index);
uint8_t IndexAt(const TDIBImage& picture, int32_t x, int32_t y);
// The colour of pixel (x, y) of a picture of any depth (through its table).
RGBTRIPLE ColourAt(const TDIBImage& picture, int32_t x, int32_t y);
// Largest difference of any channel between two pictures of one size.
int MaxDifference(const TDIBImage& a, const TDIBImage& b);
double Psnr(const TDIBImage& a, const TDIBImage& b);

// Little-endian byte builder for hand-made files.
class TBytes {
 public:
  TBytes& U8(uint32_t v) {
    bytes_.push_back(uint8_t(v));
    return *this;
  }
  TBytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  TBytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  TBytes& Fill(size_t count, uint8_t v) {
    bytes_.insert(bytes_.end(), count, v);
    return *this;
  }
  TBytes& Append(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  void Put32At(size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[offset + size_t(i)] = uint8_t(v >> (8 * i));
  }
  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// The outside tools of the cross-checks; empty when missing.
std::string ImageMagick();    // path of ImageMagick's convert
std::string PythonWithPil();  // a python3 that imports PIL
int Run(const std::string& command);

// A sink that takes the first `limit` bytes and then fails, as a full disk.
class TSmallSink : public imaging::TMemorySink {
 public:
  explicit TSmallSink(size_t limit) : limit_(limit) {}
  bool Write(const void* data, size_t bytes) override {
    if (Size() + bytes > limit_) return failed_ = true, false;
    return TMemorySink::Write(data, bytes);
  }
  int32_t Code() const override { return failed_ ? ipWriteError : TMemorySink::Code(); }

 private:
  size_t limit_;
  bool failed_ = false;
};

// Progress callbacks of the tests.
struct TProgressLog {
  std::vector<int> percents;
  int stopAtCall = -1;  // answer -1 at this call (0-based)
};
int32_t LogProgress(int32_t percent, int32_t reserved, void* context);

}  // namespace imaging_test
