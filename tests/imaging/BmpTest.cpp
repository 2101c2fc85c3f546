// BMP: our writer against our reader, the header and pixel variants other
// programs write, and damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;

namespace {

// Builds BMP files byte by byte from a set of fields, reads them from memory and compares colours,
// depth and size, or the error code for damaged ones. MakeBmp derives the sizes and offsets from
// the fields, so a case states just what is special about it; Fields fills the common ones and
// With changes a copy. Two tables of such cases feed the parameterized tests, while the round trip
// uses the program's own writer on generated pictures.
struct TBmpFields {
  int32_t width = 2, height = 2;
  uint16_t bits = 24;
  uint32_t compression = BI_RGB;
  uint32_t infoSize = 40;
  std::vector<uint32_t> masks;  // after a 40-byte header, or inside a larger one
  std::vector<uint32_t> table;  // 0x00RRGGBB
  // Written as given and not derived from the table, so that a case can claim more colours than
  // the file has.
  uint32_t clrUsed = 0;
  // The bytes as they stand in the file, row padding or run codes included.
  std::vector<uint8_t> pixels;
  int32_t ppm = 0;
};

std::vector<uint8_t> MakeBmp(const TBmpFields& s) {
  // The 12-byte header has 16-bit sizes, no compression field and no colour count, and its table
  // entries take three bytes instead of four.
  const bool core = s.infoSize == 12;
  // Masks add to the offset only when they follow a 40-byte header. In a larger one they are
  // already part of infoSize.
  const size_t masksAfter = s.infoSize == 40 ? s.masks.size() * 4 : 0;
  // With three masks and no table this is 14 + 40 + 12 = 66; for the 12-byte header with 256
  // colours it is 14 + 12 + 768 = 794.
  const uint32_t offBits = uint32_t(14 + s.infoSize + masksAfter + s.table.size() * (core ? 3 : 4));
  TBytes b;
  // 0x4D42 is "BM" with the low byte first. The pixel offset lands at byte 10, which the damaged
  // cases rely on.
  b.U16(0x4D42).U32(uint32_t(offBits + s.pixels.size())).U32(0).U32(offBits);
  if (core) {
    b.U32(12).U16(uint32_t(s.width)).U16(uint32_t(s.height)).U16(1).U16(s.bits);
  } else {
    // The cast keeps the bits of a negative height: -2 becomes 0xFFFFFFFE, which the reader takes
    // as a signed number again.
    b.U32(s.infoSize).U32(uint32_t(s.width)).U32(uint32_t(s.height)).U16(1).U16(s.bits).U32(s.compression);
    b.U32(uint32_t(s.pixels.size())).U32(uint32_t(s.ppm)).U32(uint32_t(s.ppm)).U32(s.clrUsed).U32(0);
    if (s.infoSize > 40) {
      for (size_t i = 0; i < 4; ++i) b.U32(i < s.masks.size() ? s.masks[i] : 0);
      // The 40 bytes before and the four masks make 56, so 124 leaves 68 to fill. An infoSize
      // above 40 must be at least 56, or the unsigned subtraction wraps around.
      b.Fill(s.infoSize - 56, 0);
    } else {
      for (uint32_t m : s.masks) b.U32(m);
    }
  }
  for (uint32_t c : s.table) {
    // Lowest byte first turns 0x00RRGGBB into the file's order of blue, green, red.
    b.U8(c).U8(c >> 8).U8(c >> 16);
    if (!core) b.U8(0);
  }
  return b.Append(s.pixels).Bytes();
}

TReadResult Read(const TBmpFields& fields) { return ReadMemory(MakeBmp(fields), ".bmp"); }

// RGBTRIPLE starts with blue, hence the reversed order.
RGBTRIPLE Rgb(uint8_t r, uint8_t g, uint8_t b) { return {b, g, r}; }

TEST(Bmp, RoundTripKeepsEveryDepthAndTheResolution) {
  // These widths need 1, 2, 3, 1 and 1 bytes of padding after a 24-bit row.
  for (int32_t width : {1, 2, 3, 5, 33}) {
    auto photo = MakePhotoLikePicture(width, 7);
    // The two resolutions differ, so swapped axes would be noticed.
    photo->Info->bmiHeader.biXPelsPerMeter = 11811;
    photo->Info->bmiHeader.biYPelsPerMeter = 3937;
    const TReadResult read = RoundTrip(*photo, ".bmp", ipWriteFlags);
    ASSERT_EQ(read.code, ipOk);
    EXPECT_TRUE(SamePixels(*read.picture, *photo)) << width;
    EXPECT_EQ(read.picture->Header().biXPelsPerMeter, 11811);
    EXPECT_EQ(read.picture->Header().biYPelsPerMeter, 3937);
  }
  for (uint16_t bits : {1, 4, 8}) {
    auto indexed = MakeIndexedPicture(
        13, 5, bits,
        [](uint32_t i) {
          return RGBQUAD{uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 7), 0};
        },
        [bits](int32_t x, int32_t y) { return uint8_t((x * 5 + y * 3) % (1 << bits)); });
    const TReadResult read = RoundTrip(*indexed, ".bmp", ipWriteFlags);
    ASSERT_EQ(read.code, ipOk);
    EXPECT_EQ(read.picture->BitCount(), bits);
    EXPECT_TRUE(SamePixels(*read.picture, *indexed)) << bits;
    // Compares the whole colour table, 4 bytes for each of 2^bits entries: 8, 64 and 1024 bytes.
    EXPECT_EQ(std::memcmp(read.picture->Info->bmiColors, indexed->Info->bmiColors, 4u << bits), 0);
  }
}

