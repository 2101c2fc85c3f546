/*
 * Exercises the picture object through its life: creation from a header, copying, attaching
 * foreign memory, release and failed allocation. The tests count live global blocks before and
 * after to show who owns what, and lower the allocation limit to force failures. The remaining
 * tests cover the black and white limits and the format bits for saving. The allocation limit is
 * shared state, so each test that sets it must put it back to 0.
 */
#include "core/DIBImage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/Pictures.h"

using namespace platform;

namespace {

BITMAPINFOHEADER Header(int32_t width, int32_t height, uint16_t bits, uint32_t clrUsed = 0) {
  BITMAPINFOHEADER h = MakeHeader24(width, height);
  h.biBitCount = bits;
  h.biClrUsed = clrUsed;
  return h;
}

struct SizeCase {
  int32_t width, height;
  uint16_t bits;
  uint32_t clrUsed;
  uint32_t headerSize, rowSize;
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter when a case
// fails.
void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.width << "x" << c.height << "x" << c.bits << " clrUsed " << c.clrUsed;
}

class DIBImageSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(DIBImageSizes, FollowTheHeader) {
  const SizeCase c = GetParam();
  TDIBImage picture;
  ASSERT_TRUE(picture.CreateFromHeader(Header(c.width, c.height, c.bits, c.clrUsed)));
  EXPECT_EQ(picture.HeaderSize(), c.headerSize);
  EXPECT_EQ(picture.RowSize(), c.rowSize);
  EXPECT_EQ(picture.ImageSize(), c.rowSize * uint32_t(c.height));
  // The pixels follow the header and colour table directly in the same block.
  EXPECT_EQ(picture.Bits, reinterpret_cast<uint8_t*>(picture.Info) + c.headerSize);
}

// Rows are padded to 4 bytes: 5 pixels of 24 bits need 15 bytes and take 16, and 33 pixels of 1
// bit need 5 and take 8. The header is 40 bytes plus 4 per colour. With clrUsed 0 an 8-bit picture
// has 256 colours, giving 1064; with 16 it has 104. A 24-bit picture may carry a table too, so 3
// colours give 52.
INSTANTIATE_TEST_SUITE_P(Table, DIBImageSizes,
                         testing::Values(SizeCase{1, 1, 24, 0, 40, 4}, SizeCase{5, 2, 24, 0, 40, 16},
                                         SizeCase{4, 3, 24, 0, 40, 12}, SizeCase{10, 1, 8, 0, 1064, 12},
                                         SizeCase{10, 1, 8, 16, 104, 12}, SizeCase{33, 1, 1, 0, 48, 8},
                                         SizeCase{3, 1, 4, 0, 104, 4}, SizeCase{7, 2, 24, 3, 52, 24}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, so the name is built from all four inputs.
                           const SizeCase& c = info.param;
                           return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" +
                                  std::to_string(c.bits) + "bit_" + std::to_string(c.clrUsed) + "colours";
                         });

TEST(DIBImage, EmptyObjectHasNoSizesAndDefaultLimits) {
  TDIBImage picture;
  EXPECT_TRUE(picture.IsEmpty());
  EXPECT_EQ(picture.HeaderSize(), 0u);
  EXPECT_EQ(picture.RowSize(), 0u);
  EXPECT_EQ(picture.ImageSize(), 0u);
  EXPECT_EQ(picture.BitCount(), 0u);
  EXPECT_FALSE(picture.Corrected);
  EXPECT_EQ(picture.WhiteLimit, (RGBTRIPLE{255, 255, 255}));
  EXPECT_EQ(picture.BlackLimit, (RGBTRIPLE{0, 0, 0}));
}

TEST(DIBImage, CreateLikeCopiesHeaderAndColourTable) {
  TDIBImage source;
  ASSERT_TRUE(source.CreateFromHeader(Header(3, 2, 8)));
  // The header leaves clrUsed at 0, so the 8-bit table has room for all 256 entries.
  for (int i = 0; i < 256; ++i) source.Info->bmiColors[i] = RGBQUAD{uint8_t(i), uint8_t(255 - i), 7, 0};
  source.Info->bmiHeader.biXPelsPerMeter = 2835;
  TDIBImage copy;
  ASSERT_TRUE(copy.CreateLike(source));
  // HeaderSize includes the colour table, so this compares the resolution and every colour in one
  // go.
  EXPECT_EQ(std::memcmp(copy.Info, source.Info, source.HeaderSize()), 0);
  EXPECT_NE(copy.Memory, source.Memory);
}

TEST(DIBImage, AllocationFailureLeavesTheObjectEmpty) {
  TDIBImage picture;
  ASSERT_TRUE(picture.CreateFromHeader(Header(4, 4, 24)));
  // The new picture needs 30000 bytes for its pixels alone, far over this limit. The earlier 4x4
  // picture is not kept as a fallback: a failed creation leaves nothing.
  SetGlobalAllocLimitForTesting(1000);
  EXPECT_FALSE(picture.CreateFromHeader(Header(100, 100, 24)));
  SetGlobalAllocLimitForTesting(0);
  EXPECT_TRUE(picture.IsEmpty());
  EXPECT_EQ(picture.Memory, nullptr);
  EXPECT_EQ(picture.Bits, nullptr);
}

TEST(DIBImage, FreeImageWithoutReleaseKeepsTheBlockAlive) {
  const size_t before = GlobalBlocksAlive();
  // A 2x2 picture at 24 bits has rows of 6 bytes padded to 8, hence 16 bytes of pixels after the
  // 40-byte header.
  HGLOBAL block = GlobalAlloc(GHND, 40 + 16);
  auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
  *header = MakeHeader24(2, 2);
  GlobalUnlock(block);
  {
    TDIBImage picture;
    picture.AttachGlobal(block);
    EXPECT_EQ(picture.Memory, block);
    EXPECT_EQ(picture.Width(), 2);
    picture.Corrected = true;
    picture.FreeImage(false);
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_TRUE(picture.Corrected);  // survives FreeImage
  }
  // Neither FreeImage(false) nor the destructor has freed the block, so it is the caller's again
  // and is freed below.
  EXPECT_EQ(GlobalBlocksAlive(), before + 1);
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_EQ(GlobalBlocksAlive(), before);
}

TEST(DIBImage, EveryStorageModeIsFreedOnDestruction) {
  // The inner scope makes all three destructors run before the blocks are counted again.
  const size_t before = GlobalBlocksAlive();
  {
    TDIBImage global;
    ASSERT_TRUE(global.CreateFromHeader(Header(8, 8, 24)));
    TDIBImage section;
    ASSERT_TRUE(section.CreateSection(global.Info));
    EXPECT_NE(section.Bitmap, nullptr);
    EXPECT_NE(section.Memory, nullptr);
    EXPECT_EQ(section.Bits[0], 0);  // sections start zero-filled
    HGLOBAL headerBlock = GlobalAlloc(GMEM_MOVEABLE, 40);
    // Eight pixels of 3 bytes make a row of 24 bytes, which needs no padding, times 8 rows.
    HGLOBAL pixelBlock = GlobalAlloc(GMEM_MOVEABLE, 8 * 24);
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(headerBlock));
    info->bmiHeader = MakeHeader24(8, 8);
    TDIBImage separate;
    // Header and pixels lie in two blocks here. Passing both handles hands over ownership, and
    // Memory stays null because there is no single block.
    separate.AttachMemory(info, static_cast<uint8_t*>(GlobalLock(pixelBlock)), headerBlock, pixelBlock);
    EXPECT_EQ(separate.Memory, nullptr);
    EXPECT_EQ(separate.Bitmap, nullptr);
    EXPECT_EQ(separate.Width(), 8);
    EXPECT_GT(GlobalBlocksAlive(), before);
  }
  EXPECT_EQ(GlobalBlocksAlive(), before);
}

