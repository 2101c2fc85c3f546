// Cross-checks with other decoders and encoders: ImageMagick and Pillow read
// the files we write with the same pixels (JPEG within its loss) and the
// same resolution, and we read the files they write the same way. Each test
// is skipped when its tool is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/WorkerPool.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;

namespace {

// An odd size on purpose: a 24-bit row holds 37 x 3 = 111 bytes, which is no multiple of 4, so a
// codec that loses track of the DIB row padding shifts the picture and the comparison shows it.
constexpr int32_t kWidth = 37, kHeight = 23;
// Pixels per metre: 300 / 0.0254 = 11811.02, stored as a whole number. Read back as dpi this gives
// 299.9994, so the tests round or allow a small tolerance.
constexpr int32_t k300Dpi = 11811;

// The picture that both directions compare against. Both axes get the same resolution, so a single
// expected value serves for x and y.
std::unique_ptr<TDIBImage> Photo() {
  auto photo = MakePhotoLikePicture(kWidth, kHeight, 3);
  photo->Info->bmiHeader.biXPelsPerMeter = k300Dpi;
  photo->Info->bmiHeader.biYPelsPerMeter = k300Dpi;
  return photo;
}

// A binary PPM of the picture, and a picture from one.
void WritePpm(const TDIBImage& picture, const std::string& path) {
  // Binary mode and the single newline after 255 matter: in a P6 file the pixel bytes begin right
  // behind that one white space.
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << picture.Width() << " " << picture.Height() << "\n255\n";
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x) {
      const RGBTRIPLE c = ColourAt(picture, x, y);
      // RGBTRIPLE keeps blue first, while PPM wants red, green, blue, so the channels are put out
      // by name and not copied as a block.
      out.put(char(c.rgbtRed)).put(char(c.rgbtGreen)).put(char(c.rgbtBlue));
    }
}

// Takes the pixels from the end of the file, so a raw dump and a PPM are read alike. A file that
// is missing or too short gives a null pointer, which the callers assert on before they compare.
std::unique_ptr<TDIBImage> ReadRgb(const std::string& path, int32_t width, int32_t height) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  // The cast comes first so that the whole product is worked out in size_t. For the small picture
  // it is 37 x 23 x 3 = 2553 bytes.
  if (bytes.size() < size_t(width) * height * 3) return nullptr;
  const uint8_t* p = bytes.data() + bytes.size() - size_t(width) * height * 3;  // behind any header
  return MakePicture(width, height, [&](int32_t x, int32_t y) {
    const uint8_t* q = p + (size_t(y) * width + x) * 3;
    // The file has red at q[0]; the braces fill RGBTRIPLE in its member order blue, green, red,
    // hence the reversed indices.
    return RGBTRIPLE{q[2], q[1], q[0]};
  });
}

// Collects what the command prints on its standard output, newlines included. The exit status is
// dropped, and a pipe that cannot be opened gives an empty text.
std::string Output(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    // Longer lines arrive in pieces of at most 255 characters and are joined again by the append.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  return text;
}

// One way of saving: the extension picks the codec, flags is the complete word handed to
// WriteFile, and lossy picks the comparison in ExpectClose.
struct TFormat {
  const char* extension;
  uint32_t flags;
  bool lossy;
};
// PNG and TIFF appear twice with different flags, so the tests add a running number to the file
// names. The JPEG quality counts in tens: 9 stands for 90 %.
const TFormat kOurs[] = {{".bmp", ipWriteFlags, false},
                         {".pcx", ipWriteFlags, false},
                         {".png", ipWriteFlags + ipPngInterlaced, false},
                         {".png", ipWriteFlags, false},
                         {".tif", ipWriteFlags + ipTiffUncompressed, false},
                         {".tif", ipWriteFlags + ipTiffPackBits, false},
                         {".jpg", ipWriteFlags + (9u << ipJpegQualityShift), true}};

// Lossless formats must match in every channel of every pixel; MaxDifference also reports a
// difference in size. For JPEG, 30 dB allows a mean square error of about 65, or some 8 levels of
// 255. Psnr walks the size of `got`, so `want` must be at least as large.
void ExpectClose(const TDIBImage& got, const TDIBImage& want, bool lossy, const std::string& what) {
  if (lossy)
    EXPECT_GT(Psnr(got, want), 30.0) << what;
  else
    EXPECT_EQ(MaxDifference(got, want), 0) << what;
}

