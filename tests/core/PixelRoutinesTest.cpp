/*
 * Turns, resizes, crops and grays pictures of random or hand-set pixels and compares the results
 * with values worked out one pixel at a time. RandomPicture supplies the input, StoredPixel reads
 * a pixel of any depth as a number, and the plain helpers compare source and target through it.
 * StoredPixel and StoredRow count rows from the bottom of the picture, PixelAt from the top.
 * TProgressLog hands the routines a callback that records its calls and can ask them to stop. The
 * kernel level and the allocation limit outlast a single call, so tests that change them put them
 * back.
 */
#include "core/PixelRoutines.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/CpuFeatures.h"
#include "core/GrayKernel.h"
#include "core/MathProcs.h"
#include "core/PackedPixels.h"
#include "core/RowGather.h"
#include "core/TurnKernels.h"
#include "platform/GlobalMemory.h"
#include "tests/support/KernelLevels.h"
#include "tests/support/Pictures.h"

namespace {

// The arguments go in stored order, blue first: T(0, 0, 255) is pure red.
RGBTRIPLE T(uint8_t b, uint8_t g, uint8_t r) { return {b, g, r}; }

// A picture of any depth with random pixels; the bits after the last pixel
// of a row are 0, the pad bytes are left as they come.
std::unique_ptr<TDIBImage> RandomPicture(int32_t w, int32_t h, uint16_t bits, uint32_t seed) {
  BITMAPINFOHEADER header = MakeHeader24(w, h);
  header.biBitCount = bits;
  // The two resolutions differ, so that an exchange or a loss of either shows in the target
  // header.
  header.biXPelsPerMeter = 2835;
  header.biYPelsPerMeter = 1181;
  auto picture = std::make_unique<TDIBImage>();
  if (!picture->CreateFromHeader(header)) return nullptr;
  std::mt19937 random(seed);
  // 40 is the size of BITMAPINFOHEADER and 4 that of a table entry. A header size of 1064 means
  // (1064 - 40) / 4 = 256 entries; with 40 there is no table and the loop does nothing.
  const uint32_t entries = (picture->HeaderSize() - 40) / 4;
  for (uint32_t i = 0; i < entries; ++i)
    picture->Info->bmiColors[i] = {uint8_t(i), uint8_t(3 * i), uint8_t(~i), 0};
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = picture->StoredRow(y);
    for (uint32_t i = 0; i < picture->RowSize(); ++i) row[i] = uint8_t(random());
    // Packed pixels are set one by one over a zeroed row, since random bytes would also fill the
    // spare bits: at 1 bit and width 9 the second byte has 7 of them.
    if (bits < 8) {
      std::memset(row, 0, picture->RowSize());
      for (int32_t x = 0; x < w; ++x) SetPackedPixel(row, x, bits, random());
    }
  }
  return picture;
}

// The pixel at stored (x, y) as a number, for any depth.
uint32_t StoredPixel(const TDIBImage& p, int32_t x, int32_t y) {
  const uint8_t* row = p.StoredRow(y);
  const int bits = int(p.BitCount());
  if (bits < 8) return GetPackedPixel(row, x, bits);
  uint32_t v = 0;
  // Only bits / 8 bytes are copied and the rest of v stays 0, so the neighbour of a 24-bit pixel
  // never gets into its number. memcpy also allows addresses that are not aligned for a uint32_t.
  std::memcpy(&v, row + size_t(bits / 8) * size_t(x), size_t(bits / 8));
  return v;
}

// The plain loops, pixel by pixel.
void ExpectRotatedPlain(const TDIBImage& source, const TDIBImage& target, int mode) {
  const int32_t W = source.Width(), H = source.Height();
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      // Rows count from the bottom, so mode 0 is the clockwise turn. In a 3 x 2 source, the bottom
      // left pixel (0, 0) goes to (0, 2) in mode 0, the top left of the target; to (2, 1) in mode
      // 1; and to (1, 0) in mode 2, the bottom right.
      const int32_t tx = mode == 0 ? y : mode == 1 ? W - 1 - x : H - 1 - y;
      const int32_t ty = mode == 0 ? W - 1 - x : mode == 1 ? H - 1 - y : x;
      // A failed ASSERT leaves only this helper, and the calling test goes on with its next case.
      ASSERT_EQ(StoredPixel(target, tx, ty), StoredPixel(source, x, y))
          << "mode " << mode << " at " << x << "," << y;
    }
}

