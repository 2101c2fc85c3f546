// TIFF: our writer's two compressions; strips, tiles, planes, depths,
// photometrics, alpha and compressions written by libtiff here and read by
// the library against the plain formulas; damaged files.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>

#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;

namespace {

// Puts a TIFF reader and writer to the test with libtiff as the other side. A set of fields
// describes a picture; EncodeTiff has libtiff write it and returns the file's bytes, while
// Expected works out from the same sample functions the colour the reader must give, so the two
// have to change together. A table of variants runs through that path pixel by pixel. The tests
// after it send pictures through the library's own writer and back, or damage encoded bytes and
// check the code that reading returns.
struct TTiffFields {
  // An awkward size on purpose: 21 samples of 1, 2 or 4 bits leave unused bits in the last byte of
  // a row, and 16 by 16 tiles hang over the right and the bottom edge.
  uint32_t width = 21, height = 13;
  uint16_t bits = 8, samples = 3, photometric = PHOTOMETRIC_RGB, planar = PLANARCONFIG_CONTIG;
  uint16_t compression = COMPRESSION_NONE;
  uint16_t extra = 0;  // EXTRASAMPLE_ type of one extra sample, when samples says so
  bool tiled = false;
  // With 13 rows this makes four strips of 4, 4, 4 and 1 rows. The damaged files below count on
  // there being four.
  uint32_t rowsPerStrip = 4;
  uint16_t sampleFormat = SAMPLEFORMAT_UINT;
  bool eightBitMap = false;  // colour map values below 256, as some writers put them
  // Zero leaves the resolution tags, the unit included, out of the file.
  float xResolution = 0, yResolution = 0;
  uint16_t unit = RESUNIT_INCH;
  bool secondPage = false;
};

// The largest value a sample can hold, 255 for 8 bits. A 32-bit value can't be shifted by 32, so
// that depth has its own branch.
uint32_t Most(const TTiffFields& s) { return s.bits >= 32 ? 0xFFFFFFFFu : (1u << s.bits) - 1; }

// The sample value of channel c at (x, y).
uint32_t Sample(const TTiffFields& s, uint32_t x, uint32_t y, int c) {
  // The extra sample is the last of the pixel. With extra at 0 no channel counts as alpha.
  const bool alpha = s.extra && c == s.samples - 1;
  // Alpha runs in diagonals through none, full and half, so each of the three cases turns up in
  // any small picture: 0, 255 and 127 for 8 bits.
  if (alpha) return (x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? Most(s) : Most(s) / 2;
  // The products wrap at 32 bits, which is well defined for unsigned numbers. The divisor is 64
  // bits wide because Most + 1 would wrap to 0 at 32 bits a sample. Example for 8 bits: x = 0, y =
  // 1, c = 0 gives 40503 >> 9 = 79.
  return uint32_t(((x * 2654435761u + y * 40503u + uint32_t(c) * 977u) >> 9) % (uint64_t(Most(s)) + 1));
}

// Colour map entries have 16 bits. Multiplying by 257 stretches 0..255 to 0..65535 and dividing by
// 257 gives the same byte back: entry 1 of red is 37 + 11 = 48, stored as 12336. With eightBitMap
// the 48 is stored as it is.
uint16_t MapValue(const TTiffFields& s, uint32_t i, int c) {
  const uint32_t v = (i * (37 + 20 * uint32_t(c)) + 11) % 256;
  return uint16_t(s.eightBitMap ? v : v * 257);
}

std::vector<uint8_t> EncodeTiff(const TTiffFields& s) {
  TTempDir dir;
  const std::string name = dir.File("t.tif");
  // The handler is global to libtiff, so its warnings stay off for the rest of the process,
  // reading included.
  TIFFSetWarningHandler(nullptr);
  TIFF* tiff = TIFFOpen(name.c_str(), "w");
  // The tags are set anew for each page, because writing a directory starts an empty one. The
  // pixels don't depend on the page.
  for (int page = 0; page < (s.secondPage ? 2 : 1); ++page) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, s.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, s.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, s.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, s.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, s.planar);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, s.compression);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, s.sampleFormat);
    // This tag belongs to the JPEG codec, so it can be set only after the compression. It makes
    // libtiff take RGB rows and convert them to YCbCr itself.
    if (s.compression == COMPRESSION_JPEG) TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    if (s.extra) TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &s.extra);
    if (s.xResolution > 0) {
      TIFFSetField(tiff, TIFFTAG_XRESOLUTION, s.xResolution);
      TIFFSetField(tiff, TIFFTAG_YRESOLUTION, s.yResolution);
      TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, s.unit);
    }
    if (s.photometric == PHOTOMETRIC_PALETTE) {
      // A colour map has an entry per value: palettes have at most 16 bits.
      std::vector<uint16_t> map(size_t(3) << s.bits);
      // The map is three tables one after the other, red, green and blue, each of 2^bits entries.
      // For 4 bits, green starts at entry 16 and blue at 32.
      for (uint32_t i = 0; i < (1u << s.bits); ++i)
        for (int c = 0; c < 3; ++c) map[(size_t(c) << s.bits) + i] = MapValue(s, i, c);
      TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + (1u << s.bits),
                   map.data() + (2u << s.bits));
    }
    const bool separate = s.planar == PLANARCONFIG_SEPARATE;
    // With separate planes a row holds one channel only, and the plane number takes the place of
    // the channel in the call of Sample.
    const int planeSamples = separate ? 1 : s.samples;
    // One full row of one plane (or of all samples), packed as TIFF packs it.
    auto row = [&](uint32_t y, int plane, uint32_t x0, uint32_t columns) {
      // Rounded up to whole bytes, since a TIFF row starts on a byte: 21 samples of 1 bit take 3
      // bytes. The zeros matter, as the small depths are put in with OR.
      std::vector<uint8_t> bytes((size_t(columns) * planeSamples * s.bits + 7) / 8, 0);
      for (uint32_t x = 0; x < columns; ++x)
        for (int c = 0; c < planeSamples; ++c) {
          // Columns and rows beyond the picture, which only tiles have, are filled with zeros.
          const uint32_t v =
              x0 + x < s.width && y < s.height ? Sample(s, x0 + x, y, separate ? plane : c) : 0;
          // Samples below 8 bits fill a byte from its high end. Sample 5 of 2 bits starts at bit
          // 10, so it goes into byte 1, shifted left by 8 - 2 - 2 = 4.
          const size_t bit = (size_t(x) * planeSamples + size_t(c)) * s.bits;
          // The copies take the first bytes of v in memory, which are its low ones on a
          // little-endian machine. libtiff expects samples in the machine's own byte order.
          if (s.bits == 16)
            std::memcpy(&bytes[bit / 8], &v, 2);
          else if (s.bits == 32)
            std::memcpy(&bytes[bit / 8], &v, 4);
          else if (s.bits == 8)
            bytes[bit / 8] = uint8_t(v);
          else
            bytes[bit / 8] |= uint8_t(v << (8 - s.bits - bit % 8));
        }
      return bytes;
    };
    const int planes = separate ? s.samples : 1;
    if (s.tiled) {
      // TIFF wants tile sides in multiples of 16, so this is the smallest tile there is.
      TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
      TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
      for (int p = 0; p < planes; ++p)
        for (uint32_t ty = 0; ty < s.height; ty += 16)
          for (uint32_t tx = 0; tx < s.width; tx += 16) {
            std::vector<uint8_t> tile;
            // A tile is written at full size even at the edges: with 13 rows, the last three rows
            // of the tile are padding.
            for (uint32_t r = 0; r < 16; ++r) {
              const std::vector<uint8_t> part = row(ty + r, p, tx, 16);
              tile.insert(tile.end(), part.begin(), part.end());
            }
            TIFFWriteEncodedTile(tiff, TIFFComputeTile(tiff, tx, ty, 0, uint16_t(p)), tile.data(),
                                 tmsize_t(tile.size()));
          }
    } else {
      TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, s.rowsPerStrip);
      for (int p = 0; p < planes; ++p)
        for (uint32_t y0 = 0; y0 < s.height; y0 += s.rowsPerStrip) {
          std::vector<uint8_t> strip;
          // Unlike a tile, the last strip is cut to the rows that are left: from y0 = 12 only one
          // row of 13. A rowsPerStrip above the height gives a single strip.
          for (uint32_t y = y0; y < y0 + s.rowsPerStrip && y < s.height; ++y) {
            const std::vector<uint8_t> part = row(y, p, 0, s.width);
            strip.insert(strip.end(), part.begin(), part.end());
          }
          TIFFWriteEncodedStrip(tiff, TIFFComputeStrip(tiff, y0, uint16_t(p)), strip.data(),
                                tmsize_t(strip.size()));
        }
    }
    TIFFWriteDirectory(tiff);
  }
  // Closing writes out what libtiff still holds, so the file can be read back only after it.
  TIFFClose(tiff);
  return ReadBytes(name);
}

