// JPEG: quality and round trips of our writer; baseline, progressive, gray
// and CMYK files written by libjpeg here; files that end early, scan floods
// and sizes nobody can hold.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstring>

#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;

namespace {

// What EncodeJpeg is to write. `pixel` has no default and must be set, as calling an empty
// std::function throws. It fills one pixel's samples, as many as `input` has components.
struct TJpegFields {
  uint32_t width = 16, height = 16;
  J_COLOR_SPACE input = JCS_RGB;  // what the rows hold
  J_COLOR_SPACE stored = JCS_YCbCr;
  bool progressive = false;
  // The units are those of the JFIF header: 0 for none, 1 for dots per inch, 2 for dots per
  // centimetre.
  uint8_t densityUnit = 0;
  uint16_t density = 1;
  std::function<void(uint32_t x, uint32_t y, uint8_t* samples)> pixel;
};

std::vector<uint8_t> EncodeJpeg(const TJpegFields& s) {
  jpeg_compress_struct c{};
  jpeg_error_mgr errors;
  // The error manager has to be in place before the compressor is created, because creating it can
  // already report errors. The standard one ends the process on a fatal error.
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates one itself and replaces it as the file grows. Pointer and
  // size are final only after jpeg_finish_compress, and the caller frees the buffer.
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = s.width, c.image_height = s.height;
  c.in_color_space = s.input;
  c.input_components = s.input == JCS_GRAYSCALE ? 1 : s.input == JCS_CMYK ? 4 : 3;
  // The defaults depend on the input colour space set above, and overwrite the stored colour
  // space, tables and density. All of those are therefore set afterwards, and the progressive
  // script last of the coding choices, since it depends on the stored components.
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, s.stored);
  jpeg_set_quality(&c, 95, TRUE);
  if (s.progressive) jpeg_simple_progression(&c);
  c.density_unit = s.densityUnit, c.X_density = c.Y_density = s.density;
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(s.width) * c.input_components);
  for (uint32_t y = 0; y < s.height; ++y) {
    for (uint32_t x = 0; x < s.width; ++x) s.pixel(x, y, row.data() + size_t(x) * c.input_components);
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&c, &p, 1);
  }
  jpeg_finish_compress(&c);
  // Copied out before the buffer is freed; destroying the compressor does not free it.
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&c);
  free(buffer);
  return out;
}

TEST(Jpeg, QualityGoesFromTenToNinetyPercent) {
  auto photo = MakePhotoLikePicture(64, 48);
  double previous = 0;
  size_t previousSize = 0;
  // Each step must give both a better picture and a larger file than the one before, so two steps
  // that map to the same quality would fail.
  for (uint32_t q = 1; q <= 9; ++q) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(WriteMemory(*photo, ".jpg", ipWriteFlags + (q << ipJpegQualityShift), bytes), ipOk);
    const TReadResult read = ReadMemory(bytes, ".jpg");
    ASSERT_EQ(read.code, ipOk);
    ASSERT_EQ(read.picture->BitCount(), 24u);
    const double psnr = Psnr(*read.picture, *photo);
    EXPECT_GT(psnr, previous) << q;
    EXPECT_GT(bytes.size(), previousSize) << q;
    previous = psnr, previousSize = bytes.size();
  }
  EXPECT_GT(previous, 32.0);  // 90 %
}