void ExpectResizedPlain(const TDIBImage& source, const TDIBImage& target) {
  const int32_t W = source.Width(), H = source.Height(), NW = target.Width(), NH = target.Height();
  // The factors are rounded to float first and the divisions below are done in long double. Other
  // precisions could move a quotient across a half and pick the neighbouring source pixel.
  const float kx = float((long double)NW / W), ky = float((long double)NH / H);
  for (int32_t yd = 0; yd < NH; ++yd)
    for (int32_t xd = 0; xd < NW; ++xd) {
      // The limit W - 1 is needed when enlarging: from 1 to 9 pixels the factor is 9, and xd = 8
      // gives Rnd(0.889) = 1, which is past the only source pixel.
      const int32_t xs = int32_t(std::min<int64_t>(Rnd(xd / (long double)kx), W - 1));
      const int32_t ys = int32_t(std::min<int64_t>(Rnd(yd / (long double)ky), H - 1));
      ASSERT_EQ(StoredPixel(target, xd, yd), StoredPixel(source, xs, ys)) << xd << "," << yd;
    }
}

void ExpectPaddingClear(const TDIBImage& picture) {
  // Bytes used by pixels, rounded up: 9 pixels of 1 bit take (9 + 7) / 8 = 2 bytes, so bytes 2 and
  // 3 of the 4-byte row must be 0. Spare bits inside the last used byte are not looked at.
  const size_t used = (size_t(picture.BitCount()) * size_t(picture.Width()) + 7) / 8;
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (size_t i = used; i < picture.RowSize(); ++i) ASSERT_EQ(picture.StoredRow(y)[i], 0) << "row " << y;
}

// Copies the header with its colour table, so that a comparison before and after a call shows
// whether the routine wrote to its source.
std::vector<uint8_t> HeaderBytes(const TDIBImage& p) {
  const auto* info = reinterpret_cast<const uint8_t*>(p.Info);
  return {info, info + p.HeaderSize()};
}

// Records every progress call; answers false from call number `stopAt` on.
struct TProgressLog {
  std::vector<float> calls;
  size_t stopAt = SIZE_MAX;
  // The callback holds a pointer to this log, which must outlive it and stay in place. The call is
  // recorded before the comparison: with stopAt 3 the third call is already in the list when it
  // answers false, so a routine that stops at once leaves exactly 3 entries.
  TProgressFunc Func() {
    return [this](float f) {
      calls.push_back(f);
      return calls.size() < stopAt;
    };
  }
};

void ExpectSteadyProgress(const TProgressLog& log, size_t rows) {
  // The count is asserted first because the loop indexes by it. For 4 rows the calls must be 0.25,
  // 0.5, 0.75 and 1, in this order.
  ASSERT_EQ(log.calls.size(), rows);
  for (size_t i = 0; i < rows; ++i) EXPECT_FLOAT_EQ(log.calls[i], float(i + 1) / float(rows));
}

// Blue holds 10 y + x, so a value read back names the picture pixel it came from: a is 0, c is 2,
// d is 10 and f is 12.
TEST(Rotate, SmallPictureByAQuarterTurnEachWay) {
  // Picture rows from the top: a b c / d e f.
  auto source = MakePicture(3, 2, [](int32_t x, int32_t y) { return T(uint8_t(10 * y + x), 0, 0); });
  std::unique_ptr<TDIBImage> cw, half, ccw;
  ASSERT_EQ(Rotate(*source, cw, 0, {}), prOk);
  ASSERT_EQ(Rotate(*source, half, 1, {}), prOk);
  ASSERT_EQ(Rotate(*source, ccw, 2, {}), prOk);
  ASSERT_EQ(cw->Width(), 2);
  ASSERT_EQ(cw->Height(), 3);
  // 90 degrees: the top row is the left column from bottom to top (d a).
  EXPECT_EQ(PixelAt(*cw, 0, 0).rgbtBlue, 10);
  EXPECT_EQ(PixelAt(*cw, 1, 0).rgbtBlue, 0);
  EXPECT_EQ(PixelAt(*cw, 0, 2).rgbtBlue, 12);
  // 270 degrees: the top row is the right column from top to bottom (c f).
  EXPECT_EQ(PixelAt(*ccw, 0, 0).rgbtBlue, 2);
  EXPECT_EQ(PixelAt(*ccw, 1, 0).rgbtBlue, 12);
  EXPECT_EQ(PixelAt(*ccw, 0, 2).rgbtBlue, 0);
  EXPECT_EQ(PixelAt(*half, 0, 0).rgbtBlue, 12);
  EXPECT_EQ(PixelAt(*half, 2, 1).rgbtBlue, 0);
}