// Scales to 0..255, rounded to nearest. Samples of 2 bits give 0, 85, 170 and 255. The product
// needs 64 bits, as a 32-bit sample times 255 would overflow.
uint8_t To8(const TTiffFields& s, uint32_t v) { return uint8_t((uint64_t(v) * 255 + Most(s) / 2) / Most(s)); }

// The members of RGBTRIPLE run blue, green, red, so the channels are listed from 2 down to 0
// throughout.
RGBTRIPLE Expected(const TTiffFields& s, uint32_t x, uint32_t y) {
  if (s.photometric == PHOTOMETRIC_PALETTE) {
    const uint32_t i = Sample(s, x, y, 0);
    auto v = [&](int c) { return uint8_t(s.eightBitMap ? MapValue(s, i, c) : MapValue(s, i, c) / 257); };
    return {v(2), v(1), v(0)};
  }
  uint32_t a = 255;
  if (s.extra) a = To8(s, Sample(s, x, y, s.samples - 1));
  // Lays a value over white. Plain alpha mixes: c = 100 with a = 127 gives (12700 + 32640 + 127) /
  // 255 = 178. Associated alpha is already multiplied in, so only the white share is added. The
  // cap is needed because Sample doesn't keep colours below their alpha: 200 + 128 becomes 255.
  // Without an extra sample a is 255 and c comes back unchanged.
  auto on = [&](uint32_t c) {
    if (s.extra == EXTRASAMPLE_ASSOCALPHA) return uint8_t(std::min<uint32_t>(255, c + 255 - a));
    return uint8_t((c * a + 255 * (255 - a) + 127) / 255);
  };
  if (s.photometric == PHOTOMETRIC_SEPARATED) {
    // CMYK samples are amounts of ink, so they are turned into light first. Cyan 55 leaves 200 and
    // black 155 leaves 100: red is 200 * 100 / 255 = 78. The division cuts off the fraction; the
    // tolerance of 1 in the table leaves room for a reader that rounds.
    auto ink = [&](int c) { return 255 - To8(s, Sample(s, x, y, c)); };
    const uint32_t k = ink(3);
    return {uint8_t(ink(2) * k / 255), uint8_t(ink(1) * k / 255), uint8_t(ink(0) * k / 255)};
  }
  if (s.photometric == PHOTOMETRIC_MINISBLACK || s.photometric == PHOTOMETRIC_MINISWHITE) {
    uint8_t g = To8(s, Sample(s, x, y, 0));
    // Turned round before the alpha is applied, so that a transparent pixel comes out white here
    // too.
    if (s.photometric == PHOTOMETRIC_MINISWHITE) g = uint8_t(255 - g);
    g = on(g);
    return {g, g, g};
  }
  return {on(To8(s, Sample(s, x, y, 2))), on(To8(s, Sample(s, x, y, 1))), on(To8(s, Sample(s, x, y, 0)))};
}

