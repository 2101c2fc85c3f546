/*
 * Keeps the best pixels in a short sorted array and, where SSSE3 is present, counts how many
 * pixels at the start of a run can be skipped. The count stops before the first block of 16 with a
 * possible candidate, and a tail shorter than 16 is not counted, so the pixels after it still need
 * the single-pixel test.
 */
#include "core/ExtremeCandidates.h"

#include <algorithm>

#include "core/CpuFeatures.h"
#include "core/KernelLevel.h"
#include "core/SimdBgr.h"

TCandidateList::TCandidateList(TOrder order, int size)
    : order_(order), size_(std::clamp(size, 1, kMaxCandidates)) {
  // Channel sums run from 0 to 765, so the first pixel offered beats either value.
  const int32_t empty = order == TOrder::Bright ? -1 : 766;
  for (auto& item : items_) item = {empty, {0, 0, 0}};
}

// The last place is given up without a test, so sum must beat Bar(). With Bright sums 700, 650,
// 600, a new 650 pushes out 600 and lands third, behind the earlier 650.
void TCandidateList::Insert(int32_t sum, RGBTRIPLE colour) {
  int at = size_ - 1;
  // Move worse candidates down one place; equal sums keep the earlier pixel
  // in front, so the new one goes behind them.
  if (order_ == TOrder::Bright) {
    while (at > 0 && items_[size_t(at - 1)].Sum < sum) {
      items_[size_t(at)] = items_[size_t(at - 1)];
      --at;
    }
  } else {
    while (at > 0 && items_[size_t(at - 1)].Sum > sum) {
      items_[size_t(at)] = items_[size_t(at - 1)];
      --at;
    }
  }
  items_[size_t(at)] = {sum, colour};
}

bool TCandidateList::LastFilled(RGBTRIPLE& colour) const {
  const int32_t empty = order_ == TOrder::Bright ? -1 : 766;
  // Empty places rank behind any pixel and gather at the end, so the search runs backwards.
  for (int i = size_ - 1; i >= 0; --i) {
    if (items_[size_t(i)].Sum != empty) {
      colour = items_[size_t(i)].Colour;
      return true;
    }
  }
  return false;
}

#if TINTORA_X86

namespace {

// The sums of 16 pixels first; only a block where some sum passes a bar
// looks at the excluded channels, which keeps the common case short.
__attribute__((target("ssse3"))) int32_t QuietPixelsSsse3(const uint8_t* pixels, int32_t count,
                                                          const TExtremeBars& bars) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_set1_epi8(-1);
  const __m128i brightBar = _mm_set1_epi16(int16_t(bars.BrightBar));
  const __m128i darkBar = _mm_set1_epi16(int16_t(bars.DarkBar));
  int32_t done = 0;
  for (; count - done >= 16; done += 16) {
    const uint8_t* p = pixels + 3 * size_t(done);
    const simd_bgr::TChannels c = simd_bgr::Load16(p);
    // A sum can reach 765, so the bytes are widened to 16 bits before adding.
    const __m128i sumLow =
        _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(c.Blue, zero), _mm_unpacklo_epi8(c.Green, zero)),
                      _mm_unpacklo_epi8(c.Red, zero));
    const __m128i sumHigh =
        _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(c.Blue, zero), _mm_unpackhi_epi8(c.Green, zero)),
                      _mm_unpackhi_epi8(c.Red, zero));
    const __m128i brightLow = _mm_cmpgt_epi16(sumLow, brightBar),
                  brightHigh = _mm_cmpgt_epi16(sumHigh, brightBar);
    const __m128i darkLow = _mm_cmplt_epi16(sumLow, darkBar), darkHigh = _mm_cmplt_epi16(sumHigh, darkBar);
    if (_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(brightLow, brightHigh), _mm_or_si128(darkLow, darkHigh))) == 0)
      continue;
    // Without exclusions the sums alone decide, and this block has a candidate.
    if (!bars.ExcludeWhite && !bars.ExcludeBlack) break;
    // The masks are all ones or all zeros, so packing narrows them to one byte per pixel, in the
    // order of the channel bytes.
    __m128i bright = _mm_packs_epi16(brightLow, brightHigh);
    __m128i dark = _mm_packs_epi16(darkLow, darkHigh);
    if (bars.ExcludeWhite) {
      const __m128i top = _mm_max_epu8(_mm_max_epu8(c.Blue, c.Green), c.Red);
      bright = _mm_andnot_si128(_mm_cmpeq_epi8(top, ones), bright);
    }
    if (bars.ExcludeBlack) {
      const __m128i bottom = _mm_min_epu8(_mm_min_epu8(c.Blue, c.Green), c.Red);
      dark = _mm_andnot_si128(_mm_cmpeq_epi8(bottom, zero), dark);
    }
    // Leaving before done grows keeps this whole block for the single-pixel test.
    if (_mm_movemask_epi8(_mm_or_si128(bright, dark)) != 0) break;
  }
  return done;
}

}  // namespace

int32_t QuietPixels(const uint8_t* pixels, int32_t count, const TExtremeBars& bars) {
  return KernelLevelAtLeast(TKernelLevel::Ssse3) ? QuietPixelsSsse3(pixels, count, bars) : 0;
}

#else

int32_t QuietPixels(const uint8_t*, int32_t, const TExtremeBars&) { return 0; }

#endif