TEST(Rotate, QuarterTurnsExchangeResolutionsAndLeaveTheSourceAlone) {
  auto source = RandomPicture(5, 3, 24, 1);
  // The size is filled in so that a header merely copied would be noticed: 5 x 3 pixels take 3
  // rows of 16 bytes, 48 in all, but 3 x 5 pixels take 5 rows of 12 bytes, 60 in all.
  source->Info->bmiHeader.biSizeImage = source->ImageSize();
  const std::vector<uint8_t> before = HeaderBytes(*source);
  for (int mode : {0, 1, 2}) {
    std::unique_ptr<TDIBImage> target;
    ASSERT_EQ(Rotate(*source, target, mode, {}), prOk);
    const BITMAPINFOHEADER& h = target->Header();
    const bool quarter = mode != 1;
    EXPECT_EQ(h.biXPelsPerMeter, quarter ? 1181 : 2835);
    EXPECT_EQ(h.biYPelsPerMeter, quarter ? 2835 : 1181);
    EXPECT_EQ(h.biSizeImage, target->ImageSize());  // 3 x 5 has other row padding than 5 x 3
    EXPECT_FALSE(target->Corrected);
    EXPECT_EQ(target->WhiteLimit, T(255, 255, 255));
    EXPECT_EQ(HeaderBytes(*source), before);
  }
}

TEST(Rotate, AllModesMatchThePixelLoop) {
  // Widths and heights around the 4 x 4 blocks, the 64-pixel tiles and the
  // bands, at every depth the routine moves.
  const int32_t sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {5, 5}, {6, 4}, {9, 13}, {17, 66}, {70, 3}, {131, 130}};
  for (uint16_t bits : {24, 8, 32, 16, 4, 1})
    for (const auto& size : sizes) {
      // The seed follows from the size alone, so a failing case gets the same pixels again in the
      // next run.
      auto source = RandomPicture(size[0], size[1], bits, uint32_t(size[0] * 1000 + size[1]));
      const std::vector<uint8_t> before = HeaderBytes(*source);
      for (int mode : {0, 1, 2}) {
        std::unique_ptr<TDIBImage> target;
        ASSERT_EQ(Rotate(*source, target, mode, {}), prOk);
        SCOPED_TRACE(testing::Message() << bits << " bits, " << size[0] << "x" << size[1]);
        ExpectRotatedPlain(*source, *target, mode);
        ExpectPaddingClear(*target);
        // The colour table travels with the header.
        EXPECT_EQ(std::memcmp(target->Info->bmiColors, source->Info->bmiColors, source->HeaderSize() - 40),
                  0);
      }
      EXPECT_EQ(HeaderBytes(*source), before);
    }
}

TEST(Rotate, EveryTurnKernelMatchesThePixelLoop) {
  // 1 pixel wide or high; widths that are no multiple of the 16-pixel
  // blocks, so that the last blocks of a row cannot read 64 bytes; heights
  // with a part band of 64 rows and rows left below 16; more columns than
  // one strip of the kernels.
  const std::pair<int32_t, int32_t> sizes[] = {{37, 21}, {6, 8},   {5, 16},   {70, 9},    {1, 200},  {200, 1},
                                               {16, 16}, {17, 64}, {33, 120}, {150, 209}, {290, 100}};
  for (uint16_t bits : {24, 8})
    for (const auto& [W, H] : sizes) {
      auto source = RandomPicture(W, H, bits, uint32_t(77 + W));
      std::unique_ptr<TDIBImage> target;
      // This turn only provides a picture of the right size and header; its pixels are cleared
      // before each kernel runs. Both quarter turns give H x W pixels, so one target serves both
      // directions.
      ASSERT_EQ(Rotate(*source, target, 0, {}), prOk);
      for (const TKernelLevel kernel : ProcessorKernelLevels())
        for (bool clockwise : {true, false})
          // Strips of odd widths, as a caller may cut them, and whole strips.
          for (int32_t strip : {7, 37, kTurnStrip}) {
            // Without clearing, pixels that a kernel leaves out could still hold the right values
            // from the run before and pass.
            std::memset(target->Bits, 0, target->ImageSize());
            // The strips together cover all source columns, and the last may be narrower: 37
            // columns in strips of 7 end with columns 35 and 36.
            for (int32_t x0 = 0; x0 < W; x0 += strip)
              TurnColumnsWith(kernel, {source->Bits, source->RowSize()}, W, H, x0, std::min(W, x0 + strip),
                              {target->Bits, target->RowSize()}, clockwise, bits / 8);
            SCOPED_TRACE(testing::Message() << "kernel " << KernelLevelName(kernel) << ", " << bits
                                            << " bits, " << W << "x" << H << ", strips of " << strip);
            ExpectRotatedPlain(*source, *target, clockwise ? 0 : 2);
          }
    }
}