// One row of the table: a change made to the default fields, and what must come out. It needs a
// name of letters and digits that no other row has, as it becomes part of the test's name.
struct TVariant {
  const char* name;
  std::function<void(TTiffFields&)> change;
  uint16_t bits;  // of the picture read
  // The largest difference allowed in a channel. At 255 any colour passes, and the row checks only
  // the code, bit count, width and resolution.
  int tolerance = 0;
};
// googletest finds this function by its name and argument type, and shows the variant's name in
// messages instead of its raw bytes.
void PrintTo(const TVariant& v, std::ostream* out) { *out << v.name; }

// The bit count follows the kind of picture: RGB and CMYK must come out as 24 bits, even from
// 16-bit samples or with alpha, gray and palettes as 1, 4 or 8. Two bits a pixel become 8.
const TVariant kVariants[] = {
    {"Rgb8Strips", [](TTiffFields&) {}, 24},
    {"Rgb8PackBits", [](TTiffFields& s) { s.compression = COMPRESSION_PACKBITS; }, 24},
    {"Rgb8Lzw", [](TTiffFields& s) { s.compression = COMPRESSION_LZW; }, 24},
    {"Rgb8Deflate", [](TTiffFields& s) { s.compression = COMPRESSION_ADOBE_DEFLATE; }, 24},
    {"Rgb8OneStrip", [](TTiffFields& s) { s.rowsPerStrip = 1000; }, 24},
    // One strip of more than 4 MB: decoded a row at a time, converted in
    // bands on the worker threads.
    {"Rgb8DeflateLargeStrip",
     [](TTiffFields& s) {
       // 1300 * 1100 * 3 = 4,290,000 bytes, just over 4 MB (4,194,304). A smaller size would no
       // longer reach the path for large strips.
       s.compression = COMPRESSION_ADOBE_DEFLATE, s.width = 1300, s.height = 1100, s.rowsPerStrip = 1100;
     },
     24},
    {"Rgb16LargeStrip",
     [](TTiffFields& s) { s.bits = 16, s.width = 1000, s.height = 701, s.rowsPerStrip = 701; }, 24},
    {"GrayAlpha8MinIsWhiteLargeStrip",
     [](TTiffFields& s) {
       // 2100 * 1001 * 2 = 4,204,200 bytes, again just over the limit, this time with alpha and
       // reversed gray.
       s.samples = 2, s.photometric = PHOTOMETRIC_MINISWHITE, s.extra = EXTRASAMPLE_UNASSALPHA,
       s.width = 2100, s.height = 1001, s.rowsPerStrip = 1001;
     },
     8},
    {"Rgb16", [](TTiffFields& s) { s.bits = 16; }, 24},
    {"Rgba8Unassociated", [](TTiffFields& s) { s.samples = 4, s.extra = EXTRASAMPLE_UNASSALPHA; }, 24},
    {"Rgba8Associated", [](TTiffFields& s) { s.samples = 4, s.extra = EXTRASAMPLE_ASSOCALPHA; }, 24},
    {"Rgba16Unassociated",
     [](TTiffFields& s) { s.samples = 4, s.extra = EXTRASAMPLE_UNASSALPHA, s.bits = 16; }, 24},
    {"Rgb8Tiles", [](TTiffFields& s) { s.tiled = true; }, 24},
    {"Rgb8SeparatePlanes", [](TTiffFields& s) { s.planar = PLANARCONFIG_SEPARATE; }, 24},
    {"Rgb16SeparateTiles",
     [](TTiffFields& s) { s.planar = PLANARCONFIG_SEPARATE, s.tiled = true, s.bits = 16; }, 24},
    {"Gray1", [](TTiffFields& s) { s.samples = 1, s.bits = 1, s.photometric = PHOTOMETRIC_MINISBLACK; }, 1},
    {"Gray1MinIsWhite",
     [](TTiffFields& s) { s.samples = 1, s.bits = 1, s.photometric = PHOTOMETRIC_MINISWHITE; }, 1},
    {"Gray2", [](TTiffFields& s) { s.samples = 1, s.bits = 2, s.photometric = PHOTOMETRIC_MINISBLACK; }, 8},
    {"Gray4Tiles",
     [](TTiffFields& s) {
       s.samples = 1, s.bits = 4, s.photometric = PHOTOMETRIC_MINISBLACK, s.tiled = true;
     },
     4},
    {"Gray8", [](TTiffFields& s) { s.samples = 1, s.photometric = PHOTOMETRIC_MINISBLACK; }, 8},
    {"Gray8MinIsWhite", [](TTiffFields& s) { s.samples = 1, s.photometric = PHOTOMETRIC_MINISWHITE; }, 8},
    {"Gray16", [](TTiffFields& s) { s.samples = 1, s.bits = 16, s.photometric = PHOTOMETRIC_MINISBLACK; }, 8},
    {"GrayAlpha8",
     [](TTiffFields& s) {
       s.samples = 2, s.photometric = PHOTOMETRIC_MINISBLACK, s.extra = EXTRASAMPLE_UNASSALPHA;
     },
     8},
    {"GrayAlpha16MinIsWhite",
     [](TTiffFields& s) {
       s.samples = 2, s.bits = 16, s.photometric = PHOTOMETRIC_MINISWHITE, s.extra = EXTRASAMPLE_UNASSALPHA;
     },
     8},
    {"Palette1", [](TTiffFields& s) { s.samples = 1, s.bits = 1, s.photometric = PHOTOMETRIC_PALETTE; }, 1},
    {"Palette2", [](TTiffFields& s) { s.samples = 1, s.bits = 2, s.photometric = PHOTOMETRIC_PALETTE; }, 8},
    {"Palette4", [](TTiffFields& s) { s.samples = 1, s.bits = 4, s.photometric = PHOTOMETRIC_PALETTE; }, 4},
    {"Palette8", [](TTiffFields& s) { s.samples = 1, s.bits = 8, s.photometric = PHOTOMETRIC_PALETTE; }, 8},
    {"Palette8EightBitMap",
     [](TTiffFields& s) { s.samples = 1, s.photometric = PHOTOMETRIC_PALETTE, s.eightBitMap = true; }, 8},
    {"Cmyk8", [](TTiffFields& s) { s.samples = 4, s.photometric = PHOTOMETRIC_SEPARATED; }, 24, 1},
    {"Cmyk16Tiles",
     [](TTiffFields& s) {
       s.samples = 4, s.bits = 16, s.photometric = PHOTOMETRIC_SEPARATED, s.tiled = true;
     },
     24, 1},
    {"YCbCrThroughRgba",
     [](TTiffFields& s) {
       // Expected doesn't convert YCbCr but takes the samples for RGB, so the colours can't be
       // compared here.
       s.photometric = PHOTOMETRIC_YCBCR, s.rowsPerStrip = 2, s.width = 16, s.height = 16;
     },
     24, 255},
    {"JpegYCbCr",
     [](TTiffFields& s) {
       // JPEG loses detail in such noisy samples, so the colours are left out here as well. Strips
       // of 16 rows fit the 16-row blocks that JPEG uses when colour is stored at half size.
       s.compression = COMPRESSION_JPEG, s.photometric = PHOTOMETRIC_YCBCR, s.rowsPerStrip = 16, s.width = 16,
       s.height = 16;
     },
     24, 255},
    {"FirstOfTwoPages", [](TTiffFields& s) { s.secondPage = true; }, 24},
};