TEST(DIBImage, SectionFailureFreesTheHeaderCopy) {
  TDIBImage global;
  ASSERT_TRUE(global.CreateFromHeader(Header(100, 100, 24)));
  // Counted after the source picture exists, so a difference can only come from the failed
  // section.
  const size_t before = GlobalBlocksAlive();
  // Room enough for the 40-byte header copy but not for 30000 bytes of pixels, so the failure
  // comes after the header has been allocated.
  SetGlobalAllocLimitForTesting(2000);
  TDIBImage section;
  EXPECT_FALSE(section.CreateSection(global.Info));
  SetGlobalAllocLimitForTesting(0);
  EXPECT_TRUE(section.IsEmpty());
  EXPECT_EQ(GlobalBlocksAlive(), before);
}

TEST(DIBImageLimits, FewerThanFiftyPixelsKeepFullRange) {
  auto picture = MakeFlatPicture(7, 7, {100, 120, 140});  // 49 pixels
  picture->ComputeLimits();
  EXPECT_EQ(picture->BlackLimit, (RGBTRIPLE{0, 0, 0}));
  EXPECT_EQ(picture->WhiteLimit, (RGBTRIPLE{255, 255, 255}));
}

TEST(DIBImageLimits, FlatPictureHasItsValueAsBothLimits) {
  auto picture = MakeFlatPicture(10, 5, {100, 120, 140});  // 50 pixels
  picture->ComputeLimits();
  EXPECT_EQ(picture->BlackLimit, (RGBTRIPLE{100, 120, 140}));
  EXPECT_EQ(picture->WhiteLimit, (RGBTRIPLE{100, 120, 140}));
}