TEST(CrossTool, ImageMagickReadsWhatWeWrite) {
  const std::string convert = ImageMagick();
  if (convert.empty()) GTEST_SKIP() << "ImageMagick not installed";
  TTempDir dir;
  auto photo = Photo();
  int n = 0;
  for (const TFormat& format : kOurs) {
    const std::string name = dir.File("ours" + std::to_string(n++) + format.extension);
    ASSERT_EQ(WriteFile(*photo, name, format.flags), ipOk);
    const std::string rgb = dir.File("back.rgb");
    // With -depth 8 the raw output has one byte per channel, the layout ReadRgb counts on. Run
    // needs its namespace here, because a TEST body is a member of a class derived from
    // testing::Test, whose own Run would be found first.
    ASSERT_EQ(imaging_test::Run(convert + " '" + name + "' -depth 8 rgb:'" + rgb + "'"), 0) << name;
    auto back = ReadRgb(rgb, kWidth, kHeight);
    ASSERT_NE(back, nullptr) << name;
    ExpectClose(*back, *photo, format.lossy, name);
    // ImageMagick shows the resolution in its own units; 300 dpi either way.
    const std::string density =
        Output(convert + " '" + name + "' -units PixelsPerInch -format '%x %y' info:");
    double x = 0, y = 0;
    // Output that cannot be parsed leaves zeros, which miss 300 and fail below with the text that
    // was printed.
    std::istringstream(density) >> x >> y;
    EXPECT_NEAR(x, 300, 0.6) << name << ": " << density;
    EXPECT_NEAR(y, 300, 0.6) << name << ": " << density;
  }
}

TEST(CrossTool, WeReadWhatImageMagickWrites) {
  const std::string convert = ImageMagick();
  if (convert.empty()) GTEST_SKIP() << "ImageMagick not installed";
  TTempDir dir;
  auto photo = Photo();
  const std::string source = dir.File("source.ppm");
  WritePpm(*photo, source);
  // The %s takes the path without extension, and a prefix before the colon picks ImageMagick's own
  // format variant. BMP3 asks for the older header, PNG48 and -depth 16 for 16 bits per channel.
  // The source has 8 bits, so a value such as 0x12 becomes 0x1212 and must come back as exactly
  // 0x12.
  const std::pair<const char*, const char*> variants[] = {{"BMP3:%s.bmp", ""},
                                                          {"BMP:%s.bmp", ""},
                                                          {"%s.pcx", ""},
                                                          {"%s.png", "-interlace PNG"},
                                                          {"PNG48:%s.png", ""},
                                                          {"%s.tif", "-compress LZW"},
                                                          {"%s.tif", "-compress Zip"},
                                                          {"%s.tif", "-compress None -depth 16"},
                                                          {"%s.tif", "-compress RLE"},
                                                          {"%s.jpg", "-quality 95"},
                                                          {"%s.jpg", "-quality 95 -interlace Plane"}};
  int n = 0;
  for (const auto& [pattern, options] : variants) {
    // The number keeps the variants that share an extension in separate files.
    const std::string base = dir.File("theirs" + std::to_string(n++));
    char target[512];
    std::snprintf(target, sizeof target, pattern, base.c_str());
    // The PPM source carries no resolution, so -density and -units supply the 300 dpi that is
    // checked after reading.
    ASSERT_EQ(imaging_test::Run(convert + " '" + source + "' -density 300 -units PixelsPerInch " + options +
                                " '" + target + "'"),
              0);
    // ImageMagick takes the prefix off the name it writes, so the same must be done before
    // reading. This relies on a temporary path without a colon, since a target without prefix
    // would otherwise be cut there.
    const std::string name = std::strchr(target, ':') ? std::strchr(target, ':') + 1 : target;
    const TReadResult read = ReadFile(name);
    ASSERT_EQ(read.code, ipOk) << target << " " << options;
    const bool lossy = std::string(name).ends_with(".jpg");
    ExpectClose(*read.picture, *photo, lossy, std::string(target) + " " + options);
    // One unit of tolerance covers formats that keep the resolution in another unit and are
    // converted back to pixels per metre.
    EXPECT_NEAR(read.picture->Header().biXPelsPerMeter, k300Dpi, 1) << target;
  }
}

TEST(CrossTool, PillowReadsWhatWeWrite) {
  const std::string python = PythonWithPil();
  if (python.empty()) GTEST_SKIP() << "Pillow not installed";
  TTempDir dir;
  auto photo = Photo();
  int n = 0;
  for (const TFormat& format : kOurs) {
    const std::string name = dir.File("ours" + std::to_string(n++) + format.extension);
    ASSERT_EQ(WriteFile(*photo, name, format.flags), ipOk);
    const std::string rgb = dir.File("back.rgb");
    // The script stands between double quotes in the shell command, so its Python strings use
    // single quotes. The paths travel as arguments and need no quoting inside the script.
    const std::string script =
        "import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
        "open(sys.argv[2], 'wb').write(im.convert('RGB').tobytes()); "
        "print(*[round(float(v)) for v in im.info.get('dpi', (0, 0))])";
    const std::string dpi = Output(python + " -c \"" + script + "\" '" + name + "' '" + rgb + "'");
    auto back = ReadRgb(rgb, kWidth, kHeight);
    ASSERT_NE(back, nullptr) << name;
    ExpectClose(*back, *photo, format.lossy, name);
    // Pillow gives no resolution for PCX files.
    if (std::string(format.extension) != ".pcx") {
      // The script rounds, so 299.9994 prints as 300; a file without resolution would print "0 0".
      // The newline comes from print.
      EXPECT_EQ(dpi, "300 300\n") << name;
    }
  }
}