TEST(Rotate, ATurnKernelWritesOnlyTheTargetRowsOfItsStrip) {
  // Target rows that start anywhere in a cache line, strips that start at
  // no block boundary: the bytes before and after each row's pixels belong
  // to other strips or are padding.
  constexpr uint8_t kUntouched = 0xA5;
  for (uint16_t bits : {24, 8})
    for (const auto& [W, H, x0, x1] : {std::array{300, 209, 37, 170}, std::array{300, 115, 261, 300},
                                       std::array{150, 67, 0, 150}, std::array{48, 18, 16, 48}}) {
      auto source = RandomPicture(W, H, bits, 5);
      std::unique_ptr<TDIBImage> target;
      ASSERT_EQ(Rotate(*source, target, 0, {}), prOk);
      const int bytes = bits / 8;
      for (const TKernelLevel kernel : ProcessorKernelLevels())
        for (bool clockwise : {true, false}) {
          // The whole target is marked, padding included, so that a write outside the strip shows
          // up as a changed byte.
          std::memset(target->Bits, kUntouched, target->ImageSize());
          TurnColumnsWith(kernel, {source->Bits, source->RowSize()}, W, H, x0, x1,
                          {target->Bits, target->RowSize()}, clockwise, bytes);
          SCOPED_TRACE(testing::Message()
                       << "kernel " << KernelLevelName(kernel) << ", " << bits << " bits, " << W << "x" << H
                       << ", columns " << x0 << " to " << x1 << (clockwise ? " cw" : " ccw"));
          for (int32_t ty = 0; ty < W; ++ty) {
            // Goes back from the target row to the source column. With W = 48 and columns 16 to
            // 47, the clockwise turn may write target rows 0 to 31 only, the other one rows 16 to
            // 47.
            const int32_t x = clockwise ? W - 1 - ty : ty;
            const bool turned = x >= x0 && x < x1;
            const uint8_t* row = target->StoredRow(ty);
            for (size_t i = 0; i < target->RowSize(); ++i) {
              // The division also sorts out the padding: 18 pixels of 3 bytes end at byte 54, so
              // bytes 54 and 55 of the row give tx = 18, which is no pixel.
              const int32_t tx = int32_t(i / size_t(bytes));
              if (!turned || tx >= H) {
                ASSERT_EQ(row[i], kUntouched) << "target row " << ty << ", byte " << i;
                continue;
              }
              // The inverse of the mapping in ExpectRotatedPlain; i modulo the pixel size then
              // picks the same colour byte within the source pixel.
              const int32_t y = clockwise ? tx : H - 1 - tx;
              ASSERT_EQ(row[i], source->StoredRow(y)[size_t(bytes) * size_t(x) + i % size_t(bytes)])
                  << "target row " << ty << ", byte " << i;
            }
          }
        }
    }
}

TEST(Rotate, AFullPhotographMatchesThePixelLoop) {
  // Both sides leave a part tile behind the 64-pixel tiles: 517 = 8 * 64 + 5 and 389 = 6 * 64 + 5.
  auto source = MakePhotoLikePicture(517, 389, 2);
  for (int mode : {0, 2}) {
    std::unique_ptr<TDIBImage> target;
    ASSERT_EQ(Rotate(*source, target, mode, {}), prOk);
    ExpectRotatedPlain(*source, *target, mode);
  }
}

TEST(Rotate, ReportsEveryStoredRowAndStopsOnCancel) {
  // Narrower and wider than one strip of columns.
  for (int32_t width : {20, 300}) {
    auto source = RandomPicture(width, 100, 24, 3);
    // Counted while the source is alive and no target exists, so the same number after a cancelled
    // turn means that the unfinished picture was freed.
    const size_t blocks = platform::GlobalBlocksAlive();
    for (int mode : {0, 1, 2}) {
      TProgressLog log;
      std::unique_ptr<TDIBImage> target;
      ASSERT_EQ(Rotate(*source, target, mode, log.Func()), prOk);
      // The calls follow the 100 rows of the source, although a quarter turn has 20 or 300 target
      // rows.
      ExpectSteadyProgress(log, 100);
      target.reset();
      TProgressLog cancel;
      cancel.stopAt = 70;
      EXPECT_EQ(Rotate(*source, target, mode, cancel.Func()), prCancelled);
      EXPECT_EQ(target, nullptr);
      EXPECT_EQ(cancel.calls.size(), 70u);
      EXPECT_EQ(platform::GlobalBlocksAlive(), blocks);
    }
  }
}