struct TVariant {
  const char* name;
  TBmpFields fields;
  // Expected colours of picture pixels (x, y from the top).
  std::vector<std::tuple<int, int, RGBTRIPLE>> pixels;
  // The depth of the picture after reading. Files of 16 and 32 bits become 24, while indexed ones
  // keep their own depth and have to state it.
  uint16_t bits = 24;
};

// Lets a failed test show the name of the case instead of the raw bytes of the struct.
void PrintTo(const TVariant& v, std::ostream* out) { *out << v.name; }

class BmpVariants : public testing::TestWithParam<TVariant> {};

TEST_P(BmpVariants, ReadAsTheyLook) {
  const TVariant& v = GetParam();
  const TReadResult read = Read(v.fields);
  ASSERT_EQ(read.code, ipOk);
  EXPECT_EQ(read.picture->BitCount(), v.bits);
  EXPECT_EQ(read.picture->Width(), v.fields.width);
  // A negative height only tells the row order; the picture's own height is positive.
  EXPECT_EQ(read.picture->Height(), std::abs(v.fields.height));
  for (const auto& [x, y, colour] : v.pixels) {
    const RGBTRIPLE got = ColourAt(*read.picture, x, y);
    EXPECT_EQ(got, colour) << "pixel " << x << "," << y << " is " << int(got.rgbtRed) << " "
                           << int(got.rgbtGreen) << " " << int(got.rgbtBlue);
  }
}

TBmpFields Fields(int32_t w, int32_t h, uint16_t bits, std::vector<uint8_t> pixels) {
  TBmpFields s;
  s.width = w, s.height = h, s.bits = bits, s.pixels = std::move(pixels);
  return s;
}
// The fields come by value, so the caller's set stays as it was and can serve for the next case.
TBmpFields With(TBmpFields s, const std::function<void(TBmpFields&)>& change) {
  change(s);
  return s;
}

