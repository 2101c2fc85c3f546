#include "core/ChannelLimits.h"

#include <algorithm>
#include <array>

#include "core/CpuFeatures.h"
#include "core/KernelLevel.h"
#include "core/MathProcs.h"

#if TINTORA_X86
#include <immintrin.h>
#endif

namespace {

using TCounts = THistogram;

// Smallest level whose count from below reaches the threshold, or 0; largest
// from above, or 255.
uint8_t LevelFromBelow(const TCounts& counts) { return HistogramLevel(counts, uint16_t(kLimitPixels), 1); }
uint8_t LevelFromAbove(const TCounts& counts) { return HistogramLevel(counts, uint16_t(kLimitPixels), 2); }

void CountRow(const uint8_t* p, int32_t count, std::array<TCounts, 3>& counts) {
  for (int32_t x = 0; x < count; ++x, p += 3) {
    ++counts[0][p[0]];
    ++counts[1][p[1]];
    ++counts[2][p[2]];
  }
}

// The limits of one channel while pixels arrive. The black candidate B is
// the smallest level that 50 counted pixels reach from below; it can only
// fall, and only a pixel strictly below B can make it fall, because a pixel
// at B or above adds to no count below B. So once B exists only such pixels
// need counting: the counts below B stay exact and the count up to B stays
// at least 50, which is all that finding the next B needs. The same holds
// for the white candidate from above.
class TChannelTail {
 public:
  // From the full counts of the first pixels (at least 50 of them).
  explicit TChannelTail(const TCounts& counts) : counts_(counts) {
    black_ = LevelFromBelow(counts_);
    white_ = LevelFromAbove(counts_);
    for (int level = 0; level < black_; ++level) below_ += counts_[size_t(level)];
    for (int level = 255; level > white_; --level) above_ += counts_[size_t(level)];
  }

  uint8_t Black() const { return black_; }
  uint8_t White() const { return white_; }

  // Counts a value if it lies below black or above white (with few pixels
  // black may lie above white, and a value may be both); true when a limit
  // moved.
  bool Add(uint8_t v) {
    const bool below = v < black_;
    const bool above = v > white_;
    if (!below && !above) return false;
    ++counts_[v];
    bool moved = false;
    if (below && ++below_ >= kLimitPixels) {
      // The count below B has reached 50: walk B down to the new smallest
      // level that 50 pixels reach.
      int level = black_ - 1;
      uint32_t upTo = below_;
      while (level > 0 && upTo - counts_[size_t(level)] >= kLimitPixels) upTo -= counts_[size_t(level--)];
      black_ = uint8_t(level);
      below_ = upTo - counts_[size_t(level)];
      moved = true;
    }
    if (above && ++above_ >= kLimitPixels) {
      int level = white_ + 1;
      uint32_t downTo = above_;
      while (level < 255 && downTo - counts_[size_t(level)] >= kLimitPixels)
        downTo -= counts_[size_t(level++)];
      white_ = uint8_t(level);
      above_ = downTo - counts_[size_t(level)];
      moved = true;
    }
    return moved;
  }

 private:
  TCounts counts_;
  uint8_t black_ = 0;
  uint8_t white_ = 255;
  uint32_t below_ = 0;  // pixels counted below black_: fewer than 50
  uint32_t above_ = 0;  // pixels counted above white_: fewer than 50
};

}  // namespace

void ChannelLimitsPlain(const TPixelRows& rows, RGBTRIPLE& black, RGBTRIPLE& white) {
  std::array<TCounts, 3> counts{};
  for (int32_t y = 0; y < rows.Height; ++y)
    CountRow(rows.Bits + size_t(y) * rows.RowSize, rows.Width, counts);
  black = {LevelFromBelow(counts[0]), LevelFromBelow(counts[1]), LevelFromBelow(counts[2])};
  white = {LevelFromAbove(counts[0]), LevelFromAbove(counts[1]), LevelFromAbove(counts[2])};
}

void TChannelBounds::Set(const uint8_t low[3], const uint8_t high[3]) {
  for (int k = 0; k < 96; ++k) {
    Low[k] = low[k % 3];
    High[k] = high[k % 3];
  }
}

#if TINTORA_X86

