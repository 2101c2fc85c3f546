// The composition: sizes from the frame extent, the stacking order, black
// where nothing lies, pictures left out, other pixel formats converted, and
// results too large refused before anything is allocated.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "panorama/BuildPanorama.h"
#include "platform/DibLayout.h"
#include "platform/GlobalMemory.h"
#include "tests/panorama/PanoramaFixtures.h"
#include "tests/support/Pictures.h"

namespace {

// RGBTRIPLE holds blue, green and red in that order, so {0, 0, 255} is red and {255, 0, 0} is
// blue.
constexpr RGBTRIPLE kBlack{0, 0, 0};
constexpr RGBTRIPLE kRed{0, 0, 255};
constexpr RGBTRIPLE kBlue{255, 0, 0};

// Pixel (x, y) of picture `seed` tells where it came from.
std::unique_ptr<TDIBImage> Tagged(int32_t width, int32_t height, uint8_t seed) {
  // x goes into blue, y into green and the seed into red. The casts keep the low 8 bits, so a
  // coordinate is unique up to 255; the pictures tagged here are at most 100 pixels wide.
  return MakePicture(width, height, [seed](int32_t x, int32_t y) {
    return RGBTRIPLE{uint8_t(x), uint8_t(y), seed};
  });
}

// X and Y count from the top left of the result, which is the corner of the frame extent and not
// the panorama's origin.
struct TExpectedPixel {
  int32_t X, Y;
  RGBTRIPLE Colour;
};

// Arrange makes the pictures and places them. The panorama is given plain pointers, so `pictures`
// owns the objects and has to outlive it. Width, Height and Pixels are checked just for pbOk.
struct TCompositionCase {
  const char* Name;
  std::function<void(std::vector<std::unique_ptr<TDIBImage>>& pictures, TPanoramaData& panorama)> Arrange;
  int Result;
  int32_t Width, Height;
  std::vector<TExpectedPixel> Pixels;
};

const std::vector<TCompositionCase>& Cases() {
  static const std::vector<TCompositionCase> cases{
      {"one picture is copied",
       [](auto& p, TPanoramaData& panorama) {
         p.push_back(Tagged(37, 21, 9));
         panorama = PanoramaOf({p[0].get()});
       },
       pbOk,
       37,
       21,
       {{0, 0, {0, 0, 9}}, {36, 20, {36, 20, 9}}}},
      {"two cascaded pictures: the first covers the overlap, two corners black",
       [](auto& p, TPanoramaData& panorama) {
         // The cascade puts the second picture at (20, 20), so the result is 20 + 100 by 20 + 80.
         // Red ends at (99, 79); (100, 0) lies right of red and above blue, hence black.
         p.push_back(MakeFlatPicture(100, 80, kRed));
         p.push_back(MakeFlatPicture(100, 80, kBlue));
         panorama = PanoramaOf({p[0].get(), p[1].get()});
       },
       pbOk,
       120,
       100,
       {{20, 20, kRed},
        {99, 79, kRed},
        {100, 20, kBlue},
        {20, 80, kBlue},
        {119, 99, kBlue},
        {100, 0, kBlack},
        {119, 19, kBlack},
        {0, 80, kBlack},
        {19, 99, kBlack}}},
      {"the frame extent sets the size, not the picture extent",
       [](auto& p, TPanoramaData& panorama) {
         p.push_back(Tagged(100, 80, 1));
         p.push_back(Tagged(100, 80, 2));
         panorama = PanoramaOf({p[0].get(), p[1].get()});
         // The first covers x from 100 to 200, the second from 10 + 50 = 60 to 10 + 100 = 110, so
         // the extent runs from 60 to 200 and is 140 wide. Result x 39 is panorama x 99, column 89
         // of the second; x 40 is panorama x 100, where column 0 of the first takes over.
         panorama.Images[0].X = 100, panorama.Images[0].Y = 0;
         // The right half of the second overlaps the first by 10 pixels.
         panorama.Images[1].X = 10, panorama.Images[1].Y = 0;
         panorama.Images[1].Frame = {50, 0, 100, 80};
       },
       pbOk,
       140,
       80,
       {{0, 0, {50, 0, 2}}, {39, 79, {89, 79, 2}}, {40, 5, {0, 5, 1}}, {139, 0, {99, 0, 1}}}},
      {"a picture outside the common frame is left out",
       [](auto& p, TPanoramaData& panorama) {
         p.push_back(MakeFlatPicture(100, 80, kRed));
         p.push_back(MakeFlatPicture(30, 30, kBlue));
         panorama = PanoramaOf({p[0].get(), p[1].get()});
         panorama.Images[1].X = 300, panorama.Images[1].Y = 300;
         // 90 - 10 by 70 - 5 gives 80 x 65. The blue picture at (300, 300) does not meet this
         // frame, so it must add neither pixels nor size.
         panorama.CommonFrame = {10, 5, 90, 70};
         panorama.ApplyCommonFrame();
       },
       pbOk,
       80,
       65,
       {{0, 0, kRed}, {79, 64, kRed}}},
      {"nothing included makes nothing",
       [](auto& p, TPanoramaData& panorama) {
         p.push_back(MakeFlatPicture(10, 10, kRed));
         p.push_back(MakeFlatPicture(10, 10, kBlue));
         panorama = PanoramaOf({p[0].get(), p[1].get()});
         // An excluded picture gives up its index, so the second call with 0 has to reach the
         // picture that began at index 1. The expected pbEmpty depends on that.
         panorama.SetIncluded(0, false);
         panorama.SetIncluded(0, false);
       },
       pbEmpty,
       0,
       0,
       {}},
      {"every frame without area makes nothing",
       [](auto& p, TPanoramaData& panorama) {
         p.push_back(MakeFlatPicture(10, 10, kRed));
         panorama = PanoramaOf({p[0].get()});
         // Left equals Right: the picture is still included, but its frame has no width.
         panorama.Images[0].Frame = {4, 0, 4, 10};
       },
       pbEmpty,
       0,
       0,
       {}},
      {"an excluded picture on top gives up its place",
       [](auto& p, TPanoramaData& panorama) {
         p.push_back(MakeFlatPicture(10, 10, kRed));
         p.push_back(MakeFlatPicture(10, 10, kBlue));
         panorama = PanoramaOf({p[0].get(), p[1].get()});
         // Both pictures lie at the same place, so red would hide blue completely if it were still
         // composed.
         panorama.Images[1].X = panorama.Images[1].Y = 0;
         panorama.SetIncluded(0, false);
       },
       pbOk,
       10,
       10,
       {{0, 0, kBlue}, {9, 9, kBlue}}},
  };
  return cases;
}

TEST(BuildPanorama, CompositionTable) {
  for (const TCompositionCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    std::vector<std::unique_ptr<TDIBImage>> pictures;
    TPanoramaData panorama;
    c.Arrange(pictures, panorama);
    // Starts with an object in place, so the pbEmpty cases show that BuildPanorama itself clears
    // the pointer.
    std::unique_ptr<TDIBImage> result = std::make_unique<TDIBImage>();
    ASSERT_EQ(BuildPanorama(panorama, result), c.Result);
    if (c.Result != pbOk) {
      EXPECT_EQ(result, nullptr);
      continue;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Width(), c.Width);
    EXPECT_EQ(result->Height(), c.Height);
    for (const TExpectedPixel& e : c.Pixels)
      EXPECT_EQ(PixelAt(*result, e.X, e.Y), e.Colour) << "at " << e.X << "," << e.Y;
  }
}

TEST(BuildPanorama, OnePictureGivesAnIdenticalCopyWithItsResolution) {
  auto picture = MakePhotoLikePicture(61, 43, 5);
  // The two directions get different values, so that swapping them would show.
  picture->Info->bmiHeader.biXPelsPerMeter = 11811;
  picture->Info->bmiHeader.biYPelsPerMeter = 5905;
  std::unique_ptr<TDIBImage> result;
  ASSERT_EQ(BuildPanorama(PanoramaOf({picture.get()}), result), pbOk);
  EXPECT_TRUE(SamePixels(*result, *picture));
  EXPECT_EQ(result->Header().biXPelsPerMeter, 11811);
  EXPECT_EQ(result->Header().biYPelsPerMeter, 5905);
}

// Every covered pixel of a cascade of photo-like pictures comes from the
// highest picture that covers it.
TEST(BuildPanorama, EveryPixelComesFromTheHighestPictureOverIt) {
  std::vector<std::unique_ptr<TDIBImage>> pictures;
  for (uint32_t i = 0; i < 4; ++i) pictures.push_back(MakePhotoLikePicture(50 + 7 * int32_t(i), 40, i + 1));
  TPanoramaData panorama =
      PanoramaOf({pictures[0].get(), pictures[1].get(), pictures[2].get(), pictures[3].get()});
  // The trimmed frame leaves places that are inside the picture but outside its frame; they must
  // show a lower picture or black.
  panorama.Images[2].Frame = {3, 4, 30, 33};
  panorama.Images[1].X = 45;
  std::unique_ptr<TDIBImage> result;
  ASSERT_EQ(BuildPanorama(panorama, result), pbOk);
  const TRect e = panorama.FrameExtent();
  for (int32_t y = 0; y < result->Height(); ++y)
    for (int32_t x = 0; x < result->Width(); ++x) {
      // Result pixel (0, 0) is the corner of the extent, so that corner is added to get panorama
      // coordinates. HitTest gives a negative index where no frame covers the point; otherwise the
      // picture's place is subtracted to find its own pixel.
      const TPoint p{x + e.Left, y + e.Top};
      const int hit = panorama.HitTest(p);
      const TImagePanoramaData* image = hit >= 0 ? &panorama.Images[size_t(hit)] : nullptr;
      const RGBTRIPLE expected = image ? PixelAt(*image->Picture, p.X - image->X, p.Y - image->Y) : kBlack;
      ASSERT_EQ(PixelAt(*result, x, y), expected) << "at " << x << "," << y;
    }
}

TEST(BuildPanorama, OtherDepthsTakeTheTopPicturesFormat) {
  const std::vector<RGBQUAD> four{{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 200, 0}, {0, 200, 0, 0}};
  auto indexed = MakeIndexedPicture(9, 5, 4, four, [](int32_t x, int32_t) { return uint32_t(x % 4); });
  // Each third is close to a table entry without equalling it: {10, 190, 20} differs from green
  // {0, 200, 0} by 10, 10 and 20.
  auto colour = MakePicture(9, 5, [](int32_t x, int32_t) {
    return x < 3 ? RGBTRIPLE{250, 250, 250} : x < 6 ? RGBTRIPLE{10, 190, 20} : RGBTRIPLE{30, 20, 180};
  });

  // 24 bits on top: the palette picture's colours, exactly.
  {
    TPanoramaData panorama = PanoramaOf({colour.get(), indexed.get()});
    // Side by side without overlap, so result column 9 + x shows column x of the palette picture.
    panorama.Images[1].X = 9, panorama.Images[1].Y = 0;
    std::unique_ptr<TDIBImage> result;
    ASSERT_EQ(BuildPanorama(panorama, result), pbOk);
    ASSERT_EQ(result->BitCount(), 24u);
    for (int32_t x = 0; x < 9; ++x) {
      const RGBQUAD e = four[size_t(x % 4)];
      EXPECT_EQ(PixelAt(*result, 9 + x, 2), (RGBTRIPLE{e.rgbBlue, e.rgbGreen, e.rgbRed})) << x;
    }
  }
  // 4 bits on top, at an odd place: the colour picture in the nearest entries.
  {
    TPanoramaData panorama = PanoramaOf({indexed.get(), colour.get()});
    // Two 4-bit pixels share a byte, so x = 3 starts in the middle of one. Y = 5 is directly below
    // the 5 rows of the palette picture, so nothing overlaps. Source columns 0, 4 and 8, read
    // below, fall into the white, green and red thirds.
    panorama.Images[1].X = 3, panorama.Images[1].Y = 5;
    std::unique_ptr<TDIBImage> result;
    ASSERT_EQ(BuildPanorama(panorama, result), pbOk);
    ASSERT_EQ(result->BitCount(), 4u);
    EXPECT_EQ(std::memcmp(result->Info->bmiColors, four.data(), 4 * sizeof(RGBQUAD)), 0);
    const RGBTRIPLE white{255, 255, 255}, green{0, 200, 0}, red{0, 0, 200};
    EXPECT_EQ(ColourAt(*result, 3, 5), white);
    EXPECT_EQ(ColourAt(*result, 3 + 4, 7), green);
    EXPECT_EQ(ColourAt(*result, 3 + 8, 9), red);
    // The palette picture itself is copied index for index.
    for (int32_t x = 0; x < 9; ++x) EXPECT_EQ(ColourAt(*result, x, 1), ColourAt(*indexed, x, 1)) << x;
  }
}

// Where index 0 of the top picture's table is not black, the places no
// frame covers still are.
TEST(BuildPanorama, UncoveredPlacesAreBlackInAColourTable) {
  // Black is entry 1 and entry 0 is white, so pixels merely filled with zeros would show white in
  // the gaps. The pictures lie at (0, 0) and (20, 20), which leaves (25, 0) and (0, 25) uncovered.
  const std::vector<RGBQUAD> table{{255, 255, 255, 0}, {0, 0, 0, 0}, {0, 0, 255, 0}};
  auto top = MakeIndexedPicture(10, 10, 8, table, [](int32_t, int32_t) { return 2u; });
  auto below = MakeIndexedPicture(10, 10, 8, table, [](int32_t, int32_t) { return 0u; });
  std::unique_ptr<TDIBImage> result;
  ASSERT_EQ(BuildPanorama(PanoramaOf({top.get(), below.get()}), result), pbOk);
  EXPECT_EQ(ColourAt(*result, 25, 0), kBlack);
  EXPECT_EQ(ColourAt(*result, 0, 25), kBlack);
  EXPECT_EQ(ColourAt(*result, 0, 0), (RGBTRIPLE{0, 0, 255}));
  EXPECT_EQ(ColourAt(*result, 29, 29), (RGBTRIPLE{255, 255, 255}));
}

// Headers only: a picture that claims its size and has no pixels, so that
// a refusal must come before any pixel is read or any block is made.
class THeaderOnlyPicture {
 public:
  THeaderOnlyPicture(int32_t width, int32_t height) {
    info_.bmiHeader = MakeHeader24(width, height);
    picture_.AttachMemory(&info_, nullptr, nullptr, nullptr);
  }
  ~THeaderOnlyPicture() { picture_.FreeImage(false); }
  const TDIBImage& Picture() const { return picture_; }