// Rows are bottom-up unless the height is negative; every row is padded to 4 bytes.
const TVariant kVariants[] = {
    {"BottomUp24",
     Fields(2, 2, 24, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}),
     {{0, 1, Rgb(3, 2, 1)}, {1, 1, Rgb(6, 5, 4)}, {0, 0, Rgb(9, 8, 7)}}},
    {"TopDown24",
     Fields(2, -2, 24, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}),
     {{0, 0, Rgb(3, 2, 1)}, {1, 1, Rgb(12, 11, 10)}}},
    {"Rgb555", Fields(2, 1, 16, {0x00, 0x7C, 0xE0, 0x03}), {{0, 0, Rgb(255, 0, 0)}, {1, 0, Rgb(0, 255, 0)}}},
    {"Bitfields565",
     With(Fields(2, 1, 16, {0x1F, 0x00, 0x10, 0x84}),
          [](TBmpFields& s) {
            // The second pixel is 0x8410: red 16 of 31, green 32 of 63, blue 16 of 31. Scaled to
            // 255 and rounded to the nearest, that gives 132, 130, 132.
            s.compression = BI_BITFIELDS;
            s.masks = {0xF800, 0x07E0, 0x001F};
          }),
     {{0, 0, Rgb(0, 0, 255)}, {1, 0, Rgb(132, 130, 132)}}},
    {"Plain32", Fields(1, 1, 32, {10, 20, 30, 99}), {{0, 0, Rgb(30, 20, 10)}}},
    {"TenBitChannels",
     With(Fields(1, 1, 32, {0xFF, 0xFF, 0x0F, 0x00}),
          [](TBmpFields& s) {
            s.compression = BI_BITFIELDS;
            s.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};  // red 0, green 0x3FF, blue 0x3FF
          }),
     {{0, 0, Rgb(0, 255, 255)}}},
    {"V5WithAlpha",
     With(Fields(3, 1, 32, {10, 20, 30, 255, 10, 20, 30, 0, 0, 0, 0, 128}),
          [](TBmpFields& s) {
            // Alpha is blended onto white: 255 keeps the colour, 0 gives white, and black at 128
            // gives 255 - 128 = 127.
            s.compression = BI_BITFIELDS;
            s.infoSize = 124;
            s.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
          }),
     {{0, 0, Rgb(30, 20, 10)}, {1, 0, Rgb(255, 255, 255)}, {2, 0, Rgb(127, 127, 127)}}},
    {"V4AlphaMaskButNoAlpha",
     With(Fields(1, 1, 32, {10, 20, 30, 0}),
          [](TBmpFields& s) {
            // The mask announces alpha but the one pixel has 0 in it. Such a picture counts as
            // opaque; otherwise it would come out white, like the second pixel of the case above.
            s.compression = BI_BITFIELDS;
            s.infoSize = 108;
            s.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
          }),
     {{0, 0, Rgb(30, 20, 10)}},
     24},
    {"Os2Core8",
     With(Fields(2, 1, 8, {1, 0, 0, 0}),
          [](TBmpFields& s) {
            s.infoSize = 12;
            // All 256 entries are needed, because this header cannot announce a shorter table.
            s.table.assign(256, 0);
            s.table[1] = 0x112233;
          }),
     {{0, 0, Rgb(0x11, 0x22, 0x33)}, {1, 0, Rgb(0, 0, 0)}},
     8},
    {"ShortTableIndexBeyondIt",
     With(Fields(2, 1, 8, {1, 200, 0, 0}),
          [](TBmpFields& s) {
            // Index 200 has no entry in this table and must read as black.
            s.table = {0xFFFFFF, 0x00FF00};
            s.clrUsed = 2;
          }),
     {{0, 0, Rgb(0, 255, 0)}, {1, 0, Rgb(0, 0, 0)}},
     8},
    {"ColourCountAboveTheDepth",
     With(Fields(1, 1, 1, {0x80, 0, 0, 0}),
          [](TBmpFields& s) {
            s.table = {0x000000, 0xFFFFFF};
            // One bit can address two colours, so the reader must limit the count. The pixel
            // offset still follows from the two entries really there.
            s.clrUsed = 1000000;
          }),
     {{0, 0, Rgb(255, 255, 255)}},
     1},
    // Runs of 3 x index 1, then an absolute run of 3 (padded), end of line;
    // a delta of (1, 1); then a run of 1 x index 2 and the end of the bitmap.
    {"Rle8",
     With(Fields(6, 3, 8, {3, 1, 0, 3, 2, 2, 1, 0, 0, 0, 0, 2, 1, 1, 1, 2, 0, 1}),
          [](TBmpFields& s) {
            // The end of line leads to the start of the middle row, and the delta from there to x
            // 1 of the top row. Pixels jumped over, here the whole middle row, get index 0.
            s.compression = BI_RLE8;
            s.table = {0x000000, 0xFF0000, 0x00FF00};
          }),
     {{0, 2, Rgb(255, 0, 0)},
      {3, 2, Rgb(0, 255, 0)},
      {5, 2, Rgb(255, 0, 0)},
      {0, 1, Rgb(0, 0, 0)},
      {1, 0, Rgb(0, 255, 0)},
      {2, 0, Rgb(0, 0, 0)}},
     8},
    {"Rle4",
     With(Fields(5, 1, 4, {5, 0x12, 0, 1}),
          [](TBmpFields& s) {
            // A 4-bit run alternates between the two halves of its byte: five pixels of 0x12 are
            // 1, 2, 1, 2, 1.
            s.compression = BI_RLE4;
            s.table = {0x000000, 0xFF0000, 0x0000FF};
          }),
     {{0, 0, Rgb(255, 0, 0)}, {1, 0, Rgb(0, 0, 255)}, {4, 0, Rgb(255, 0, 0)}},
     4},
    {"Rle4Absolute",
     With(Fields(3, 1, 4, {0, 3, 0x21, 0x20, 0, 1}),
          [](TBmpFields& s) {
            // Three literal pixels take two bytes, 2, 1, 2 and an unused half. Two is already
            // even, so no padding byte follows.
            s.compression = BI_RLE4;
            s.table = {0x000000, 0xFF0000, 0x0000FF};
          }),
     {{0, 0, Rgb(0, 0, 255)}, {1, 0, Rgb(255, 0, 0)}, {2, 0, Rgb(0, 0, 255)}},
     4},
};