TEST(PixelRoutines, NoMemoryForTheNewPictureGivesMinusOne) {
  auto source = RandomPicture(64, 64, 24, 4);
  // The source is made before the limit is set. Each new picture needs more than 1000 bytes; even
  // the 40 x 40 fragment takes 4800.
  platform::SetGlobalAllocLimitForTesting(1000);
  // The first call gets a target that is not null, to show that a failure also drops what the
  // caller passed in.
  std::unique_ptr<TDIBImage> target = std::make_unique<TDIBImage>();
  EXPECT_EQ(Rotate(*source, target, 0, {}), prNoMemory);
  EXPECT_EQ(target, nullptr);
  EXPECT_EQ(Resize(*source, 100, 100, target, {}), prNoMemory);
  EXPECT_EQ(target, nullptr);
  EXPECT_EQ(CopyFragment(*source, {0, 0, 40, 40}, target, {}), prNoMemory);
  EXPECT_EQ(target, nullptr);
  // The limit would stay in force for later tests. The checks above are EXPECT and not ASSERT, so
  // this line is reached even when one of them fails.
  platform::SetGlobalAllocLimitForTesting(0);
  EXPECT_EQ(Rotate(*source, target, 3, {}), prNoMemory);  // no such turn
}

TEST(Resize, NearestNeighbourCases) {
  auto four = MakePicture(4, 4, [](int32_t x, int32_t y) { return T(uint8_t(x), uint8_t(y), 0); });
  std::unique_ptr<TDIBImage> target;
  ASSERT_EQ(Resize(*four, 2, 2, target, {}), prOk);
  // Stored (1, 1) of the target comes from stored (2, 2) of the source.
  EXPECT_EQ(StoredPixel(*target, 1, 1), StoredPixel(*four, 2, 2));

  // From 2 to 3 pixels the factor is 1.5, so target pixels 0, 1 and 2 look at source positions 0,
  // 0.667 and 1.333.
  auto two = MakePicture(2, 2, [](int32_t x, int32_t y) { return T(uint8_t(x), uint8_t(y), 0); });
  ASSERT_EQ(Resize(*two, 3, 3, target, {}), prOk);
  EXPECT_EQ(StoredPixel(*target, 1, 0), StoredPixel(*two, 1, 0));  // Rnd(0.667) = 1
  EXPECT_EQ(StoredPixel(*target, 2, 0), StoredPixel(*two, 1, 0));  // Rnd(1.333) = 1

  auto three = MakePicture(3, 1, [](int32_t x, int32_t) { return T(uint8_t(x), 0, 0); });
  ASSERT_EQ(Resize(*three, 6, 1, target, {}), prOk);
  // Halves go to the even number, so source pixel 1 appears once and pixel 2 three times. Rounding
  // halves up would give 0, 1, 1, 2, 2, 2 instead.
  const uint8_t expected[6] = {0, 0, 1, 2, 2, 2};  // Rnd(0.5) = 0, Rnd(1.5) = 2, Rnd(2.5) = 2
  for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(PixelAt(*target, x, 0).rgbtBlue, expected[x]) << x;
}

TEST(Resize, MatchesThePixelLoopAndKeepsTheResolution) {
  struct Case {
    int32_t w, h, nw, nh;
  };
  const Case cases[] = {{7, 5, 3, 11}, {1, 1, 9, 4},  {16, 16, 16, 16}, {100, 37, 41, 99},
                        {33, 8, 1, 1}, {5, 4, 17, 3}, {4, 3, 4, 9}};
  for (uint16_t bits : {24, 8, 32, 4, 1})
    for (const Case& c : cases) {
      auto source = RandomPicture(c.w, c.h, bits, uint32_t(c.w + c.nw));
      const std::vector<uint8_t> before = HeaderBytes(*source);
      std::unique_ptr<TDIBImage> target;
      TProgressLog log;
      ASSERT_EQ(Resize(*source, c.nw, c.nh, target, log.Func()), prOk);
      SCOPED_TRACE(testing::Message()
                   << bits << " bits, " << c.w << "x" << c.h << " to " << c.nw << "x" << c.nh);
      ExpectResizedPlain(*source, *target);
      ExpectPaddingClear(*target);
      // Resize reports the rows of the target, while Rotate reports those of the source.
      ExpectSteadyProgress(log, size_t(c.nh));
      // The values are taken over as they are and not scaled with the size.
      EXPECT_EQ(target->Header().biXPelsPerMeter, 2835);
      EXPECT_EQ(target->Header().biYPelsPerMeter, 1181);
      EXPECT_EQ(HeaderBytes(*source), before);
    }
}

