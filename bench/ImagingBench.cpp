// The file library's codecs on the 24-megapixel picture, through the
// library's own calls and real files in a temporary folder: read and
// write of each format, and the options that cost time (JPEG 90 %, PNG
// interlaced or not, TIFF uncompressed or PackBits). bench/ImagingCompare.sh
// sets the same work against djpeg, cjpeg and single-threaded vips.
//
// PNG choice, measured on this picture: zlib level 6 with the adaptive
// choice among all five filters gives 24.4 MB in 5.9 s; level 3 with Sub
// and Paeth 23.6 MB in 1.7 s; vips's default (level 6, no filter) 44.6 MB
// in 2.2 s. The writer takes level 3 with Sub and Paeth.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "bench/BenchSupport.h"
#include "imaging/ImportExport.h"

namespace {

namespace fs = std::filesystem;

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tintora-bench-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data()));
  }();
  return folder;
}

int32_t Write(const std::string& name, uint32_t format) {
  TIpParams params;
  params.BlockSize = ipBlockSize;
  params.Flags = ipWriteFlags + format;
  params.FileName = name.c_str();
  params.Memory = BenchPicture().Memory;
  return ipExportInd(&params);
}

// A file of the benchmark picture in each format, written once.
const std::string& Sample(const char* extension, uint32_t format) {
  static std::map<std::string, std::string> files;
  const std::string key = std::string(extension) + std::to_string(format);
  auto it = files.find(key);
  if (it == files.end()) {
    const std::string name = Folder() + "/sample" + std::to_string(files.size()) + extension;
    Write(name, format);
    it = files.emplace(key, name).first;
  }
  return it->second;
}

void Read(benchmark::State& state, const char* extension, uint32_t format) {
  const std::string& name = Sample(extension, format);
  for (auto _ : state) {
    TIpParams params;
    params.BlockSize = ipBlockSize;
    params.Flags = ipReadFlags;
    params.FileName = name.c_str();
    if (ipImportInd(&params) != ipOk) state.SkipWithError("read failed");
    platform::GlobalFree(params.Memory);
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}

void WriteFile(benchmark::State& state, const char* extension, uint32_t format) {
  const std::string name = Folder() + "/written" + extension;
  for (auto _ : state)
    if (Write(name, format) != ipOk) state.SkipWithError("write failed");
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
  state.counters["file_MB"] = double(fs::file_size(name)) / 1e6;
}

constexpr uint32_t kJpeg90 = 9u << ipJpegQualityShift;

void BM_JpegDecode(benchmark::State& state) { Read(state, ".jpg", kJpeg90); }
void BM_JpegEncode90(benchmark::State& state) { WriteFile(state, ".jpg", kJpeg90); }
void BM_PngDecode(benchmark::State& state) { Read(state, ".png", 0); }
void BM_PngDecodeInterlaced(benchmark::State& state) { Read(state, ".png", ipPngInterlaced); }
void BM_PngEncode(benchmark::State& state) { WriteFile(state, ".png", 0); }
void BM_PngEncodeInterlaced(benchmark::State& state) { WriteFile(state, ".png", ipPngInterlaced); }
void BM_TiffWriteUncompressed(benchmark::State& state) { WriteFile(state, ".tif", ipTiffUncompressed); }
void BM_TiffWritePackBits(benchmark::State& state) { WriteFile(state, ".tif", ipTiffPackBits); }
void BM_TiffReadUncompressed(benchmark::State& state) { Read(state, ".tif", ipTiffUncompressed); }
void BM_TiffReadPackBits(benchmark::State& state) { Read(state, ".tif", ipTiffPackBits); }
void BM_BmpRead(benchmark::State& state) { Read(state, ".bmp", 0); }
void BM_BmpWrite(benchmark::State& state) { WriteFile(state, ".bmp", 0); }
void BM_PcxRead(benchmark::State& state) { Read(state, ".pcx", 0); }
void BM_PcxWrite(benchmark::State& state) { WriteFile(state, ".pcx", 0); }

#define IMAGING_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()
IMAGING_BENCHMARK(BM_JpegDecode);
IMAGING_BENCHMARK(BM_JpegEncode90);
IMAGING_BENCHMARK(BM_PngDecode);
IMAGING_BENCHMARK(BM_PngDecodeInterlaced);
IMAGING_BENCHMARK(BM_PngEncode);
IMAGING_BENCHMARK(BM_PngEncodeInterlaced);
IMAGING_BENCHMARK(BM_TiffWriteUncompressed);
IMAGING_BENCHMARK(BM_TiffWritePackBits);
IMAGING_BENCHMARK(BM_TiffReadUncompressed);
IMAGING_BENCHMARK(BM_TiffReadPackBits);
IMAGING_BENCHMARK(BM_BmpRead);
IMAGING_BENCHMARK(BM_BmpWrite);
IMAGING_BENCHMARK(BM_PcxRead);
IMAGING_BENCHMARK(BM_PcxWrite);

// The folder goes when the program ends.
const struct TCleanup {
  TCleanup() { Folder(); }  // made first, so it outlives the cleanup
  ~TCleanup() {
    std::error_code error;
    fs::remove_all(Folder(), error);
  }
} cleanup;

}  // namespace