TEST(DIBImageLimits, ThresholdIsAnAbsoluteCountOfFifty) {
  // 49 pixels at 0 and 255 do not move the limits; the 50th does.
  auto picture = MakePicture(100, 10, [](int32_t x, int32_t y) -> RGBTRIPLE {
    const int i = y * 100 + x;
    if (i < 49) return {0, 0, 0};
    if (i >= 1000 - 50) return {255, 255, 255};
    // Blue runs from 10 to 209 here, and 10 occurs only at i = 200, 400, 600 and 800.
    return {uint8_t(10 + i % 200), 128, 128};
  });
  picture->ComputeLimits();
  EXPECT_EQ(picture->BlackLimit.rgbtBlue, 10);    // 49 zeros and four 10s reach 50 at 10
  EXPECT_EQ(picture->BlackLimit.rgbtGreen, 128);  // 49 zeros alone never do
  EXPECT_EQ(picture->WhiteLimit.rgbtBlue, 255);   // exactly 50 at 255
  EXPECT_EQ(picture->WhiteLimit.rgbtGreen, 255);
}

TEST(DIBImageLimits, OtherDepthsKeepTheLimits) {
  TDIBImage picture;
  ASSERT_TRUE(picture.CreateFromHeader(Header(10, 10, 8)));
  std::memset(picture.Bits, 7, picture.ImageSize());
  // Values that neither the defaults nor a computation over pixels of 7 would give, so any write
  // would show.
  picture.WhiteLimit = {1, 2, 3};
  picture.ComputeLimits();
  EXPECT_EQ(picture.WhiteLimit, (RGBTRIPLE{1, 2, 3}));
}

TEST(DIBImageSave, FormatBitsFollowTheExtension) {
  TSaveOptions options;
  options.TiffCompression = 1;
  // TIFF compression 1 adds 192 to the base and JPEG quality 8 adds 0x8000. The upper-case
  // extension works like the lower-case one below.
  EXPECT_EQ(778 + SaveFormatBits("a/b.TIF", options), 970u);
  options.JpegQuality = 8;
  EXPECT_EQ(778 + SaveFormatBits("x.jpg", options), 0x830Au);
  options.PngInterlaced = true;
  EXPECT_EQ(SaveFormatBits("x.png", options), 65536u);
  options.PngInterlaced = false;
  EXPECT_EQ(SaveFormatBits("x.png", options), 0u);
  // The TIFF and JPEG options are still set at this point, yet a BMP or PCX name picks up none of
  // their bits.
  EXPECT_EQ(SaveFormatBits("x.bmp", options), 0u);
  EXPECT_EQ(SaveFormatBits("x.pcx", options), 0u);
  options.TiffCompression = 0;
  EXPECT_EQ(SaveFormatBits("x.tif", options), 32u);
}

}  // namespace
