/*
 * Turns rows of blue, green, red pixels into gray ones by writing the gray value to all three
 * channels. GrayRow picks the widest kernel that the kernel level allows; the vector kernels take
 * blocks of 16 pixels and leave the rest to GrayRowPlain, whose rounding they must match exactly,
 * or the gray would change with the processor and the position in the row.
 */
#include "core/GrayKernel.h"

#include "core/CpuFeatures.h"
#include "core/KernelLevel.h"
#include "core/SimdBgr.h"

void GrayRowPlain(const uint8_t* src, uint8_t* dst, int32_t count) {
  for (int32_t x = 0; x < count; ++x, src += 3, dst += 3) {
    // All three channels are read before any is written, so src and dst may be the same row.
    const uint8_t g = GrayValue(src[2], src[1], src[0]);
    dst[0] = dst[1] = dst[2] = g;
  }
}

#if TINTORA_X86

namespace {

// GrayValue on eight 16-bit lanes. m = n + 50 rounds half up; m / 100 is
// (m * 5243) >> 19 for every m up to 25550; where m is a multiple of 100 the
// sum was an exact half and an odd result steps down to the even one.
__attribute__((target("ssse3"))) inline __m128i GrayLanes(__m128i blue, __m128i green, __m128i red) {
  // The weights add up to 100, so n is at most 25500 and m at most 25550, which fits a 16-bit
  // lane.
  __m128i n =
      _mm_add_epi16(_mm_mullo_epi16(red, _mm_set1_epi16(30)), _mm_mullo_epi16(green, _mm_set1_epi16(59)));
  n = _mm_add_epi16(n, _mm_mullo_epi16(blue, _mm_set1_epi16(11)));
  const __m128i m = _mm_add_epi16(n, _mm_set1_epi16(50));
  // mulhi already drops 16 bits, and the shift by 3 completes the 19.
  const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(m, _mm_set1_epi16(5243)), 3);
  // Red 15 alone gives n = 450 and m = 500, so q = 5 is an exact half and odd and becomes 4. Red 5
  // gives m = 200, and q = 2 stays.
  const __m128i half = _mm_cmpeq_epi16(_mm_mullo_epi16(q, _mm_set1_epi16(100)), m);
  return _mm_sub_epi16(q, _mm_and_si128(half, _mm_and_si128(q, _mm_set1_epi16(1))));
}

__attribute__((target("ssse3"))) inline __m128i Gray16(const uint8_t* src) {
  const simd_bgr::TChannels c = simd_bgr::Load16(src);
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = GrayLanes(_mm_unpacklo_epi8(c.Blue, zero), _mm_unpacklo_epi8(c.Green, zero),
                                _mm_unpacklo_epi8(c.Red, zero));
  const __m128i high = GrayLanes(_mm_unpackhi_epi8(c.Blue, zero), _mm_unpackhi_epi8(c.Green, zero),
                                 _mm_unpackhi_epi8(c.Red, zero));
  // Gray values do not exceed 255, so the saturating pack changes none.
  return _mm_packus_epi16(low, high);
}

}  // namespace

// Called directly, this needs a processor with SSSE3; GrayRow checks that first.
__attribute__((target("ssse3"))) void GrayRowSsse3(const uint8_t* src, uint8_t* dst, int32_t count) {
  int32_t x = 0;
  for (; x + 16 <= count; x += 16) simd_bgr::StoreGray16(dst + 3 * x, Gray16(src + 3 * x));
  // With 37 pixels the loop does 32 and this call the last 5.
  GrayRowPlain(src + 3 * x, dst + 3 * x, count - x);
}

__attribute__((target("avx2"))) void GrayRowAvx2(const uint8_t* src, uint8_t* dst, int32_t count) {
  // The arithmetic on 16 lanes at once; the byte shuffles stay 128 bits wide
  // because pixels straddle the lanes of a 256-bit register.
  int32_t x = 0;
  for (; x + 16 <= count; x += 16) {
    const simd_bgr::TChannels c = simd_bgr::Load16(src + 3 * x);
    const __m256i blue = _mm256_cvtepu8_epi16(c.Blue);
    const __m256i green = _mm256_cvtepu8_epi16(c.Green);
    const __m256i red = _mm256_cvtepu8_epi16(c.Red);
    __m256i n = _mm256_add_epi16(_mm256_mullo_epi16(red, _mm256_set1_epi16(30)),
                                 _mm256_mullo_epi16(green, _mm256_set1_epi16(59)));
    n = _mm256_add_epi16(n, _mm256_mullo_epi16(blue, _mm256_set1_epi16(11)));
    const __m256i m = _mm256_add_epi16(n, _mm256_set1_epi16(50));
    const __m256i q = _mm256_srli_epi16(_mm256_mulhi_epu16(m, _mm256_set1_epi16(5243)), 3);
    const __m256i half = _mm256_cmpeq_epi16(_mm256_mullo_epi16(q, _mm256_set1_epi16(100)), m);
    const __m256i g = _mm256_sub_epi16(q, _mm256_and_si256(half, _mm256_and_si256(q, _mm256_set1_epi16(1))));
    // Packing the two halves as 128-bit registers keeps the pixels in order; a 256-bit pack would
    // work within each lane and mix them.
    const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(g), _mm256_extracti128_si256(g, 1));
    simd_bgr::StoreGray16(dst + 3 * x, bytes);
  }
  GrayRowPlain(src + 3 * x, dst + 3 * x, count - x);
}

void GrayRow(const uint8_t* src, uint8_t* dst, int32_t count) {
  // The higher level is asked first, since it also satisfies the SSSE3 test.
  if (KernelLevelAtLeast(TKernelLevel::Avx2))
    GrayRowAvx2(src, dst, count);
  else if (KernelLevelAtLeast(TKernelLevel::Ssse3))
    GrayRowSsse3(src, dst, count);
  else
    GrayRowPlain(src, dst, count);
}

#else

// On other processors the same names remain callable and give the plain result.
void GrayRowSsse3(const uint8_t* src, uint8_t* dst, int32_t count) { GrayRowPlain(src, dst, count); }
void GrayRowAvx2(const uint8_t* src, uint8_t* dst, int32_t count) { GrayRowPlain(src, dst, count); }
void GrayRow(const uint8_t* src, uint8_t* dst, int32_t count) { GrayRowPlain(src, dst, count); }

#endif