TEST(CrossTool, WeReadWhatPillowWrites) {
  const std::string python = PythonWithPil();
  if (python.empty()) GTEST_SKIP() << "Pillow not installed";
  TTempDir dir;
  auto photo = Photo();
  const std::string source = dir.File("source.ppm");
  WritePpm(*photo, source);
  // Runs in step with `files` below: entry i there is the suffix that save i writes. A new save
  // needs its suffix at the same place.
  const char* saves[] = {"im.save(base + '.bmp', dpi=(300, 300))",
                         "im.save(base + '.pcx')",
                         "im.save(base + '.png', dpi=(300, 300))",
                         "im.quantize(64).save(base + 'p.png', dpi=(300, 300))",
                         "im.save(base + '.tif', dpi=(300, 300), compression='tiff_lzw')",
                         "im.save(base + 'a.tif', dpi=(300, 300), compression='tiff_adobe_deflate')",
                         "im.save(base + 'r.tif', dpi=(300, 300), compression='packbits')",
                         "im.save(base + '.jpg', dpi=(300, 300), quality=95)",
                         "im.save(base + 'p.jpg', dpi=(300, 300), quality=95, progressive=True)"};
  const char* files[] = {".bmp", ".pcx", ".png", "p.png", ".tif", "a.tif", "r.tif", ".jpg", "p.jpg"};
  for (size_t i = 0; i < std::size(saves); ++i) {
    // The base is the same for each save; the letter before the extension keeps the variants
    // apart.
    const std::string base = dir.File("pil");
    const std::string script =
        std::string("import sys; from PIL import Image; im = Image.open(sys.argv[1]); base = sys.argv[2]; ") +
        saves[i];
    ASSERT_EQ(imaging_test::Run(python + " -c \"" + script + "\" '" + source + "' '" + base + "'"), 0)
        << saves[i];
    const TReadResult read = ReadFile(base + files[i]);
    ASSERT_EQ(read.code, ipOk) << files[i];
    const std::string what = files[i];
    // Reducing to 64 colours changes the pixels, so there is no exact picture to compare with. The
    // 64 entries need more than 4 bits, so the depth must be 8.
    if (what == "p.png") {
      // Quantised by Pillow: a palette picture, as palette PNGs are read.
      EXPECT_EQ(read.picture->BitCount(), 8u);
      continue;
    }
    ExpectClose(*read.picture, *photo, what.ends_with(".jpg"), what);
    // The PCX save above passes no dpi, so there is no resolution to expect.
    if (what != ".pcx") {
      EXPECT_NEAR(read.picture->Header().biXPelsPerMeter, k300Dpi, 1) << what;
    }
  }
}

// A picture large enough that its image data are deflated in bands on
// several threads (one IDAT chunk per band, one zlib stream).
TEST(CrossTool, ImageMagickAndPillowReadABandedPng) {
  const std::string convert = ImageMagick(), python = PythonWithPil();
  if (convert.empty() || python.empty()) GTEST_SKIP() << "ImageMagick or Pillow not installed";
  TTempDir dir;
  // 1100 x 1000 pixels of 3 bytes are 3.3 million bytes of image data before deflating.
  const int32_t width = 1100, height = 1000;
  auto photo = MakePhotoLikePicture(width, height, 8);
  // The thread count is set by hand so that the save does not depend on the machine's number of
  // cores. The tools run later in processes of their own.
  SetEngineThreads(4);
  const std::string name = dir.File("banded.png");
  ASSERT_EQ(WriteFile(*photo, name, ipWriteFlags), ipOk);
  SetEngineThreads(0);
  const std::string magick = dir.File("magick.rgb"), pillow = dir.File("pillow.rgb");
  ASSERT_EQ(imaging_test::Run(convert + " '" + name + "' -depth 8 rgb:'" + magick + "'"), 0);
  ASSERT_EQ(imaging_test::Run(
                python +
                " -c \"import sys; from PIL import Image; "
                "open(sys.argv[2], 'wb').write(Image.open(sys.argv[1]).convert('RGB').tobytes())\" '" +
                name + "' '" + pillow + "'"),
            0);
  // PNG loses nothing, so both decoders must give back the exact pixels. Two independent readers
  // make it unlikely that a badly joined stream passes because one of them is lenient.
  for (const std::string& rgb : {magick, pillow}) {
    auto back = ReadRgb(rgb, width, height);
    ASSERT_NE(back, nullptr) << rgb;
    EXPECT_EQ(MaxDifference(*back, *photo), 0) << rgb;
  }
}

}  // namespace