INSTANTIATE_TEST_SUITE_P(Table, BmpVariants, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<TVariant>& info) { return info.param.name; });

std::vector<TBadCase> BadCases() {
  // A valid picture: two rows of 6 bytes, padded to 8, make the 16. Cases made from it differ just
  // in what their name says.
  const TBmpFields good = Fields(2, 2, 24, std::vector<uint8_t>(16, 0));
  auto rle8 = [](std::vector<uint8_t> data, int32_t w = 4, int32_t h = 2) {
    TBmpFields s = Fields(w, h, 8, std::move(data));
    s.compression = BI_RLE8;
    s.table = {0, 0xFFFFFF};
    return MakeBmp(s);
  };
  auto masks = [](std::vector<uint32_t> m, uint16_t bits = 32) {
    TBmpFields s = Fields(1, 1, bits, {0, 0, 0, 0});
    s.compression = BI_BITFIELDS;
    s.masks = std::move(m);
    return MakeBmp(s);
  };
  std::vector<uint8_t> truncated = MakeBmp(good);
  // The file shrinks from 70 to 65 bytes while its header still claims all 16 pixel bytes.
  truncated.resize(truncated.size() - 5);
  std::vector<uint8_t> headerCut = MakeBmp(good);
  // Ends inside the info header, which runs from byte 14 to 54.
  headerCut.resize(30);
  std::vector<uint8_t> pastEnd = MakeBmp(good);
  // Sets the low half of the pixel offset, giving 65535 in a file of 70 bytes.
  pastEnd[10] = 0xFF, pastEnd[11] = 0xFF;
  TBmpFields cutTable = Fields(1, 1, 8, {});
  // Ten entries are present where 256 are claimed, so the file ends after 40 of the table's 1024
  // bytes.
  cutTable.table.assign(10, 0);
  cutTable.clrUsed = 256;
  // Contradictory fields give ipBadFormat, known forms that are not read ipUnsupported, and data
  // that stops too soon ipEndOfFile. The too large picture would need 65000 x 4 x 65000 bytes,
  // about 16.9 billion. The run-length cases use 4 x 2 pixels, so a run of 5 or a delta of two
  // rows already leaves the picture.
  return {
      {"NegativeWidth", MakeBmp(With(good, [](TBmpFields& s) { s.width = -2; })), ipBadFormat},
      {"ZeroHeight", MakeBmp(With(good, [](TBmpFields& s) { s.height = 0; })), ipBadFormat},
      {"StrideTimesHeightOver32Bits",
       MakeBmp(With(good, [](TBmpFields& s) { s.width = s.height = 65000, s.bits = 32; })), ipTooLarge},
      {"BitCount3", MakeBmp(With(good, [](TBmpFields& s) { s.bits = 3; })), ipBadFormat},
      {"BitCount64", MakeBmp(With(good, [](TBmpFields& s) { s.bits = 64; })), ipUnsupported},
      {"HeaderSize99", MakeBmp(With(good, [](TBmpFields& s) { s.infoSize = 99; })), ipBadFormat},
      {"CompressionUnknown", MakeBmp(With(good, [](TBmpFields& s) { s.compression = 7; })), ipBadFormat},
      {"CompressionJpeg", MakeBmp(With(good, [](TBmpFields& s) { s.compression = 4; })), ipUnsupported},
      {"Rle8On24Bits", MakeBmp(With(good, [](TBmpFields& s) { s.compression = BI_RLE8; })), ipBadFormat},
      {"RleTopDown",
       MakeBmp(With(good, [](TBmpFields& s) { s.compression = BI_RLE8, s.bits = 8, s.height = -2; })),
       ipBadFormat},
      {"Rle8RunPastTheRow", rle8({5, 1, 0, 1}), ipBadFormat},
      {"Rle8AbsolutePastTheRow", rle8({0, 5, 1, 1, 1, 1, 1, 0, 0, 1}), ipBadFormat},
      {"Rle8DeltaPastTheRow", rle8({0, 2, 5, 0, 0, 1}), ipBadFormat},
      {"Rle8DeltaPastThePicture", rle8({0, 2, 0, 2, 0, 1}), ipBadFormat},
      {"Rle8PixelsAfterTheLastRow", rle8({0, 0, 0, 0, 1, 1, 0, 1}), ipBadFormat},
      {"Rle8EndsEarly", rle8({2, 1, 0, 0}), ipEndOfFile},
      {"Rle4RunPastTheRow",
       MakeBmp(With(Fields(3, 1, 4, {4, 0x11, 0, 1}),
                    [](TBmpFields& s) {
                      // A run of four pixels in a row of three.
                      s.compression = BI_RLE4;
                      s.table = {0, 0xFFFFFF};
                    })),
       ipBadFormat},
      {"MaskZero", masks({0xFF0000, 0, 0xFF}), ipBadFormat},
      {"MaskAllOnes", masks({0xFFFFFFFF, 0xFF00, 0xFF}), ipBadFormat},
      {"MaskNotContiguous", masks({0xF0F000, 0x0F00, 0xFF}), ipBadFormat},
      {"MaskBeyond16Bits", masks({0x7C0000, 0x03E0, 0x001F}, 16), ipBadFormat},
      {"PixelsShorterThanClaimed", truncated, ipEndOfFile},
      {"HeaderCut", headerCut, ipEndOfFile},
      {"PixelOffsetPastTheEnd", pastEnd, ipEndOfFile},
      {"TableCut", MakeBmp(cutTable), ipEndOfFile},
  };
}

class BmpBadInput : public testing::TestWithParam<TBadCase> {};

TEST_P(BmpBadInput, GivesItsCode) { ExpectReadCode(GetParam().bytes, ".bmp", GetParam().code); }

// In both tables the case name becomes part of the test name, so it must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, BmpBadInput, testing::ValuesIn(BadCases()),
                         [](const testing::TestParamInfo<TBadCase>& info) { return info.param.name; });

}  // namespace
