// Peak memory of the readers: tintora-cli info reads each file in a process
// of its own, and the counters give that process's peak resident size
// beside the size of the picture the file would make. A reader should need
// the picture plus a few rows; what it needs beyond is "excess_MB".
//
// The files: the interlaced PNG bomb (74 bytes that claim 23170 x 23170
// pixels with alpha, cut off after the first bytes of pixel data), whole
// interlaced PNG pictures with and without alpha, a TIFF whose picture is a
// single deflated strip, and a progressive JPEG.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tintora-bench-memory-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data()));
  }();
  return folder;
}

// The program measured: this build's, or another one named in
// TINTORA_BENCH_CLI (to compare with an older build).
const char* Cli() {
  const char* other = std::getenv("TINTORA_BENCH_CLI");
  return other && *other ? other : TINTORA_CLI;
}

// Peak resident bytes of `tintora-cli info file`, or -1.
long PeakOfInfo(const std::string& file) {
  const char* argv[] = {Cli(), "info", file.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, Cli(), &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) return -1;
  return usage.ru_maxrss * 1024L;
}

void Report(benchmark::State& state, const std::string& file, uint64_t width, uint64_t height) {
  long peak = 0;
  for (auto _ : state) peak = PeakOfInfo(file);
  const double picture = double(((width * 3 + 3) / 4 * 4) * height) / 1e6;
  state.counters["peak_MB"] = double(peak) / 1e6;
  state.counters["picture_MB"] = picture;
  state.counters["excess_MB"] = double(peak) / 1e6 - picture;
}

void WritePng(const std::string& name, uint32_t width, uint32_t height, bool alpha, bool cut) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (cut) {
    // The bomb: the header, then the file simply ends.
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return;
  }
  const int passes = png_set_interlace_handling(png);
  std::vector<png_byte> row(size_t(width) * (alpha ? 4 : 3));
  for (int pass = 0; pass < passes; ++pass)
    for (uint32_t y = 0; y < height; ++y) {
      for (size_t i = 0; i < row.size(); ++i) row[i] = png_byte((i * 7 + y * 3) & 0xFF);
      png_write_row(png, row.data());
    }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// The bomb as the attack had it: 74 bytes, IHDR and the start of the data.
const std::string& Bomb() {
  static const std::string name = [] {
    const std::string file = Folder() + "/bomb.png";
    WritePng(file, 23170, 23170, true, true);
    // A few bytes of an IDAT chunk follow the header, as in the attack.
    std::vector<uint8_t> tail = {0,    0,    0,    10,   'I',  'D',  'A',  'T',
                                 0x78, 0x01, 0x62, 0x60, 0x00, 0x02, 0x00, 0x00};
    std::FILE* f = std::fopen(file.c_str(), "ab");
    std::fwrite(tail.data(), 1, tail.size(), f);
    std::fclose(f);
    return file;
  }();
  return name;
}

void BM_InterlacedPngBomb(benchmark::State& state) { Report(state, Bomb(), 23170, 23170); }
BENCHMARK(BM_InterlacedPngBomb)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InterlacedPng(benchmark::State& state) {
  const bool alpha = state.range(0) != 0;
  const std::string name = Folder() + (alpha ? "/rgba.png" : "/rgb.png");
  if (!fs::exists(name)) WritePng(name, 6000, 4000, alpha, false);
  Report(state, name, 6000, 4000);
}
BENCHMARK(BM_InterlacedPng)->ArgName("alpha")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SingleStripTiff(benchmark::State& state) {
  const std::string name = Folder() + "/strip.tif";
  constexpr uint32_t kWidth = 6000, kHeight = 4000;
  if (!fs::exists(name)) {
    TIFF* tiff = TIFFOpen(name.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kHeight);
    std::vector<uint8_t> row(size_t(kWidth) * 3);
    for (uint32_t y = 0; y < kHeight; ++y) {
      for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t((i * 5 + y) & 0xFF);
      TIFFWriteScanline(tiff, row.data(), y, 0);
    }
    TIFFClose(tiff);
  }
  Report(state, name, kWidth, kHeight);
}
BENCHMARK(BM_SingleStripTiff)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProgressiveJpeg(benchmark::State& state) {
  const std::string name = Folder() + "/progressive.jpg";
  constexpr uint32_t kWidth = 6000, kHeight = 4000;
  if (!fs::exists(name)) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    std::FILE* file = std::fopen(name.c_str(), "wb");
    jpeg_stdio_dest(&c, file);
    c.image_width = kWidth;
    c.image_height = kHeight;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(kWidth) * 3);
    while (c.next_scanline < kHeight) {
      for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t((i * 3 + c.next_scanline) & 0xFF);
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(file);
  }
  Report(state, name, kWidth, kHeight);
}
BENCHMARK(BM_ProgressiveJpeg)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
