/*
 * Carries the imaging tests between pictures, byte buffers, files and outside programs. Reads end
 * in Adopt, which hands the library's memory block to a picture when the code is ipOk; writes pass
 * the picture's own block to the library. Pixel comparisons go through ColourAt, so pictures of
 * different depths can be compared. The tool lookups try out candidate commands through Run and
 * give an empty string when none works.
 */
#include "tests/imaging/ImagingTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/GlobalMemory.h"

namespace imaging_test {

namespace fs = std::filesystem;

TTempDir::TTempDir() {
  // mkdtemp replaces the six X in place, so it needs a writable copy that ends in a zero byte. If
  // it fails, path_ stays empty and the destructor removes nothing.
  std::string pattern = (fs::temp_directory_path() / "tintora-imaging-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data())) path_ = name.data();
}

TTempDir::~TTempDir() {
  // The overload with an error code keeps remove_all from throwing out of a destructor.
  std::error_code error;
  if (!path_.empty()) fs::remove_all(path_, error);
}

// Lists the top level without going into subfolders. The order is unspecified, so callers that
// need one must sort.
std::vector<std::string> TTempDir::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
  return names;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

namespace {
// Turns a code and block into a result. The block is touched just for ipOk; with another code the
// picture stays null, so callers must check the code before using it.
TReadResult Adopt(int32_t code, platform::HGLOBAL block) {
  TReadResult result;
  result.code = code;
  if (code == ipOk) {
    result.picture = std::make_unique<TDIBImage>();
    result.picture->AttachGlobal(block);
  }
  return result;
}
}  // namespace

TReadResult ReadMemory(const std::vector<uint8_t>& bytes, const char* extension) {
  platform::HGLOBAL block = nullptr;
  const int32_t code = ipImportMemory(bytes.data(), bytes.size(), extension, &block);
  return Adopt(code, block);
}

TReadResult ReadFile(const std::string& path, TIpProgress progress, void* context) {
  TIpParams params;
  params.BlockSize = ipBlockSize;
  params.Flags = ipReadFlags;
  params.FileName = path.c_str();
  params.Progress = progress;
  params.ProgressContext = context;
  const int32_t code = ipImportInd(&params);
  // The import leaves the new picture's block in params.Memory.
  return Adopt(code, params.Memory);
}

int32_t WriteMemory(const TDIBImage& picture, const char* extension, uint32_t flags,
                    std::vector<uint8_t>& bytes) {
  return ipExportMemory(picture.Memory, extension, flags, bytes);
}

int32_t WriteFile(const TDIBImage& picture, const std::string& path, uint32_t flags, TIpProgress progress,
                  void* context) {
  TIpParams params;
  params.BlockSize = ipBlockSize;
  params.Flags = flags;
  params.FileName = path.c_str();
  params.Memory = picture.Memory;
  params.Progress = progress;
  params.ProgressContext = context;
  return ipExportInd(&params);
}

TReadResult RoundTrip(const TDIBImage& picture, const char* extension, uint32_t flags) {
  std::vector<uint8_t> bytes;
  const int32_t code = WriteMemory(picture, extension, flags, bytes);
  if (code != ipOk) {
    TReadResult failed;
    failed.code = code;
    return failed;
  }
  return ReadMemory(bytes, extension);
}

void PrintTo(const TBadCase& c, std::ostream* out) { *out << c.name; }

void ExpectReadCode(const std::vector<uint8_t>& bytes, const char* extension, int32_t code) {
  const size_t blocks = platform::GlobalBlocksAlive();
  // The result is a temporary that dies at the end of this statement, picture included, so even a
  // successful read has given its block back before the count below.
  EXPECT_EQ(ReadMemory(bytes, extension).code, code);
  EXPECT_EQ(platform::GlobalBlocksAlive(), blocks);
}

std::unique_ptr<TDIBImage> MakeIndexedPicture(int32_t width, int32_t height, uint16_t bits,
                                              const std::function<RGBQUAD(uint32_t)>& entry,
                                              const std::function<uint8_t(int32_t, int32_t)>& index) {
  BITMAPINFOHEADER h = MakeHeader24(width, height);
  h.biBitCount = bits;
  auto picture = std::make_unique<TDIBImage>();
  if (!picture->CreateFromHeader(h)) return nullptr;
  // The table has 2, 16 or 256 entries for 1, 4 or 8 bits.
  for (uint32_t i = 0; i < (1u << bits); ++i) picture->Info->bmiColors[i] = entry(i);
  // Pixels below 8 bits are OR-ed into their byte, so the bytes must start at zero; this clears
  // the row padding too.
  std::memset(picture->Bits, 0, picture->ImageSize());
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = picture->PictureRow(y);
    // The leftmost pixel takes the highest bits. With 4 bits, x = 5 goes to the low half of byte
    // 2; with 1 bit, x = 10 goes to byte 1, bit 7 - 2 = 5.
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t v = index(x, y);
      if (bits == 8)
        row[x] = v;
      else if (bits == 4)
        row[x / 2] |= uint8_t((x & 1) ? v & 15 : v << 4);
      else
        row[x / 8] |= uint8_t((v & 1) << (7 - x % 8));
    }
  }
  return picture;
}