class TiffVariants : public testing::TestWithParam<TVariant> {};

TEST_P(TiffVariants, ReadAsTheFormulasSay) {
  TTiffFields s;
  GetParam().change(s);
  // Set after the change, so that every variant carries a resolution. The two axes differ to show
  // up a swap.
  s.xResolution = 300, s.yResolution = 150;
  const TReadResult read = ReadMemory(EncodeTiff(s), ".tif");
  ASSERT_EQ(read.code, ipOk);
  EXPECT_EQ(read.picture->BitCount(), GetParam().bits);
  EXPECT_EQ(read.picture->Width(), int32_t(s.width));
  // 300 dots an inch are 300 / 0.0254 = 11811.02 a metre, and 150 are 5905.5, which must be
  // rounded up to 5906.
  EXPECT_EQ(read.picture->Header().biXPelsPerMeter, 11811);
  EXPECT_EQ(read.picture->Header().biYPelsPerMeter, 5906);
  int wrong = 0;
  const int tolerance = GetParam().tolerance;
  for (uint32_t y = 0; y < s.height; ++y)
    for (uint32_t x = 0; x < s.width; ++x) {
      const RGBTRIPLE want = Expected(s, x, y), got = ColourAt(*read.picture, int(x), int(y));
      const int d = std::max({std::abs(want.rgbtRed - got.rgbtRed), std::abs(want.rgbtGreen - got.rgbtGreen),
                              std::abs(want.rgbtBlue - got.rgbtBlue)});
      // The count goes up only for wrong pixels, and just the first three are reported, so that a
      // broken variant doesn't flood the log.
      if (d > tolerance && wrong++ < 3)
        ADD_FAILURE() << x << "," << y << ": want " << int(want.rgbtRed) << " " << int(want.rgbtGreen) << " "
                      << int(want.rgbtBlue) << ", got " << int(got.rgbtRed) << " " << int(got.rgbtGreen)
                      << " " << int(got.rgbtBlue);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TiffVariants, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<TVariant>& info) { return info.param.name; });