TEST(Resize, EveryRowGatherGivesTheSameRow) {
  std::mt19937 random(12);
  for (int round = 0; round < 40; ++round) {
    const int32_t w = 1 + int32_t(random() % 300), nw = 1 + int32_t(random() % 300);
    // The last pixel starts at byte 3w - 3, and a 4-byte read from there takes in byte 3w, one
    // past the pixels.
    std::vector<uint8_t> src(3 * size_t(w) + 1);  // one byte after the pixels, for the word reads
    for (auto& b : src) b = uint8_t(random());
    std::vector<uint32_t> offsets(static_cast<size_t>(nw));
    const float k = float((long double)nw / w);
    for (int32_t x = 0; x < nw; ++x)
      offsets[size_t(x)] = 3 * uint32_t(std::min<int64_t>(Rnd(x / (long double)k), w - 1));
    // The word variant gets a spare byte at the end of its output as well; it is removed before
    // the comparison, as its content does not count.
    std::vector<uint8_t> plain(3 * size_t(nw)), words(plain.size() + 1), planned(plain.size());
    GatherRow(src.data(), plain.data(), offsets.data(), nw, 3, false);
    GatherRow(src.data(), words.data(), offsets.data(), nw, 3, true);
    words.pop_back();
    ASSERT_EQ(words, plain) << w << " to " << nw;
    ForEachKernelLevel([&](TKernelLevel) {
      const TGatherPlan plan(offsets, 3 * size_t(w));
      // Not every row length and level has a usable plan. The return leaves only the lambda, and
      // the other levels still run.
      if (!plan.Usable()) return;
      // Cleared so that the result of the level before cannot stand in for bytes this plan does
      // not write.
      std::fill(planned.begin(), planned.end(), uint8_t(0));
      plan.Row(src.data(), planned.data());
      ASSERT_EQ(planned, plain) << w << " to " << nw;
    });
  }
}

TEST(Resize, CancelDropsTheNewPicture) {
  auto source = RandomPicture(10, 10, 24, 5);
  TProgressLog log;
  log.stopAt = 3;
  std::unique_ptr<TDIBImage> target;
  EXPECT_EQ(Resize(*source, 20, 20, target, log.Func()), prCancelled);
  EXPECT_EQ(target, nullptr);
  EXPECT_EQ(log.calls.size(), 3u);
}

TEST(CopyFragment, CopiesTheRectangleInPictureCoordinates) {
  for (uint16_t bits : {24, 8, 4}) {
    auto source = RandomPicture(9, 7, bits, bits);
    std::unique_ptr<TDIBImage> target;
    TProgressLog log;
    // The corners come in the wrong order and are exchanged to columns 2 to 6 and rows 1 to 5. The
    // right and bottom edges are not included, which leaves 4 x 4 pixels.
    ASSERT_EQ(CopyFragment(*source, {6, 5, 2, 1}, target, log.Func()), prOk);  // put in order
    ASSERT_EQ(target->Width(), 4);
    ASSERT_EQ(target->Height(), 4);
    // Picture row y of the target is stored row 3 - y and comes from picture row y + 1 of the
    // source: row 0 compares stored row 3 with stored row 5.
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 4; ++x)
        ASSERT_EQ(StoredPixel(*target, x, 3 - y), StoredPixel(*source, x + 2, 7 - 1 - (y + 1))) << bits;
    ExpectPaddingClear(*target);
    ExpectSteadyProgress(log, 4);
  }
}

TEST(CopyFragment, ARectanglePartlyOutsideIsCut) {
  auto source = RandomPicture(5, 5, 24, 6);
  std::unique_ptr<TDIBImage> target;
  // Cut to the 5 x 5 picture, columns 3 to 9 become 3 and 4, and rows -2 to 2 become 0 and 1.
  // Target pixel (1, 1) is therefore source pixel (4, 1).
  ASSERT_EQ(CopyFragment(*source, {3, -2, 9, 2}, target, {}), prOk);
  EXPECT_EQ(target->Width(), 2);
  EXPECT_EQ(target->Height(), 2);
  EXPECT_EQ(PixelAt(*target, 1, 1), PixelAt(*source, 4, 1));
  // The target still holds the fragment from above, so the null afterwards shows that it was
  // released.
  EXPECT_EQ(CopyFragment(*source, {9, 9, 12, 12}, target, {}), prNoMemory);  // nothing left to copy
  EXPECT_EQ(target, nullptr);
}