// Undoes the packing of MakeIndexedPicture. Depths without a table index, such as 24, give 0.
uint8_t IndexAt(const TDIBImage& picture, int32_t x, int32_t y) {
  const uint8_t* row = picture.PictureRow(y);
  switch (picture.BitCount()) {
    case 8:
      return row[x];
    case 4:
      return (row[x / 2] >> ((x & 1) ? 0 : 4)) & 15;
    case 1:
      return (row[x / 8] >> (7 - x % 8)) & 1;
    default:
      return 0;
  }
}

RGBTRIPLE ColourAt(const TDIBImage& picture, int32_t x, int32_t y) {
  if (picture.BitCount() == 24) {
    const uint8_t* p = picture.PictureRow(y) + 3 * x;
    return {p[0], p[1], p[2]};
  }
  const RGBQUAD q = picture.Info->bmiColors[IndexAt(picture, x, y)];
  return {q.rgbBlue, q.rgbGreen, q.rgbRed};
}

int MaxDifference(const TDIBImage& a, const TDIBImage& b) {
  // No channel can differ by more than 255, so 1000 marks a difference in size.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1000;
  int most = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x) {
      const RGBTRIPLE p = ColourAt(a, x, y), q = ColourAt(b, x, y);
      most = std::max({most, std::abs(p.rgbtBlue - q.rgbtBlue), std::abs(p.rgbtGreen - q.rgbtGreen),
                       std::abs(p.rgbtRed - q.rgbtRed)});
    }
  return most;
}

// Mean square error over the three channels, on a decibel scale: an error of 1 gives about 48 dB.
// Both pictures are read at a's coordinates, so b must not be smaller.
double Psnr(const TDIBImage& a, const TDIBImage& b) {
  double sum = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x) {
      const RGBTRIPLE p = ColourAt(a, x, y), q = ColourAt(b, x, y);
      const double d[3] = {double(p.rgbtBlue - q.rgbtBlue), double(p.rgbtGreen - q.rgbtGreen),
                           double(p.rgbtRed - q.rgbtRed)};
      sum += d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    }
  const double mse = sum / (3.0 * a.Width() * a.Height());
  // Equal pictures would divide by zero; 99 stands in for infinity and passes any sensible
  // threshold.
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

std::string ImageMagick() {
  // /usr/local/bin may hold a stand-in; the real one is the Debian package's.
  for (const char* candidate : {"/usr/bin/convert-im6.q16", "/usr/bin/convert"})
    if (::access(candidate, X_OK) == 0 && Run(std::string(candidate) + " -version >/dev/null 2>&1") == 0)
      return candidate;
  return {};
}

std::string PythonWithPil() {
  for (const char* candidate : {"/usr/bin/python3", "python3"})
    if (Run(std::string(candidate) + " -c 'import PIL' >/dev/null 2>&1") == 0) return candidate;
  return {};
}

int Run(const std::string& command) {
  const int status = std::system(command.c_str());
  // A command killed by a signal, or a shell that could not be started, gives -1, which no exit
  // code from 0 to 255 can match.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int32_t LogProgress(int32_t percent, int32_t, void* context) {
  auto& log = *static_cast<TProgressLog*>(context);
  // The size before the push is the 0-based number of this call. The default stopAtCall of -1
  // therefore matches no call, and the log just records.
  const int call = int(log.percents.size());
  log.percents.push_back(percent);
  return call == log.stopAtCall ? -1 : 0;
}

}  // namespace imaging_test