TEST(Tiff, RoundTripUncompressedAndPackBits) {
  auto photo = MakePhotoLikePicture(45, 31);
  // 300 and 72 dots an inch in dots a metre: different on purpose, and both must survive the trip
  // through the file exactly.
  photo->Info->bmiHeader.biXPelsPerMeter = 11811;
  photo->Info->bmiHeader.biYPelsPerMeter = 2835;
  for (uint32_t format : {ipTiffUncompressed, ipTiffPackBits}) {
    const TReadResult read = RoundTrip(*photo, ".tif", ipWriteFlags + format);
    ASSERT_EQ(read.code, ipOk);
    EXPECT_TRUE(SamePixels(*read.picture, *photo));
    EXPECT_EQ(read.picture->Header().biXPelsPerMeter, 11811);
    EXPECT_EQ(read.picture->Header().biYPelsPerMeter, 2835);
  }
  // Palette pictures must keep their depth. At 19 pixels a row, 1 and 4 bits both end within a
  // byte.
  for (uint16_t bits : {1, 4, 8}) {
    auto indexed = MakeIndexedPicture(
        19, 5, bits,
        [](uint32_t i) {
          return RGBQUAD{uint8_t(i * 9), uint8_t(i), uint8_t(200 - i), 0};
        },
        [bits](int32_t x, int32_t y) { return uint8_t((3 * x + y) % (1 << bits)); });
    const TReadResult read = RoundTrip(*indexed, ".tif", ipWriteFlags + ipTiffPackBits);
    ASSERT_EQ(read.code, ipOk);
    EXPECT_EQ(read.picture->BitCount(), bits);
    EXPECT_EQ(MaxDifference(*read.picture, *indexed), 0);
  }
}

