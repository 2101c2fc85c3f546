// PNG: every colour type and depth, interlaced or not, written by libpng
// here and read by the library against the plain formulas; our writer's
// options; damaged and hostile files.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <tuple>

#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;

namespace {

// Writes PNG files with libpng from a TPngFields, reads them with the library and compares every
// pixel with a colour worked out separately. Sample is the common source: EncodePng packs its
// values into rows and Expected turns the same values into the colour that should show, with
// transparency blended onto white. Other tests send pictures through the library's own writer, or
// patch finished files at fixed offsets. A patched chunk needs FixCrc afterwards, unless a wrong
// checksum is part of the case.
struct TPngFields {
  uint32_t width = 7, height = 5;
  int colourType = PNG_COLOR_TYPE_RGB, depth = 8;
  bool interlaced = false;
  // Must not be empty for the palette colour type, because Sample takes its index modulo the size.
  std::vector<png_color> palette;
  // May be shorter than the palette; the entries past its end are opaque, as in a tRNS chunk.
  std::vector<png_byte> paletteAlpha;
  bool transparentColour = false;  // tRNS for gray and RGB: the sample value 1 in every channel
  // At 0 no pHYs chunk is written.
  int32_t pixelsPerMetre = 0;
};

int Channels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// The sample value of channel c at (x, y), below 2^depth.
uint32_t Sample(const TPngFields& s, uint32_t x, uint32_t y, int c) {
  const uint32_t most = (1u << s.depth) - 1;
  // Indexes stay inside the palette even when it has fewer entries than the depth allows.
  if (s.colourType == PNG_COLOR_TYPE_PALETTE) return (x + 3 * y) % (s.palette.size());
  const bool alpha = (s.colourType & PNG_COLOR_MASK_ALPHA) && c == Channels(s.colourType) - 1;
  // Alpha takes three values: none, full and a third. At depth 8, (0, 0) gives 0, (1, 0) gives 255
  // and (2, 0) gives 85.
  if (alpha) return (x * 97 + y * 31) % 3 == 0 ? 0 : (x + y) % 2 ? most : most / 3;
  // The products may wrap, which is well defined for unsigned numbers; the same arguments
  // therefore give the same sample when writing and when checking.
  return ((x * 2654435761u + y * 40503u + uint32_t(c) * 977u) >> 7) % (most + 1);
}

std::vector<uint8_t> EncodePng(const TPngFields& s) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t n) {
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, s.width, s.height, s.depth, s.colourType,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), int(s.palette.size()));
  if (!s.paletteAlpha.empty())
    png_set_tRNS(png, info, const_cast<png_bytep>(s.paletteAlpha.data()), int(s.paletteAlpha.size()),
                 nullptr);
  if (s.transparentColour) {
    // The fields are palette index, red, green, blue and gray, so one value serves both gray and
    // RGB files.
    png_color_16 colour{0, 1, 1, 1, 1};
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  if (s.pixelsPerMetre) png_set_pHYs(png, info, uint32_t(s.pixelsPerMetre), uint32_t(s.pixelsPerMetre), 1);
  png_write_info(png, info);
  const int channels = Channels(s.colourType);
  // Rows are rounded up to whole bytes: 11 gray pixels of 1 bit take 2 bytes.
  const size_t rowBytes = (size_t(s.width) * channels * s.depth + 7) / 8;
  std::vector<std::vector<uint8_t>> rows(s.height, std::vector<uint8_t>(rowBytes, 0));
  for (uint32_t y = 0; y < s.height; ++y)
    for (uint32_t x = 0; x < s.width; ++x)
      for (int c = 0; c < channels; ++c) {
        const uint32_t v = Sample(s, x, y, c);
        const size_t bit = (size_t(x) * channels + size_t(c)) * s.depth;
        // PNG stores 16-bit samples with the high byte first.
        if (s.depth == 16) {
          rows[y][bit / 8] = uint8_t(v >> 8), rows[y][bit / 8 + 1] = uint8_t(v);
        } else if (s.depth == 8) {
          rows[y][bit / 8] = uint8_t(v);
        } else {
          // Packed samples start at the high end of the byte. At depth 2, pixel 5 begins at bit
          // 10, so it goes into byte 1 shifted left by 8 - 2 - 2 = 4. The rows must start zeroed,
          // since the bits are only added.
          rows[y][bit / 8] |= uint8_t(v << (8 - s.depth - bit % 8));
        }
      }
  // All rows are kept until the end because libpng goes over the whole picture once per pass when
  // it is interlaced.
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Scales to 0..255 and rounds to the nearest value. This is not the same as taking the high byte:
// the 16-bit sample 129 gives 1 here, while its high byte is 0.
uint8_t To8(uint32_t v, int depth) {
  const uint32_t most = (1u << depth) - 1;
  return uint8_t((v * 255 + most / 2) / most);
}
// Blends a sample onto white with rounding: alpha 255 returns c itself, alpha 0 returns 255, and
// black at alpha 128 gives 127.
uint8_t On(uint32_t c, uint32_t a) { return uint8_t((c * a + 255 * (255 - a) + 127) / 255); }

// What the picture should show at (x, y), by the book.
RGBTRIPLE Expected(const TPngFields& s, uint32_t x, uint32_t y) {
  if (s.colourType == PNG_COLOR_TYPE_PALETTE) {
    const uint32_t i = Sample(s, x, y, 0);
    const png_color c = s.palette[i];
    const uint8_t a = i < s.paletteAlpha.size() ? s.paletteAlpha[i] : 255;
    return {On(c.blue, a), On(c.green, a), On(c.red, a)};
  }
  const int channels = Channels(s.colourType);
  const bool colour = s.colourType & PNG_COLOR_MASK_COLOR;
  uint8_t a = 255;
  if (s.colourType & PNG_COLOR_MASK_ALPHA) a = To8(Sample(s, x, y, channels - 1), s.depth);
  if (s.transparentColour) {
    bool all = true;
    // The samples are compared at full depth, before To8. At 16 bits the values 0 and 1 both
    // become 0, so a later comparison would make too many pixels transparent.
    for (int c = 0; c < (colour ? 3 : 1); ++c) all = all && Sample(s, x, y, c) == 1;
    if (all) a = 0;
  }
  const uint8_t r = To8(Sample(s, x, y, 0), s.depth);
  const uint8_t g = colour ? To8(Sample(s, x, y, 1), s.depth) : r;
  const uint8_t b = colour ? To8(Sample(s, x, y, 2), s.depth) : r;
  return {On(b, a), On(g, a), On(r, a)};
}

struct TKind {
  const char* name;
  int colourType, depth;
  // Depths 2 and 16 have no indexed counterpart here and are expected as 8 bits; alpha adds
  // nothing to the depth, as it is blended away.
  uint16_t bits;  // of the picture read
  // Palette files get a tRNS list of alphas, the others a single transparent colour.
  bool transparent = false;
};
void PrintTo(const TKind& k, std::ostream* out) { *out << k.name; }

const TKind kKinds[] = {
    {"Gray1", PNG_COLOR_TYPE_GRAY, 1, 1},
    {"Gray2", PNG_COLOR_TYPE_GRAY, 2, 8},
    {"Gray4", PNG_COLOR_TYPE_GRAY, 4, 4},
    {"Gray8", PNG_COLOR_TYPE_GRAY, 8, 8},
    {"Gray16", PNG_COLOR_TYPE_GRAY, 16, 8},
    {"Gray8Transparent", PNG_COLOR_TYPE_GRAY, 8, 8, true},
    {"Gray2Transparent", PNG_COLOR_TYPE_GRAY, 2, 8, true},
    {"GrayAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 8},
    {"GrayAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, 8},
    {"Palette1", PNG_COLOR_TYPE_PALETTE, 1, 1},
    {"Palette2", PNG_COLOR_TYPE_PALETTE, 2, 8},
    {"Palette4", PNG_COLOR_TYPE_PALETTE, 4, 4},
    {"Palette8", PNG_COLOR_TYPE_PALETTE, 8, 8},
    {"Palette8Transparent", PNG_COLOR_TYPE_PALETTE, 8, 8, true},
    {"Rgb8", PNG_COLOR_TYPE_RGB, 8, 24},
    {"Rgb16", PNG_COLOR_TYPE_RGB, 16, 24},
    {"Rgb8Transparent", PNG_COLOR_TYPE_RGB, 8, 24, true},
    {"Rgb16Transparent", PNG_COLOR_TYPE_RGB, 16, 24, true},
    {"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, 24},
    {"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, 24},
};

class PngKinds : public testing::TestWithParam<TKind> {};

TEST_P(PngKinds, ReadAsTheFormulasSay) {
  const TKind& kind = GetParam();
  // Small sizes leave some of the seven passes of an interlaced file empty.
  for (const auto& [interlaced, width, height] : {std::tuple{false, 11u, 9u}, std::tuple{true, 11u, 9u},
                                                  std::tuple{true, 1u, 1u}, std::tuple{true, 3u, 2u}}) {
    SCOPED_TRACE((interlaced ? "interlaced " : "not interlaced ") + std::to_string(width) + " x " +
                 std::to_string(height));
    TPngFields s;
    s.colourType = kind.colourType, s.depth = kind.depth, s.interlaced = interlaced;
    s.width = width, s.height = height;
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
      // The 8-bit palette stops at 200 entries, so files with a palette shorter than the depth
      // allows are covered as well.
      for (int i = 0; i < (1 << kind.depth) && i < 200; ++i)
        s.palette.push_back({uint8_t(i * 5), uint8_t(255 - i), uint8_t(i * 11)});
      // Only the first four entries get an alpha, from invisible to opaque; the list needs a
      // palette of at least four entries.
      if (kind.transparent) s.paletteAlpha = {0, 128, 255, 7};
    } else {
      s.transparentColour = kind.transparent;
    }
    s.pixelsPerMetre = 2835;
    const TReadResult read = ReadMemory(EncodePng(s), ".png");
    ASSERT_EQ(read.code, ipOk);
    EXPECT_EQ(read.picture->BitCount(), kind.bits);
    EXPECT_EQ(read.picture->Header().biXPelsPerMeter, 2835);
    int wrong = 0;
    for (uint32_t y = 0; y < s.height; ++y)
      for (uint32_t x = 0; x < s.width; ++x) {
        const RGBTRIPLE want = Expected(s, x, y), got = ColourAt(*read.picture, int(x), int(y));
        // Only the first three wrong pixels of a file are reported, so that one mistake doesn't
        // flood the log.
        if (!(want == got) && wrong++ < 3)
          ADD_FAILURE() << x << "," << y << ": want " << int(want.rgbtRed) << " " << int(want.rgbtGreen)
                        << " " << int(want.rgbtBlue) << ", got " << int(got.rgbtRed) << " "
                        << int(got.rgbtGreen) << " " << int(got.rgbtBlue);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PngKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<TKind>& info) { return info.param.name; });

TEST(Png, RoundTripInterlacedOrNot) {
  auto photo = MakePhotoLikePicture(37, 23);
  photo->Info->bmiHeader.biXPelsPerMeter = 3780;
  // One more than the horizontal value: a swap of the axes would show, and so would rounding to
  // whole dpi, as both are about 96.
  photo->Info->bmiHeader.biYPelsPerMeter = 3781;
  for (uint32_t format : {0u, ipPngInterlaced}) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(WriteMemory(*photo, ".png", ipWriteFlags + format, bytes), ipOk);
    // 8 bytes of signature, 8 of chunk length and type, 8 of width and height, then depth, colour
    // type, compression and filter come before it.
    EXPECT_EQ(bytes[28], format ? 1 : 0);  // the interlace method in IHDR
    const TReadResult read = ReadMemory(bytes, ".png");
    ASSERT_EQ(read.code, ipOk);
    EXPECT_TRUE(SamePixels(*read.picture, *photo));
    EXPECT_EQ(read.picture->Header().biXPelsPerMeter, 3780);
    EXPECT_EQ(read.picture->Header().biYPelsPerMeter, 3781);
  }
  for (uint16_t bits : {1, 4, 8}) {
    auto indexed = MakeIndexedPicture(
        13, 6, bits,
        [](uint32_t i) {
          return RGBQUAD{uint8_t(i), uint8_t(i * 2), uint8_t(255 - i), 0};
        },
        [bits](int32_t x, int32_t y) { return uint8_t((x + 2 * y) % (1 << bits)); });
    const TReadResult read = RoundTrip(*indexed, ".png", ipWriteFlags + ipPngInterlaced);
    ASSERT_EQ(read.code, ipOk);
    EXPECT_EQ(read.picture->BitCount(), bits);
    EXPECT_EQ(MaxDifference(*read.picture, *indexed), 0);
  }
}

// Chunks are patched and their CRC made anew.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}
// The CRC covers the type and the data but not the length, hence the start at chunk + 4 and the 4
// extra bytes. The length field must already be right, as it also tells where the CRC lies.
void FixCrc(std::vector<uint8_t>& b, size_t chunk) {
  const uint32_t length = Get32(b, chunk);
  Put32(b, chunk + 8 + length, uint32_t(crc32(0, b.data() + chunk + 4, uInt(length + 4))));
}
std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data) {
  // The 12 extra bytes are length, type and CRC, 4 each.
  std::vector<uint8_t> c(12 + data.size());
  Put32(c, 0, uint32_t(data.size()));
  std::memcpy(c.data() + 4, type, 4);
  std::memcpy(c.data() + 8, data.data(), data.size());
  FixCrc(c, 0);
  return c;
}
std::vector<uint8_t> Deflated(size_t zeros) {
  std::vector<uint8_t> in(zeros, 0);
  // compress2 needs room for the worst case and puts the true size into the same variable, to
  // which the buffer is then cut.
  uLongf size = compressBound(uLong(zeros));
  std::vector<uint8_t> out(size);
  compress2(out.data(), &size, in.data(), uLong(zeros), 9);
  out.resize(size);
  return out;
}
// Inserts a chunk right behind IHDR.
std::vector<uint8_t> WithChunk(std::vector<uint8_t> png, const std::vector<uint8_t>& chunk) {
  // IHDR ends at byte 33: 8 of signature, 12 of chunk frame and 13 of data.
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  return png;
}

TEST(PngBadInput, GiveTheirCodes) {
  const std::vector<uint8_t> good = EncodePng(TPngFields{});
  // Width and height lie at bytes 16 and 20. The CRC is renewed so that the size itself is what
  // gets refused; the image data still belongs to 7 x 5 pixels.
  auto ihdr = [&](uint32_t width, uint32_t height) {
    std::vector<uint8_t> b = good;
    Put32(b, 16, width);
    Put32(b, 20, height);
    FixCrc(b, 8);
    return b;
  };
  std::vector<uint8_t> cut = good;
  // IDAT starts at byte 33 and its data at 41, so the file stops within the compressed data.
  cut.resize(60);
  std::vector<uint8_t> badCrc = good;
  badCrc[45] ^= 0x55;  // inside IDAT
  std::vector<uint8_t> notPng = good;
  notPng[12] = 'X';  // the first chunk is no longer IHDR
  // 40000 x 40000 tests the total and not the side: each side is well below the refused 65501, but
  // together they make 1.6 billion pixels.
  const std::pair<const char*, std::pair<std::vector<uint8_t>, int32_t>> cases[] = {
      {"ZeroWidth", {ihdr(0, 5), ipBadFormat}},
      {"ZeroHeight", {ihdr(7, 0), ipBadFormat}},
      {"WiderThanTheLimit", {ihdr(65501, 1), ipTooLarge}},
      {"HugeBothWays", {ihdr(0x7FFFFFFF, 0x7FFFFFFF), ipTooLarge}},
      {"TooManyPixels", {ihdr(40000, 40000), ipTooLarge}},
      {"EndsInsideTheData", {cut, ipEndOfFile}},
      {"DamagedData", {badCrc, ipBadFormat}},
      {"NoHeaderChunk", {notPng, ipBadFormat}},
  };
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    ExpectReadCode(c.first, ".png", c.second);
  }
}

TEST(PngBadInput, PaletteLongerThanTheDepthIsCutToIt) {
  TPngFields s;
  s.colourType = PNG_COLOR_TYPE_PALETTE, s.depth = 1;
  s.palette = {{255, 0, 0}, {0, 255, 0}};
  std::vector<uint8_t> png = EncodePng(s);
  // Make PLTE (right behind IHDR) 256 entries long.
  ASSERT_EQ(std::memcmp(png.data() + 37, "PLTE", 4), 0);
  // The first two entries repeat the red and green of the original palette; the other 254 are dark
  // gray, so using one of them would show.
  std::vector<uint8_t> entries(768, 9);
  entries[0] = 255, entries[1] = 0, entries[2] = 0, entries[3] = 0, entries[4] = 255, entries[5] = 0;
  // The old PLTE, 12 bytes of frame and two entries of 3, has to go first, or the file would have
  // two palettes.
  png.erase(png.begin() + 33, png.begin() + 33 + 12 + 6);
  png = WithChunk(png, Chunk("PLTE", entries));
  const TReadResult read = ReadMemory(png, ".png");
  ASSERT_EQ(read.code, ipOk);
  EXPECT_EQ(read.picture->BitCount(), 1u);
  // The index at (1, 0) is 1 % 2 = 1, the green entry.
  EXPECT_EQ(ColourAt(*read.picture, 1, 0), (RGBTRIPLE{0, 255, 0}));
}

// A few hundred kilobytes that would inflate to 200 MB are skipped, not inflated.
TEST(PngBadInput, CompressedTextAndProfilesNeverExpand) {
  const std::vector<uint8_t> good = EncodePng(TPngFields{});
  // A zTXt chunk holds a keyword, its ending zero and the compression method 0, then the deflated
  // text. The iCCP data below is built the same way, with a profile name.
  std::vector<uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
  const std::vector<uint8_t> bomb = Deflated(200u << 20);
  text.insert(text.end(), bomb.begin(), bomb.end());
  std::vector<uint8_t> profile = {'s', 'R', 'G', 'B', 0, 0};
  profile.insert(profile.end(), bomb.begin(), bomb.end());
  // Both chunks go in before IDAT, where iCCP has to stand. The picture must still be read as if
  // they weren't there.
  for (const auto& chunk : {Chunk("zTXt", text), Chunk("iCCP", profile)}) {
    const TReadResult read = ReadMemory(WithChunk(good, chunk), ".png");
    ASSERT_EQ(read.code, ipOk);
    EXPECT_EQ(read.picture->Width(), 7);
  }
}

}  // namespace
