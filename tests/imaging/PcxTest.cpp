// PCX: our writer against our reader, the plane layouts other programs
// write, and damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/PcxFormat.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;

namespace {

// Builds PCX files from a handful of header fields and raw encoded bytes, then checks what the
// reader makes of them. MakePcx lays out header, lines and trailer; one table of such files is
// compared pixel by pixel, a second by the code the read returns. The round trips instead send
// whole pictures through the library's own writer. The tables are set up before main in the order
// they stand here, so kEga has to come before kVariants, whose entries copy it.
struct TPcxFields {
  uint8_t version = 5, encoding = 1, bits = 8, planes = 3;
  uint16_t xMin = 0, yMin = 0, xMax = 1, yMax = 1;
  uint16_t bytesPerLine = 2;
  uint16_t dpi = 0;
  std::vector<uint8_t> colormap;  // up to 48 bytes
  std::vector<uint8_t> data;      // the encoded lines
  std::vector<uint8_t> trailer;   // marker and palette, or anything
};

std::vector<uint8_t> MakePcx(const TPcxFields& s) {
  // Zeroing the header first leaves every field not set below at 0, the colormap included when
  // none is given.
  imaging::TPcxHeader h{};
  h.Manufacturer = 10, h.Version = s.version, h.Encoding = s.encoding, h.BitsPerPixel = s.bits;
  h.XMin = s.xMin, h.YMin = s.yMin, h.XMax = s.xMax, h.YMax = s.yMax, h.HDpi = h.VDpi = s.dpi;
  if (!s.colormap.empty())
    std::memcpy(h.Colormap, s.colormap.data(), std::min<size_t>(48, s.colormap.size()));
  h.Planes = s.planes, h.BytesPerLine = s.bytesPerLine, h.PaletteInfo = 1;
  // The struct's memory is taken as the 128 header bytes of the file, so TPcxHeader must match the
  // file layout without padding, on a little-endian machine.
  std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(&h),
                             reinterpret_cast<const uint8_t*>(&h) + 128);
  bytes.insert(bytes.end(), s.data.begin(), s.data.end());
  bytes.insert(bytes.end(), s.trailer.begin(), s.trailer.end());
  return bytes;
}

// A palette trailer: the marker byte 12, then 256 RGB entries, 1 + 3 * 256 = 769 bytes. All
// entries but the given one are black; index 255 still fits, its blue landing on byte 768.
std::vector<uint8_t> Palette256(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> p(769, 0);
  p[0] = 12;
  p[1 + 3 * index] = r, p[2 + 3 * index] = g, p[3 + 3 * index] = b;
  return p;
}

// RGBTRIPLE stores blue first, so the arguments are turned round here and the tables can be
// written in red, green, blue order.
RGBTRIPLE Rgb(uint8_t r, uint8_t g, uint8_t b) { return {b, g, r}; }

TEST(Pcx, RoundTripKeepsEveryDepthAndTheResolution) {
  // A run count holds at most 63, so 64 and 65 equal bytes need a second run; 1, 3 and 65 are odd
  // line lengths.
  for (int32_t width : {1, 2, 3, 64, 65}) {
    auto photo = MakePhotoLikePicture(width, 9);
    // Runs longer than 63 and bytes of 0xC0 and above need their escapes.
    for (int32_t x = 0; x < width; ++x) SetPixel(*photo, x, 0, {0xC5, 0xFF, 0xC0});
    // The two axes differ so that a swap would show. Both values survive a trip through whole dpi:
    // 150 / 0.0254 is 5905.5, which rounds to 5906 again.
    photo->Info->bmiHeader.biXPelsPerMeter = 11811;  // 300 dpi
    photo->Info->bmiHeader.biYPelsPerMeter = 5906;   // 150 dpi
    const TReadResult read = RoundTrip(*photo, ".pcx", ipWriteFlags);
    ASSERT_EQ(read.code, ipOk);
    EXPECT_TRUE(SamePixels(*read.picture, *photo)) << width;
    EXPECT_EQ(read.picture->Header().biXPelsPerMeter, 11811);
    EXPECT_EQ(read.picture->Header().biYPelsPerMeter, 5906);
  }
  // A line of 21 pixels ends inside a byte at 1 bit (2 bytes and 5 bits) and at 4 bits (10 and a
  // half bytes), so the filling of the last byte is tested too.
  for (uint16_t bits : {1, 4, 8}) {
    auto indexed = MakeIndexedPicture(
        21, 6, bits,
        [bits](uint32_t i) {
          return bits == 1 ? RGBQUAD{uint8_t(i * 255), uint8_t(i * 255), uint8_t(i * 255), 0}
                           : RGBQUAD{uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 7), 0};
        },
        [bits](int32_t x, int32_t y) { return uint8_t((x * 5 + y * 3) % (1 << bits)); });
    const TReadResult read = RoundTrip(*indexed, ".pcx", ipWriteFlags);
    ASSERT_EQ(read.code, ipOk);
    EXPECT_EQ(read.picture->BitCount(), bits);
    EXPECT_EQ(MaxDifference(*read.picture, *indexed), 0) << bits;
  }
}