// Uncompressed RGB strips are read in bands straight from the file; rows
// this wide make bands of two rows, which run over the ends of strips of
// three. A file cut inside the pixels is refused, from a file or memory.
TEST(Tiff, PlainStripsReadInBandsAcrossStripsAndRefuseACutFile) {
  TTiffFields s;
  // A row has 135,000 bytes, and the 11 rows make strips of 3, 3, 3 and 2.
  s.width = 45000, s.height = 11, s.rowsPerStrip = 3;
  const std::vector<uint8_t> bytes = EncodeTiff(s);
  TTempDir dir;
  const std::string name = dir.File("wide.tif"), cut = dir.File("cut.tif");
  WriteBytes(name, bytes);
  for (const TReadResult& read : {ReadMemory(bytes, ".tif"), ReadFile(name)}) {
    ASSERT_EQ(read.code, ipOk);
    for (uint32_t y = 0; y < s.height; ++y)
      for (uint32_t x = 0; x < s.width; x += 997)
        ASSERT_EQ(ColourAt(*read.picture, int32_t(x), int32_t(y)), Expected(s, x, y));
  }
  // The pixels come before the directory: cutting the file's middle away
  // leaves the strips' offsets pointing past its end.
  std::vector<uint8_t> shorter(bytes.begin(), bytes.begin() + ptrdiff_t(bytes.size() / 2));
  shorter.insert(shorter.end(), bytes.end() - 4096, bytes.end());
  WriteBytes(cut, shorter);
  EXPECT_NE(ReadMemory(shorter, ".tif").code, ipOk);
  EXPECT_NE(ReadFile(cut).code, ipOk);
}