TEST(Jpeg, ResolutionAndGrayAndPalettePicturesRoundTrip) {
  auto photo = MakePhotoLikePicture(20, 10);
  // The two axes differ, so mixing them up would show. The file holds whole dots per inch: 2835 x
  // 0.0254 is 72.009, stored as 72, and 72 / 0.0254 = 2834.6 is 2835 again only if rounded.
  photo->Info->bmiHeader.biXPelsPerMeter = 11811;
  photo->Info->bmiHeader.biYPelsPerMeter = 2835;
  const TReadResult read = RoundTrip(*photo, ".jpg", ipWriteFlags + (9u << ipJpegQualityShift));
  ASSERT_EQ(read.code, ipOk);
  EXPECT_EQ(read.picture->Header().biXPelsPerMeter, 11811);  // 300 dpi
  EXPECT_EQ(read.picture->Header().biYPelsPerMeter, 2835);   // 72 dpi

  auto gray = MakeIndexedPicture(
      16, 16, 8,
      [](uint32_t i) {
        return RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
      },
      [](int32_t x, int32_t y) { return uint8_t(100 + x + y); });
  const TReadResult grayRead = RoundTrip(*gray, ".jpg", ipWriteFlags + (9u << ipJpegQualityShift));
  ASSERT_EQ(grayRead.code, ipOk);
  // A gray palette must come back as 8 bits a pixel, not widened to colour. The indices run from
  // 100 to 130, so the gradient is smooth and loses little.
  EXPECT_EQ(grayRead.picture->BitCount(), 8u);
  EXPECT_LE(MaxDifference(*grayRead.picture, *gray), 3);

  // Every pixel has index 5, that is red 80, green 80, blue 200. A flat colour loses nothing to
  // coarser chroma sampling, which leaves only rounding for the tolerance of 3.
  auto palette = MakeIndexedPicture(
      16, 16, 4,
      [](uint32_t i) {
        return RGBQUAD{uint8_t(i * 16), 80, 200, 0};
      },
      [](int32_t, int32_t) { return 5; });
  const TReadResult colour = RoundTrip(*palette, ".jpg", ipWriteFlags + (9u << ipJpegQualityShift));
  ASSERT_EQ(colour.code, ipOk);
  EXPECT_EQ(colour.picture->BitCount(), 24u);
  EXPECT_LE(MaxDifference(*colour.picture, *palette), 3);
}

struct TVariant {
  const char* name;
  TJpegFields fields;
  // RGBTRIPLE lists blue first, so samples of {200, 100, 50} in RGB order appear in the table as
  // {50, 100, 200}.
  RGBTRIPLE centre;  // expected colour in the middle, within 3
  uint16_t bits;
  int32_t pixelsPerMetre;
};
// GoogleTest finds this by its name and argument types, and prints the variant's name in messages
// instead of its raw bytes.
void PrintTo(const TVariant& v, std::ostream* out) { *out << v.name; }

TJpegFields Flat(J_COLOR_SPACE input, J_COLOR_SPACE stored, std::vector<uint8_t> samples,
                 bool progressive = false) {
  TJpegFields s;
  s.input = input, s.stored = stored, s.progressive = progressive;
  // The samples are captured by value, as the function outlives the argument. Their number must
  // match the components of `input`, because all of them are copied into each pixel.
  s.pixel = [samples](uint32_t, uint32_t, uint8_t* p) { std::memcpy(p, samples.data(), samples.size()); };
  return s;
}
// Takes and returns the fields by value, so that it can wrap a call of Flat inside the table.
TJpegFields Dense(TJpegFields s, uint8_t unit, uint16_t density) {
  s.densityUnit = unit, s.density = density;
  return s;
}

// libjpeg writes an Adobe marker with CMYK, and the values as given: stored
// the Adobe way, 255 minus each ink.
const TVariant kVariants[] = {
    {"Baseline", Dense(Flat(JCS_RGB, JCS_YCbCr, {200, 100, 50}), 1, 300), {50, 100, 200}, 24, 11811},
    {"Progressive", Dense(Flat(JCS_RGB, JCS_YCbCr, {10, 250, 128}, true), 2, 100), {128, 250, 10}, 24, 10000},
    {"StoredAsRgb", Flat(JCS_RGB, JCS_RGB, {30, 60, 90}), {90, 60, 30}, 24, 0},
    {"Gray", Flat(JCS_GRAYSCALE, JCS_GRAYSCALE, {77}), {77, 77, 77}, 8, 0},
    {"GrayProgressive", Flat(JCS_GRAYSCALE, JCS_GRAYSCALE, {177}, true), {177, 177, 177}, 8, 0},
    {"AdobeCmyk", Flat(JCS_CMYK, JCS_CMYK, {200, 100, 50, 255}), {50, 100, 200}, 24, 0},
    {"AdobeCmykWithBlack", Flat(JCS_CMYK, JCS_CMYK, {255, 255, 255, 128}), {128, 128, 128}, 24, 0},
    {"AdobeYcck", Flat(JCS_CMYK, JCS_YCCK, {200, 100, 50, 255}), {50, 100, 200}, 24, 0},
};