// The weighted sum with binary weights, as the formula reads.
long double WeightedSum(int r, int g, int b) { return 0.3L * r + 0.59L * g + 0.11L * b; }

TEST(GrayValue, IsTheRoundedWeightedSumForAllColours) {
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b) {
        const uint8_t gray = GrayValue(uint8_t(r), uint8_t(g), uint8_t(b));
        const long double x = WeightedSum(r, g, b);
        // Exact halves (30r + 59g + 11b ending in 50) go to even; binary
        // weights may land either side of them, so they are checked apart.
        if ((30 * r + 59 * g + 11 * b) % 100 == 50) {
          // Two numbers lie half a step from such a sum, and only one is even. For r = 255 alone
          // the sum is 76.5: 76 and 77 are equally near, and 76 is right. The small tolerance
          // covers the binary weights, which do not hit the half exactly.
          ASSERT_EQ(gray % 2, 0);
          ASSERT_LE(std::fabs(gray - x), 0.5L + 1e-9L);
        } else {
          ASSERT_EQ(gray, Rnd(x)) << r << " " << g << " " << b;
        }
      }
  EXPECT_EQ(GrayValue(255, 0, 0), 76);  // 76.5
  EXPECT_EQ(GrayValue(255, 255, 255), 255);
  EXPECT_EQ(GrayValue(0, 0, 255), 28);  // 28.05
}

TEST(GrayKernels, EveryKernelGivesTheValueForAllColours) {
  using TKernel = void (*)(const uint8_t*, uint8_t*, int32_t);
  struct TChoice {
    std::string Name;
    TKernel Kernel;
    TKernelLevel Level;
  };
  // Each kernel on its own, and GrayRow as every level chooses it.
  std::vector<TChoice> kernels = {{"plain", GrayRowPlain, TKernelLevel::Scalar}};
  // A kernel called directly skips the choice by level, so the processor must be asked first; an
  // instruction it lacks would end the program.
  if (CpuHasSsse3()) kernels.push_back({"ssse3", GrayRowSsse3, TKernelLevel::Scalar});
  if (CpuHasAvx2()) kernels.push_back({"avx2", GrayRowAvx2, TKernelLevel::Scalar});
  for (const TKernelLevel level : ProcessorKernelLevels())
    kernels.push_back({std::string("GrayRow at ") + KernelLevelName(level), GrayRow, level});
  // Set up before the first SetKernelLevel, so that the level found here is restored for later
  // tests, also when an ASSERT returns early.
  const TKernelLevelGuard guard;
  // One row per red value: all 65536 green and blue pairs, and a few more
  // pixels so that the row does not end on a block boundary.
  const int32_t count = 65536 + 7;
  std::vector<uint8_t> src(3 * size_t(count)), dst(src.size());
  for (const auto& [name, kernel, level] : kernels) {
    SetKernelLevel(level);
    for (int r = 0; r < 256; ++r) {
      // The index is the colour: its low byte is blue and the next byte green. The 7 pixels past
      // 65535 wrap round to green 0 and blue 0 to 6.
      for (int32_t i = 0; i < count; ++i) {
        src[3 * size_t(i)] = uint8_t(i);
        src[3 * size_t(i) + 1] = uint8_t(i >> 8);
        src[3 * size_t(i) + 2] = uint8_t(r);
      }
      kernel(src.data(), dst.data(), count);
      for (int32_t i = 0; i < count; ++i) {
        const uint8_t expected = GrayValue(uint8_t(r), uint8_t(i >> 8), uint8_t(i));
        const uint8_t* p = dst.data() + 3 * size_t(i);
        ASSERT_TRUE(p[0] == expected && p[1] == expected && p[2] == expected)
            << name << " red " << r << " at " << i;
      }
      // This overwrites src with gray, which is why the loop above fills it anew for each red
      // value. dst has just been checked and serves as the expected row.
      kernel(src.data(), src.data(), count);  // in place
      ASSERT_EQ(src, dst) << name;
    }
  }
}