// Rows of runs around the PackBits limits (1, 2, 3, 127 to 130, 255 to 257
// bytes of one value, literals between), of 8-bit gray, read back by libtiff.
TEST(Tiff, PackBitsRunsOfEveryLengthReadBack) {
  // PackBits packs at most 128 bytes in one run or literal, so longer ones must be split: 129
  // leaves a single byte over, 257 is 128 + 128 + 1.
  const int runs[] = {1, 2, 3, 127, 128, 129, 130, 255, 256, 257, 1, 1, 2, 1, 3};
  int width = 0;
  for (const int run : runs) width += run;
  auto gray = MakeIndexedPicture(
      width, 6, 8,
      [](uint32_t i) {
        return RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
      },
      [&](int32_t x, int32_t y) {
        // Finds the run that holds column x: for x = 6 the runs 1, 2 and 3 are passed and k is 3.
        // The width is the sum of the runs, so k stays inside the array.
        int at = 0, k = 0;
        while (at + runs[k] <= x) at += runs[k++];
        // Even rows hold the runs; neighbours differ by 50, so they don't melt together. In odd
        // rows each byte differs from the next, which makes the whole row literal.
        return uint8_t(y % 2 ? (x * 37 + y) % 251 : (k * 50 + y) % 256);
      });
  const TReadResult read = RoundTrip(*gray, ".tif", ipWriteFlags + ipTiffPackBits);
  ASSERT_EQ(read.code, ipOk);
  EXPECT_EQ(MaxDifference(*read.picture, *gray), 0);
}

// The first directory entry with this tag: offset of its value field.
size_t EntryValue(const std::vector<uint8_t>& b, uint16_t tag) {
  // Bytes 4 to 7 of a TIFF header hold the offset of the first directory. The copies take numbers
  // as they lie, so file and machine must share a byte order, as they do for files libtiff writes
  // here.
  uint32_t ifd;
  std::memcpy(&ifd, b.data() + 4, 4);
  uint16_t count;
  std::memcpy(&count, b.data() + ifd, 2);
  for (uint16_t i = 0; i < count; ++i) {
    // A directory is a 2-byte count followed by entries of 12 bytes: tag (2), type (2), count (4)
    // and value (4). So the value is at entry + 8, the count 4 before it and the tag 8 before it.
    const size_t entry = ifd + 2 + 12 * size_t(i);
    uint16_t t;
    std::memcpy(&t, b.data() + entry, 2);
    if (t == tag) return entry + 8;
  }
  // Offset 0 is the file's header, so callers must ask only for tags that the file has.
  return 0;
}