struct TVariant {
  const char* name;
  TPcxFields fields;
  std::vector<std::tuple<int, int, RGBTRIPLE>> pixels;
  // Depth of the picture read, which can differ from the file's bits per plane: four planes of 1
  // bit and one plane of 2 bits both give 4.
  uint16_t bits;
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const TVariant& v, std::ostream* out) { *out << v.name; }

// The maxima are inclusive, so xMax 1 means two pixels. Version, encoding and the minima keep
// their defaults.
TPcxFields Fields(uint8_t bits, uint8_t planes, uint16_t xMax, uint16_t yMax, uint16_t bytesPerLine,
                  std::vector<uint8_t> data, std::vector<uint8_t> trailer = {}) {
  TPcxFields s;
  s.bits = bits, s.planes = planes, s.xMax = xMax, s.yMax = yMax, s.bytesPerLine = bytesPerLine;
  s.data = std::move(data), s.trailer = std::move(trailer);
  return s;
}

// Sixteen RGB entries. Entries 1 to 6 are strong colours and the rest are distinct as well, so a
// wrong index gives a wrong colour.
const std::vector<uint8_t> kEga = {0,   0,   0,   255, 0,   0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0,
                                   255, 255, 255, 0,   255, 9, 9, 9,   1, 1, 1, 2,   2,   2,   3, 3,
                                   3,   4,   4,   4,   5,   5, 5, 6,   6, 6, 7, 7,   7,   8,   8, 255};

class PcxVariants : public testing::TestWithParam<TVariant> {};

TEST_P(PcxVariants, ReadAsTheyLook) {
  const TVariant& v = GetParam();
  const TReadResult read = ReadMemory(MakePcx(v.fields), ".pcx");
  ASSERT_EQ(read.code, ipOk);
  EXPECT_EQ(read.picture->BitCount(), v.bits);
  for (const auto& [x, y, colour] : v.pixels) {
    const RGBTRIPLE got = ColourAt(*read.picture, x, y);
    EXPECT_EQ(got, colour) << "pixel " << x << "," << y << " is " << int(got.rgbtRed) << " "
                           << int(got.rgbtGreen) << " " << int(got.rgbtBlue);
  }
}

// One pixel of value 77 and one byte of line padding, with no palette behind it.
TPcxFields With8Bit() {
  TPcxFields s = Fields(8, 1, 0, 0, 2, {77, 0});
  s.version = 3;  // before version 5 an 8-bit picture without palette is gray
  return s;
}

// The samples are all above 0xC0 on purpose: taken as run-length data, 0xC9, 0 would be nine zeros
// instead of a red of 0xC9 and a padding byte.
TPcxFields With0Encoding() {
  TPcxFields s = Fields(8, 3, 0, 0, 2, {0xC9, 0, 0xC8, 0, 0xC7, 0});
  s.encoding = 0;
  return s;
}

TVariant WithMap(TVariant v) {
  v.fields.colormap = kEga;
  return v;
}