 private:
  // Declared before picture_, which is given its address: members are destroyed in reverse order,
  // so the header outlives the picture.
  BITMAPINFO info_{};
  TDIBImage picture_;
};

TEST(BuildPanorama, ResultsBeyondTheLimitsAreRefusedBeforeAllocation) {
  // Counted before the two pictures exist, so the comparison after the refusal also requires that
  // they hold no global block themselves.
  const size_t blocks = platform::GlobalBlocksAlive();
  // Two pictures of 2^28 pixels, one beside and below the other: 3 x 2^28.
  THeaderOnlyPicture a(16384, 16384), b(16384, 16384);
  TPanoramaData panorama = PanoramaOf({&a.Picture(), &b.Picture()});
  // The extent is 16384 + 16384 = 32768 wide and 8192 + 16384 = 24576 high, which makes 805306368
  // pixels.
  panorama.Images[1].X = 16384, panorama.Images[1].Y = 8192;
  std::unique_ptr<TDIBImage> result;
  EXPECT_EQ(BuildPanorama(panorama, result), pbNoMemory);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(platform::GlobalBlocksAlive(), blocks);

  const BITMAPINFOHEADER h = MakeHeader24(1, 1);
  // 2^15 x 2^14 = 2^29 pixels are still allowed at 24 bits, and one more column is refused. The
  // 2^40 below does not fit in 32 bits, so the size has to arrive as a 64-bit value.
  EXPECT_TRUE(PanoramaSizeAllowed(h, 1 << 15, 1 << 14));
  EXPECT_FALSE(PanoramaSizeAllowed(h, (1 << 15) + 1, 1 << 14));
  EXPECT_FALSE(PanoramaSizeAllowed(h, int64_t(1) << 40, 1));
  EXPECT_FALSE(PanoramaSizeAllowed(h, 0, 10));
  BITMAPINFOHEADER wide = h;
  wide.biBitCount = 32;
  wide.biClrUsed = 0xFFFFFFFF;  // a table claimed larger than any block
  // 100 x 100 pixels at 32 bits take just 40000 bytes, so the refusal has to come from the table:
  // 0xFFFFFFFF entries of 4 bytes are almost 16 GiB, a product that itself needs more than 32
  // bits.
  EXPECT_FALSE(PanoramaSizeAllowed(wide, 100, 100));
}

TEST(BuildPanorama, NoMemoryForTheResultGivesMinusOne) {
  auto a = MakeFlatPicture(100, 100, kRed);
  auto b = MakeFlatPicture(100, 100, kBlue);
  // Set once both pictures exist, so that it strikes the result: 120 x 120 pixels at 24 bits need
  // 43200 bytes.
  platform::SetGlobalAllocLimitForTesting(1000);
  std::unique_ptr<TDIBImage> result;
  const int code = BuildPanorama(PanoramaOf({a.get(), b.get()}), result);
  // Put back before the checks, so that the small limit does not stay in force for whatever runs
  // next in this process.
  platform::SetGlobalAllocLimitForTesting(0);
  EXPECT_EQ(code, pbNoMemory);
  EXPECT_EQ(result, nullptr);
}

}  // namespace