TEST(TiffBadInput, GiveTheirCodes) {
  TTiffFields one;
  one.rowsPerStrip = 1000;  // one strip, so that its offset and count sit in the entries
  const std::vector<uint8_t> good = EncodeTiff(one);
  auto patched = [&](uint16_t tag, uint32_t value) {
    std::vector<uint8_t> b = good;
    const size_t at = EntryValue(b, tag);
    std::memcpy(b.data() + at, &value, 4);
    return b;
  };
  TTiffFields strips;  // four strips: their counts are an array elsewhere in the file
  std::vector<uint8_t> longCount = EncodeTiff(strips);
  {
    // Four counts don't fit into the four bytes of the value field, so it holds the offset of
    // their array.
    uint32_t array;
    std::memcpy(&array, longCount.data() + EntryValue(longCount, TIFFTAG_STRIPBYTECOUNTS), 4);
    const uint32_t huge = 0x7FFFFFF0;
    std::memcpy(longCount.data() + array + 12, &huge, 4);
  }
  std::vector<uint8_t> farDirectory = good;
  const uint32_t far = 0x7FFFFFF0;
  std::memcpy(farDirectory.data() + 4, &far, 4);
  TTiffFields rgb4 = one;
  rgb4.bits = 4;
  // Offsets for 300 million strips, in a file of a few hundred bytes: the
  // first four are the picture's, the rest is never allocated.
  std::vector<uint8_t> flood = EncodeTiff(strips);
  {
    const uint32_t count = 300000000;
    std::memcpy(flood.data() + EntryValue(flood, TIFFTAG_STRIPOFFSETS) - 4, &count, 4);
  }
  // Renaming the tag makes the entry vanish for a reader, while all offsets in the file stay
  // right.
  auto retagged = [&](uint16_t tag, uint16_t newTag) {
    std::vector<uint8_t> b = good;
    const size_t at = EntryValue(b, tag) - 8;
    std::memcpy(b.data() + at, &newTag, 2);
    return b;
  };
  TTiffFields packbits = one;
  packbits.compression = COMPRESSION_PACKBITS;
  packbits.photometric = PHOTOMETRIC_MINISBLACK, packbits.samples = 1;
  std::vector<uint8_t> overrun = EncodeTiff(packbits);
  {
    // A run of 128 bytes at the start of the strip: far past the 21-byte row.
    uint32_t offset;
    std::memcpy(&offset, overrun.data() + EntryValue(overrun, TIFFTAG_STRIPOFFSETS), 4);
    // In PackBits a header byte n below zero repeats the next byte 1 - n times: 1 + 127 = 128.
    overrun[offset] = uint8_t(-127), overrun[offset + 1] = 7;
  }
  TTiffFields floats = one;
  floats.bits = 32, floats.sampleFormat = SAMPLEFORMAT_IEEEFP;
  TTiffFields twoSamples = one;
  twoSamples.samples = 2;
  std::vector<uint8_t> cut = good;
  // libtiff puts the directory behind the pixels, so the half that is left has a header pointing
  // past its end.
  cut.resize(good.size() / 2);
  // An offset table of one entry where the picture has four strips or
  // tiles: what libtiff fills in for the missing entries points at the
  // file's own header.
  auto shortTable = [](const TTiffFields& fields, uint16_t tag) {
    std::vector<uint8_t> b = EncodeTiff(fields);
    const size_t at = EntryValue(b, tag);
    // The count becomes 1 and the first four bytes of the array move into the value field, because
    // a single offset is stored in the entry itself.
    uint32_t array, one = 1;
    std::memcpy(&array, b.data() + at, 4);
    std::memcpy(b.data() + at - 4, &one, 4);
    std::memcpy(b.data() + at, b.data() + array, 4);
    return b;
  };
  TTiffFields tiles;
  // 40 by 20 pixels take three by two tiles.
  tiles.tiled = true, tiles.width = 40, tiles.height = 20;

  // Each case has a name, the file's bytes and the code that reading must return. The flood is the
  // one that must succeed: its surplus entries are no reason to refuse the picture.
  const std::pair<const char*, std::pair<std::vector<uint8_t>, int32_t>> cases[] = {
      {"StripOffsetPastTheEnd", {patched(TIFFTAG_STRIPOFFSETS, 0x7FFFFFF0), ipEndOfFile}},
      {"StripByteCountPastTheEnd", {longCount, ipEndOfFile}},
      {"StripOffsetsMissing", {retagged(TIFFTAG_STRIPOFFSETS, 65000), ipBadFormat}},
      {"PackBitsRunPastTheRow", {overrun, ipBadFormat}},
      {"RgbOfFourBits", {EncodeTiff(rgb4), ipUnsupported}},
      {"FloatSamples", {EncodeTiff(floats), ipUnsupported}},
      {"RgbWithTwoSamples", {EncodeTiff(twoSamples), ipUnsupported}},
      {"FirstDirectoryPastTheEnd", {farDirectory, ipBadFormat}},
      {"FileCutInHalf", {cut, ipBadFormat}},
      {"StripOffsetFlood", {flood, ipOk}},
      {"StripOffsetsShort", {shortTable(strips, TIFFTAG_STRIPOFFSETS), ipBadFormat}},
      {"TileOffsetsShort", {shortTable(tiles, TIFFTAG_TILEOFFSETS), ipBadFormat}},
  };
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    ExpectReadCode(c.first, ".tif", c.second);
  }
}

}  // namespace