// Holds no state; it only lets the one test body run for each row of the table.
class JpegVariants : public testing::TestWithParam<TVariant> {};

TEST_P(JpegVariants, ReadAsTheyLook) {
  const TVariant& v = GetParam();
  const TReadResult read = ReadMemory(EncodeJpeg(v.fields), ".jpg");
  ASSERT_EQ(read.code, ipOk);
  EXPECT_EQ(read.picture->BitCount(), v.bits);
  // The pictures are flat, so any pixel would do. For AdobeCmyk a black sample of 255 means no
  // black ink, and red is 200 x 255 / 255 = 200; for AdobeCmykWithBlack each channel is 255 x 128
  // / 255 = 128.
  const RGBTRIPLE got = ColourAt(*read.picture, 8, 8);
  EXPECT_NEAR(got.rgbtRed, v.centre.rgbtRed, 3);
  EXPECT_NEAR(got.rgbtGreen, v.centre.rgbtGreen, 3);
  EXPECT_NEAR(got.rgbtBlue, v.centre.rgbtBlue, 3);
  // 300 dots per inch are 11811 a metre, and 100 per centimetre are 10000. A file without a unit
  // has to give 0, not a guess.
  EXPECT_EQ(read.picture->Header().biXPelsPerMeter, v.pixelsPerMetre);
}

INSTANTIATE_TEST_SUITE_P(Table, JpegVariants, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<TVariant>& info) { return info.param.name; });

// The offset of the first marker `code` after the start of the file.
size_t FindMarker(const std::vector<uint8_t>& b, uint8_t code, size_t from = 2) {
  // Returns the offset of the 0xFF byte, or npos. The callers below use the offset without testing
  // it, so they may only ask for markers their file is sure to have.
  for (size_t i = from; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == code) return i;
  return std::string::npos;
}