namespace {

// The number of leading pixels of whole blocks of 32 within the bounds,
// found 128 at a time (the block that holds an outlier found afterwards).
__attribute__((target("avx2"))) int32_t BlocksWithinBoundsAvx2(const uint8_t* pixels, int32_t count,
                                                               const TChannelBounds& bounds) {
  // 96 bytes hold 32 whole pixels; each of their three 32-byte parts has its
  // own pattern of channels.
  __m256i lo[3], hi[3];
  for (int part = 0; part < 3; ++part) {
    lo[part] = _mm256_load_si256(reinterpret_cast<const __m256i*>(bounds.Low + 32 * part));
    hi[part] = _mm256_load_si256(reinterpret_cast<const __m256i*>(bounds.High + 32 * part));
  }
  const auto outside = [&lo, &hi ](const uint8_t* p) __attribute__((target("avx2"))) {
    __m256i any = _mm256_setzero_si256();
    for (int part = 0; part < 3; ++part) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * part));
      any =
          _mm256_or_si256(any, _mm256_or_si256(_mm256_subs_epu8(lo[part], v), _mm256_subs_epu8(v, hi[part])));
    }
    return any;
  };
  const auto none = [](__m256i any) __attribute__((target("avx2"))) { return _mm256_testz_si256(any, any); };
  int32_t done = 0;
  while (count - done >= 128) {
    const uint8_t* p = pixels + 3 * size_t(done);
    if (!none(_mm256_or_si256(_mm256_or_si256(outside(p), outside(p + 96)),
                              _mm256_or_si256(outside(p + 192), outside(p + 288)))))
      break;
    done += 128;
  }
  while (count - done >= 32 && none(outside(pixels + 3 * size_t(done)))) done += 32;
  return done;
}

}  // namespace

#endif

int32_t PixelsWithinBounds(const uint8_t* pixels, int32_t count, const TChannelBounds& bounds) {
#if TINTORA_X86
  if (!KernelLevelAtLeast(TKernelLevel::Ssse3)) return 0;
  int32_t done = 0;
  if (KernelLevelAtLeast(TKernelLevel::Avx2)) done = BlocksWithinBoundsAvx2(pixels, count, bounds);
  // 48 bytes hold 16 whole pixels; each of their three 16-byte parts has its
  // own pattern of channels.
  __m128i lo[3], hi[3];
  for (int part = 0; part < 3; ++part) {
    lo[part] = _mm_load_si128(reinterpret_cast<const __m128i*>(bounds.Low + 16 * part));
    hi[part] = _mm_load_si128(reinterpret_cast<const __m128i*>(bounds.High + 16 * part));
  }
  // Saturating differences are 0 exactly for bytes within the bounds.
  auto outside = [&](const uint8_t* p) {
    __m128i any = _mm_setzero_si128();
    for (int part = 0; part < 3; ++part) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
      any = _mm_or_si128(any, _mm_or_si128(_mm_subs_epu8(lo[part], v), _mm_subs_epu8(v, hi[part])));
    }
    return any;
  };
  const auto none = [](__m128i any) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF;
  };
  // Four blocks are tested together; the one that holds an outlier is found
  // afterwards, block by block.
  while (count - done >= 64) {
    const uint8_t* p = pixels + 3 * size_t(done);
    if (!none(_mm_or_si128(_mm_or_si128(outside(p), outside(p + 48)),
                           _mm_or_si128(outside(p + 96), outside(p + 144)))))
      break;
    done += 64;
  }
  while (count - done >= 16 && none(outside(pixels + 3 * size_t(done)))) done += 16;
  return done;
#else
  (void)pixels, (void)count, (void)bounds;
  return 0;
#endif
}

void ChannelLimits(const TPixelRows& rows, RGBTRIPLE& black, RGBTRIPLE& white) {
  std::array<TCounts, 3> counts{};
  uint64_t seen = 0;
  int32_t y = 0;
  for (; y < rows.Height && seen < kLimitPixels; ++y) {
    CountRow(rows.Bits + size_t(y) * rows.RowSize, rows.Width, counts);
    seen += uint64_t(rows.Width);
  }
  if (seen < kLimitPixels) {
    black = {0, 0, 0};
    white = {255, 255, 255};
    return;
  }
  std::array<TChannelTail, 3> tails{TChannelTail(counts[0]), TChannelTail(counts[1]),
                                    TChannelTail(counts[2])};
  TChannelBounds bounds;
  auto setBounds = [&] {
    const uint8_t low[3] = {tails[0].Black(), tails[1].Black(), tails[2].Black()};
    const uint8_t high[3] = {tails[0].White(), tails[1].White(), tails[2].White()};
    bounds.Set(low, high);
  };
  setBounds();
  for (; y < rows.Height; ++y) {
    const uint8_t* row = rows.Bits + size_t(y) * rows.RowSize;
    int32_t x = 0;
    while (x < rows.Width) {
      x += PixelsWithinBounds(row + 3 * size_t(x), rows.Width - x, bounds);
      const int32_t stop = std::min(rows.Width, x + 16);
      bool moved = false;
      for (; x < stop; ++x) {
        const uint8_t* p = row + 3 * size_t(x);
        moved |= tails[0].Add(p[0]);
        moved |= tails[1].Add(p[1]);
        moved |= tails[2].Add(p[2]);
      }
      if (moved) setBounds();
    }
  }
  black = {tails[0].Black(), tails[1].Black(), tails[2].Black()};
  white = {tails[0].White(), tails[1].White(), tails[2].White()};
}