// In FourPlanes16 each plane gives one bit of the index, the first plane the lowest: pixel 0 has
// bits 1, 0, 1, 0, index 5, and pixel 1 has 0, 1, 1, 1, index 14. RunAcrossLines packs 2 bytes x 3
// planes x 2 lines into one run of 12, 0xCC.
const TVariant kVariants[] = {
    // A run of 3 x 200 fills red and carries on into green of the same line.
    {"Rgb24",
     Fields(8, 3, 1, 0, 2, {0xC3, 200, 10, 20, 0xC1, 0xC5}),
     {{0, 0, Rgb(200, 200, 20)}, {1, 0, Rgb(200, 10, 0xC5)}},
     24},
    {"RunAcrossLines", Fields(8, 3, 0, 1, 2, {0xCC, 7}), {{0, 0, Rgb(7, 7, 7)}, {0, 1, Rgb(7, 7, 7)}}, 24},
    {"Rgba32OnWhite",
     Fields(8, 4, 1, 0, 2, {10, 10, 20, 20, 30, 30, 0xC1, 255, 0}),
     {{0, 0, Rgb(10, 20, 30)}, {1, 0, Rgb(255, 255, 255)}},
     24},
    {"Indexed8",
     Fields(8, 1, 1, 0, 2, {5, 0}, Palette256(5, 1, 2, 3)),
     {{0, 0, Rgb(1, 2, 3)}, {1, 0, Rgb(0, 0, 0)}},
     8},
    {"OldGray8", With8Bit(), {{0, 0, Rgb(77, 77, 77)}}, 8},
    {"Mono",
     Fields(1, 1, 9, 0, 2, {0x80, 0x40}),
     {{0, 0, Rgb(255, 255, 255)}, {1, 0, Rgb(0, 0, 0)}, {9, 0, Rgb(255, 255, 255)}},
     1},
    WithMap({"FourPlanes16",
             Fields(1, 4, 1, 0, 2, {0x80, 0, 0x40, 0, 0xC1, 0xC0, 0, 0x40, 0}),
             {{0, 0, Rgb(0, 255, 255)}, {1, 0, Rgb(7, 7, 7)}},
             4}),
    WithMap({"Packed2",
             Fields(2, 1, 3, 0, 2, {0x1B, 0}),
             {{0, 0, Rgb(0, 0, 0)}, {1, 0, Rgb(255, 0, 0)}, {3, 0, Rgb(0, 0, 255)}},
             4}),
    WithMap(
        {"Packed4", Fields(4, 1, 1, 0, 2, {0x3F, 0}), {{0, 0, Rgb(0, 0, 255)}, {1, 0, Rgb(8, 8, 255)}}, 4}),
    {"Uncompressed", With0Encoding(), {{0, 0, Rgb(0xC9, 0xC8, 0xC7)}}, 24},
};

INSTANTIATE_TEST_SUITE_P(Table, PcxVariants, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<TVariant>& info) { return info.param.name; });

std::vector<TBadCase> BadCases() {
  const TPcxFields good = Fields(8, 3, 1, 1, 2, std::vector<uint8_t>(12, 1));
  // Each case changes its own copy of a sound 2 x 2 file, whose 2 x 3 x 2 = 12 data bytes fit
  // exactly, so nothing but the change can cause the code.
  auto with = [&](const std::function<void(TPcxFields&)>& change) {
    TPcxFields s = good;
    change(s);
    return MakePcx(s);
  };
  // The cut leaves 669 of the 769 trailer bytes. The marker is still there, so the expected code
  // is the end of the file and not a bad format.
  std::vector<uint8_t> cutPalette = MakePcx(Fields(8, 1, 1, 0, 2, {5, 0}, Palette256(5, 1, 2, 3)));
  cutPalette.resize(cutPalette.size() - 100);
  std::vector<uint8_t> headerCut = MakePcx(good);
  headerCut.resize(60);
  return {
      {"BytesPerLineTooSmall", with([](TPcxFields& s) { s.xMax = 9; }), ipBadFormat},
      {"PlanesTimesLinesOverflow",
       with([](TPcxFields& s) { s.xMax = s.yMax = 65000, s.bytesPerLine = 65001; }), ipTooLarge},
      {"RunPastThePicture", with([](TPcxFields& s) {
         // 0xFF announces 63 bytes where the picture has room for 12.
         s.data = {0xFF, 1};
       }),
       ipBadFormat},
      {"XMaxBelowXMin", with([](TPcxFields& s) { s.xMin = 5; }), ipBadFormat},
      {"YMaxBelowYMin", with([](TPcxFields& s) { s.yMin = 3; }), ipBadFormat},
      {"DataEndsEarly", with([](TPcxFields& s) { s.data.resize(7); }), ipEndOfFile},
      {"RunValueMissing", with([](TPcxFields& s) { s.data = {1, 1, 1, 1, 1, 0xC2}; }), ipEndOfFile},
      {"PaletteMarkerMissing", MakePcx(Fields(8, 1, 1, 0, 2, {5, 0}, std::vector<uint8_t>(769, 3))),
       ipBadFormat},
      {"PaletteCutOff", cutPalette, ipEndOfFile},
      {"SixteenBitPlanes", with([](TPcxFields& s) { s.planes = 2; }), ipUnsupported},
      {"HeaderCut", headerCut, ipEndOfFile},
  };
}

class PcxBadInput : public testing::TestWithParam<TBadCase> {};

TEST_P(PcxBadInput, GivesItsCode) { ExpectReadCode(GetParam().bytes, ".pcx", GetParam().code); }

INSTANTIATE_TEST_SUITE_P(Table, PcxBadInput, testing::ValuesIn(BadCases()),
                         [](const testing::TestParamInfo<TBadCase>& info) { return info.param.name; });

}  // namespace
