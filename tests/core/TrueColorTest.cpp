/*
 * Expands indexed pictures to 24 bits and checks colours, size and resolution, then the pictures
 * that need no change or are refused. MakeIndexed derives both indices and table from simple
 * formulas, so a test can work out the expected colour from x and y alone. ExpandToTrueColor
 * changes the picture it is given, so the results are read from the same object.
 */
#include "core/TrueColor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/support/Pictures.h"

namespace {

// A picture of `bits` per pixel whose pixel (x, y) has the index
// (x + 3 y) modulo the table size, and a table entry i of (i, 2 i, 255 - i).
std::unique_ptr<TDIBImage> MakeIndexed(uint16_t bits, int32_t width, int32_t height,
                                       uint32_t tableEntries = 0) {
  BITMAPINFOHEADER header = MakeHeader24(width, height);
  header.biBitCount = bits;
  header.biClrUsed = tableEntries;
  header.biXPelsPerMeter = 11811;
  header.biYPelsPerMeter = 5905;
  auto made = std::make_unique<TDIBImage>();
  TDIBImage& picture = *made;
  EXPECT_TRUE(picture.CreateFromHeader(header));
  const uint32_t entries = tableEntries ? tableEntries : 1u << bits;
  for (uint32_t i = 0; i < entries; ++i)
    picture.Info->bmiColors[i] = RGBQUAD{uint8_t(255 - i), uint8_t(2 * i), uint8_t(i), 0};
  // The indices are ORed in below, which needs rows of zeros.
  std::memset(picture.Bits, 0, picture.ImageSize());
  const uint32_t mask = (1u << bits) - 1;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = picture.PictureRow(y);
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t index = uint32_t(x + 3 * y) & mask;
      const uint32_t bit = uint32_t(x) * bits;
      // The leftmost pixel has the highest bits. With 4 bits, x = 0 is shifted by 4 and x = 1 by
      // 0; with 1 bit, x = 9 falls into byte 1, shifted by 6.
      row[bit / 8] |= uint8_t(index << (8 - bits - bit % 8));
    }
  }
  return made;
}

TEST(TrueColor, IndexedPicturesKeepTheirVisiblePixels) {
  for (const uint16_t bits : {1, 4, 8}) {
    SCOPED_TRACE(bits);
    // Widths that end in the middle of a byte and of a 4-byte row.
    auto made = MakeIndexed(bits, 13, 5);
    TDIBImage& picture = *made;
    ASSERT_EQ(ExpandToTrueColor(picture), TExpandResult::Done);
    ASSERT_EQ(picture.BitCount(), 24u);
    EXPECT_EQ(picture.Width(), 13);
    EXPECT_EQ(picture.Height(), 5);
    EXPECT_EQ(picture.Header().biXPelsPerMeter, 11811);
    EXPECT_EQ(picture.Header().biYPelsPerMeter, 5905);
    EXPECT_EQ(picture.Header().biClrUsed, 0u);
    EXPECT_EQ(picture.HeaderSize(), 40u);
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 13; ++x) {
        // At 4 bits pixel (12, 4) has the index 24 & 15 = 8 and so the colour (247, 16, 8).
        const uint8_t i = uint8_t((x + 3 * y) & ((1 << bits) - 1));
        EXPECT_EQ(PixelAt(picture, x, y), (RGBTRIPLE{uint8_t(255 - i), uint8_t(2 * i), i})) << x << "," << y;
      }
  }
}

TEST(TrueColor, IndicesPastAShortTableShowBlack) {
  auto picture = MakeIndexed(4, 8, 1, 3);  // indices 0..7, a table of 3
  ASSERT_EQ(ExpandToTrueColor(*picture), TExpandResult::Done);
  // Index 2 is the last with an entry; 3 to 7 must not read past the table.
  EXPECT_EQ(PixelAt(*picture, 2, 0), (RGBTRIPLE{253, 4, 2}));
  EXPECT_EQ(PixelAt(*picture, 3, 0), (RGBTRIPLE{0, 0, 0}));
  EXPECT_EQ(PixelAt(*picture, 7, 0), (RGBTRIPLE{0, 0, 0}));
}

TEST(TrueColor, TrueColourStaysOtherDepthsAreRefused) {
  auto photo = MakePhotoLikePicture(6, 4);
  const uint8_t* bits = photo->Bits;
  EXPECT_EQ(ExpandToTrueColor(*photo), TExpandResult::Done);
  // The same address shows that the pixel memory was not replaced.
  EXPECT_EQ(photo->Bits, bits);  // not copied

  for (const uint16_t depth : {16, 32}) {
    BITMAPINFOHEADER header = MakeHeader24(4, 4);
    header.biBitCount = depth;
    TDIBImage deep;
    ASSERT_TRUE(deep.CreateFromHeader(header));
    EXPECT_EQ(ExpandToTrueColor(deep), TExpandResult::Unsupported) << depth;
    EXPECT_EQ(deep.BitCount(), depth);
  }
  auto compressed = MakeIndexed(8, 4, 4);
  // Uncompressed 8-bit pictures are accepted, so the compression alone is the reason for the
  // refusal.
  compressed->Info->bmiHeader.biCompression = BI_RLE8;
  EXPECT_EQ(ExpandToTrueColor(*compressed), TExpandResult::Unsupported);
  TDIBImage empty;
  EXPECT_EQ(ExpandToTrueColor(empty), TExpandResult::Unsupported);
}

}  // namespace