TEST(ConvertToGray, PlainColoursAndTheMask) {
  auto source = MakePicture(3, 2, [](int32_t x, int32_t y) {
    const RGBTRIPLE colours[2][3] = {{T(0, 0, 255), T(255, 255, 255), T(255, 0, 0)},
                                     {T(10, 20, 30), T(40, 50, 60), T(70, 80, 90)}};
    return colours[y][x];
  });
  auto target = MakeFlatPicture(3, 2, T(1, 1, 1));
  TMatrix mask;
  TProgressLog log;
  // The mask has not been given a size yet, and in this state every pixel is converted.
  ASSERT_TRUE(ConvertToGray(*source, *target, mask, log.Func()));
  EXPECT_EQ(PixelAt(*target, 0, 0), T(76, 76, 76));
  EXPECT_EQ(PixelAt(*target, 1, 0), T(255, 255, 255));
  EXPECT_EQ(PixelAt(*target, 2, 0), T(28, 28, 28));
  ExpectSteadyProgress(log, 2);

  ASSERT_TRUE(mask.Init(3, 2));
  mask.Set(1, 1, true);
  mask.Set(0, 0, true);
  // The target still holds the gray values of the first run, so pixels with a clear bit pass only
  // if they are really copied from the source.
  ASSERT_TRUE(ConvertToGray(*source, *target, mask, {}));
  EXPECT_EQ(PixelAt(*target, 0, 0), T(76, 76, 76));
  EXPECT_EQ(PixelAt(*target, 2, 0), T(255, 0, 0));  // bit clear: copied unchanged
  EXPECT_EQ(PixelAt(*target, 0, 1), T(10, 20, 30));
  // GrayValue takes red first, T takes blue first: this is T(40, 50, 60), with 18 + 29.5 + 4.4 =
  // 51.9, so 52.
  const uint8_t g = GrayValue(60, 50, 40);
  EXPECT_EQ(PixelAt(*target, 1, 1), T(g, g, g));
}

TEST(ConvertToGray, MaskedAndInPlaceMatchThePixelLoop) {
  std::mt19937 random(8);
  for (int round = 0; round < 12; ++round) {
    const int32_t w = 1 + int32_t(random() % 80), h = 1 + int32_t(random() % 9);
    auto source = RandomPicture(w, h, 24, uint32_t(round));
    // The same seed gives the same pixels, which keeps the colours that the conversion in place
    // overwrites.
    auto original = RandomPicture(w, h, 24, uint32_t(round));
    TMatrix mask;
    ASSERT_TRUE(mask.Init(w, h));
    // Every third round has a regular mask, 3 clear bits and then 16 set ones, so that long runs
    // occur; random bits alone would hardly give them.
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) mask.Set(x, y, round % 3 == 0 ? x % 19 > 2 : random() % 2 == 0);
    ASSERT_TRUE(ConvertToGray(*source, *source, mask, {}));  // in place
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const RGBTRIPLE c = PixelAt(*original, x, y);
        const uint8_t g = GrayValue(c.rgbtRed, c.rgbtGreen, c.rgbtBlue);
        ASSERT_EQ(PixelAt(*source, x, y), mask.Get(x, y) ? T(g, g, g) : c) << x << "," << y;
      }
  }
}

TEST(ConvertToGray, RefusesPicturesThatDoNotFit) {
  auto source = MakeFlatPicture(4, 4, T(1, 2, 3));
  auto smaller = MakeFlatPicture(4, 3, T(1, 2, 3));
  auto indexed = RandomPicture(4, 4, 8, 1);
  TMatrix mask;
  EXPECT_FALSE(ConvertToGray(*source, *smaller, mask, {}));
  EXPECT_FALSE(ConvertToGray(*indexed, *indexed, mask, {}));
  TDIBImage empty;
  EXPECT_FALSE(ConvertToGray(empty, *source, mask, {}));
}

TEST(ConvertToGray, CancelStopsAfterTheRow) {
  auto source = MakeFlatPicture(4, 10, T(0, 0, 255));
  TMatrix mask;
  TProgressLog log;
  log.stopAt = 4;
  EXPECT_FALSE(ConvertToGray(*source, *source, mask, log.Func()));
  EXPECT_EQ(log.calls.size(), 4u);
  // The callback is asked after a row is finished: the fourth call answers false when row 3 is
  // already gray, and row 4 keeps its red.
  EXPECT_EQ(PixelAt(*source, 0, 3), T(76, 76, 76));
  EXPECT_EQ(PixelAt(*source, 0, 4), T(0, 0, 255));
}

}  // namespace