TEST(JpegBadInput, GiveTheirCodes) {
  TJpegFields photo;
  photo.width = 64, photo.height = 64;
  // Busy pixels compress badly, which makes the scan long enough for the cuts at two thirds to
  // fall inside it.
  photo.pixel = [](uint32_t x, uint32_t y, uint8_t* p) {
    p[0] = uint8_t(x * y), p[1] = uint8_t(x ^ y), p[2] = uint8_t(x + y * 7);
  };
  const std::vector<uint8_t> baseline = EncodeJpeg(photo);
  photo.progressive = true;
  const std::vector<uint8_t> progressive = EncodeJpeg(photo);

  std::vector<uint8_t> cut = baseline;
  cut.resize(baseline.size() * 2 / 3);
  std::vector<uint8_t> cutProgressive = progressive;
  cutProgressive.resize(progressive.size() * 2 / 3);
  // Without only the end marker every pixel is there: that is no fault.
  std::vector<uint8_t> noEnd = baseline;
  noEnd.resize(baseline.size() - 2);

  auto withSize = [&](uint16_t width, uint16_t height) {
    std::vector<uint8_t> b = baseline;
    // In the frame header the height stands 5 bytes after the marker's start and the width 7, both
    // high byte first. This works on the baseline file only, as a progressive one has the marker
    // 0xC2.
    const size_t sof = FindMarker(b, 0xC0);
    b[sof + 5] = uint8_t(height >> 8), b[sof + 6] = uint8_t(height);
    b[sof + 7] = uint8_t(width >> 8), b[sof + 8] = uint8_t(width);
    return b;
  };
  // The first scan of the progressive file (its DC coefficients), repeated
  // until there are 1500: each decodes as the first did.
  std::vector<uint8_t> flood = progressive;
  {
    const size_t first = FindMarker(flood, 0xDA), second = FindMarker(flood, 0xDA, first + 2);
    // Huffman tables may stand between two scans. The copy ends at whichever comes first, the
    // table or the next scan, so that it holds one scan and nothing else.
    const size_t next =
        FindMarker(flood, 0xC4, first + 2) < second ? FindMarker(flood, 0xC4, first + 2) : second;
    const std::vector<uint8_t> scan(flood.begin() + long(first), flood.begin() + long(next));
    // Takes off the end marker, so that the copies land inside the picture, and the marker is put
    // back after them.
    flood.resize(flood.size() - 2);
    for (int i = 0; i < 1500; ++i) flood.insert(flood.end(), scan.begin(), scan.end());
    flood.push_back(0xFF), flood.push_back(0xD9);
  }
  std::vector<uint8_t> garbage = baseline;
  // Keeps the start marker and the 0xFF after it, so the file is still recognized by its first
  // three bytes but has nothing usable behind them.
  for (size_t i = 3; i < garbage.size(); ++i) garbage[i] = 0x11;
  // Cut off inside the scan, and the end marker put after what is left.
  auto cutWithEnd = [](std::vector<uint8_t> b) {
    b.resize(b.size() * 2 / 3);
    b.push_back(0xFF), b.push_back(0xD9);
    return b;
  };
  // Bytes in the middle of the scan overwritten: a run of one bits (0xFF
  // with its stuffed zero) is no Huffman code.
  std::vector<uint8_t> overwritten = baseline;
  {
    const size_t middle = (FindMarker(overwritten, 0xDA) + overwritten.size()) / 2;
    // Four pairs give 32 one bits. Even if the run begins within the extra bits of a value, more
    // than the 16 bits of the longest code remain.
    for (size_t i = 0; i < 8; i += 2) overwritten[middle + i] = 0xFF, overwritten[middle + i + 1] = 0x00;
  }
  // A restart marker where the file has no restart intervals.
  std::vector<uint8_t> marker = baseline;
  marker[(FindMarker(marker, 0xDA) + marker.size()) / 2] = 0xFF;
  // The search is repeated after the first write but finds the same place: that write lies behind
  // the scan header and leaves the size alone.
  marker[(FindMarker(marker, 0xDA) + marker.size()) / 2 + 1] = 0xD3;

  const std::pair<const char*, std::pair<std::vector<uint8_t>, int32_t>> cases[] = {
      {"EndsEarly", {cut, ipEndOfFile}},
      {"ProgressiveEndsEarly", {cutProgressive, ipEndOfFile}},
      {"ThousandsOfScans", {flood, ipBadFormat}},
      {"BeyondTheLibrarysLimit", {withSize(65535, 65535), ipTooLarge}},
      {"TooManyPixels", {withSize(40000, 40000), ipTooLarge}},
      {"ZeroWidth", {withSize(0, 64), ipBadFormat}},
      {"GarbageAfterTheStart", {garbage, ipBadFormat}},
      {"CutAndEndMarker", {cutWithEnd(baseline), ipEndOfFile}},
      {"ProgressiveCutAndEndMarker", {cutWithEnd(progressive), ipEndOfFile}},
      {"BytesOverwrittenInTheScan", {overwritten, ipEndOfFile}},
      {"MarkerInsideTheScan", {marker, ipEndOfFile}},
  };
  // 65535 is above libjpeg's own limit for a side. 40000 x 40000 is below it, so those 1.6
  // thousand million pixels have to be refused by the reader's limit on the picture as a whole.
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    ExpectReadCode(c.first, ".jpg", c.second);
  }
  EXPECT_EQ(ReadMemory(noEnd, ".jpg").code, ipOk);
  // Bytes after the whole picture, before the end marker, harm nothing.
  std::vector<uint8_t> padded = baseline;
  padded.insert(padded.end() - 2, {0x00, 0x11, 0x22});
  EXPECT_EQ(ReadMemory(padded, ".jpg").code, ipOk);
  // Cut anywhere before the end marker, with or without an end marker put
  // after the cut, no file gives a picture.
  for (const std::vector<uint8_t>* file : {&baseline, &progressive})
    for (size_t size = 0; size + 2 < file->size(); size += 5) {
      std::vector<uint8_t> part(file->begin(), file->begin() + long(size));
      // Any error code will do, since it depends on where the cut falls: in the headers or in the
      // scan.
      ASSERT_NE(ReadMemory(part, ".jpg").code, ipOk) << size << " of " << file->size();
      part.push_back(0xFF), part.push_back(0xD9);
      ASSERT_NE(ReadMemory(part, ".jpg").code, ipOk)
          << size << " of " << file->size() << " and an end marker";
    }
}

}  // namespace
