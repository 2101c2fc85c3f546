// The plane kernels on 32-byte vectors: lane 0 holds pixels 0..15 of a
// block, lane 1 pixels 16..31, each split as with SSSE3 (the byte shuffles
// stay within their lanes). This file is compiled with -mavx2.
#include "engine/VectorKernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include "engine/PlaneKernels.h"

namespace {

struct TVector32 {
  using R = __m256i;
  static constexpr int32_t kPixels = 32;

  static __m128i Load16(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
  static R Table(const uint8_t* t) { return _mm256_broadcastsi128_si256(Load16(t)); }
  static R Set1(uint8_t b) { return _mm256_set1_epi8(char(b)); }
  static R Shuffle(R table, R index) { return _mm256_shuffle_epi8(table, index); }
  static R AddSat(R a, R b) { return _mm256_adds_epu8(a, b); }
  static R Xor(R a, R b) { return _mm256_xor_si256(a, b); }
  static R Max(R a, R b) { return _mm256_max_epu8(a, b); }
  static R And(R a, R b) { return _mm256_and_si256(a, b); }
  static R Select(R mask, R yes, R no) { return _mm256_blendv_epi8(no, yes, mask); }
  static R SelectTop(R v, R yes, R no) { return _mm256_blendv_epi8(no, yes, v); }

  static R Three(R a, R b, R c, const uint8_t (&control)[3][16]) {
    return _mm256_or_si256(_mm256_or_si256(Shuffle(a, Table(control[0])), Shuffle(b, Table(control[1]))),
                           Shuffle(c, Table(control[2])));
  }
  // Part k of pixels 0..15 in lane 0, of pixels 16..31 in lane 1.
  static R Part(const uint8_t* p, int k) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Load16(p + 16 * k)), Load16(p + 48 + 16 * k), 1);
  }
  static void Split(const uint8_t* p, R plane[3]) {
    const R a = Part(p, 0), b = Part(p, 1), c = Part(p, 2);
#pragma GCC unroll 16
    for (int channel = 0; channel < 3; ++channel) plane[channel] = Three(a, b, c, kSplit.Gather[channel]);
  }
  static void Join(const R plane[3], uint8_t* q) {
    R part[3];
#pragma GCC unroll 16
    for (int k = 0; k < 3; ++k) part[k] = Three(plane[0], plane[1], plane[2], kSplit.Spread[k]);
    // Lane 0 of parts 0, 1, 2 are bytes 0..47; lane 1 of them bytes 48..95.
    _mm256_storeu_si256(reinterpret_cast<R*>(q), _mm256_permute2x128_si256(part[0], part[1], 0x20));
    _mm256_storeu_si256(reinterpret_cast<R*>(q + 32), _mm256_permute2x128_si256(part[2], part[0], 0x30));
    _mm256_storeu_si256(reinterpret_cast<R*>(q + 64), _mm256_permute2x128_si256(part[1], part[2], 0x31));
  }
  // Mask bytes m[0..3], eight pixels each, the first pixel in the high bit.
  static R PixelMask(const uint8_t* m) {
    const R bits = _mm256_set1_epi64x(0x0102040810204080ll);
    const R spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2,
                                      3, 3, 3, 3, 3, 3, 3, 3);
    const int word = m[0] | m[1] << 8 | m[2] << 16 | m[3] << 24;
    const R bytes = _mm256_shuffle_epi8(_mm256_set1_epi32(word), spread);
    return _mm256_cmpeq_epi8(_mm256_and_si256(bytes, bits), bits);
  }
};

// The 32 bytes of a plane as four vectors of eight words.
struct TWords {
  __m256i Part[4];
};
inline TWords Widen(__m256i plane) {
  const __m128i low = _mm256_castsi256_si128(plane), high = _mm256_extracti128_si256(plane, 1);
  return {{_mm256_cvtepu8_epi32(low), _mm256_cvtepu8_epi32(_mm_srli_si128(low, 8)),
           _mm256_cvtepu8_epi32(high), _mm256_cvtepu8_epi32(_mm_srli_si128(high, 8))}};
}
// Four vectors of words of at most 255 back to one plane in pixel order.
inline __m256i Narrow(const TWords& w) {
  const __m256i words = _mm256_packus_epi16(_mm256_packus_epi32(w.Part[0], w.Part[1]),
                                            _mm256_packus_epi32(w.Part[2], w.Part[3]));
  return _mm256_permutevar8x32_epi32(words, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

// The curves and then gamma: (x * M[v] + 2^23) >> 24 for every channel x of
// a pixel whose brightest curved channel is v.
struct TCurvesGammaBlock {
  const TNibbleCurves& Curves;
  const TGammaWords& Gamma;
  void operator()(__m256i plane[3]) const {
    TCurvesBlock<TVector32>{Curves}(plane);
    // The multipliers by plain loads: faster than the processors' gathers.
    alignas(32) uint8_t brightness[32];
    alignas(32) uint32_t words[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(brightness),
                       _mm256_max_epu8(plane[0], _mm256_max_epu8(plane[1], plane[2])));
#pragma GCC unroll 32
    for (int i = 0; i < 32; ++i) words[i] = Gamma.Multiplier[brightness[i]];
    TWords multiplier;
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k)
      multiplier.Part[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(words + 8 * k));
    const __m256i half = _mm256_set1_epi32(1 << 23);
#pragma GCC unroll 16
    for (int c = 0; c < 3; ++c) {
      TWords x = Widen(plane[c]);
#pragma GCC unroll 16
      for (int k = 0; k < 4; ++k)
        x.Part[k] =
            _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(x.Part[k], multiplier.Part[k]), half), 24);
      plane[c] = Narrow(x);
    }
  }
};

// Eight pixels as colour words green << 16 | red << 8 | blue, one in each
// 32-bit lane: 24 bytes read, none beyond.
inline __m256i ColourWords(const uint8_t* p) {
  __m256i v =
      _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 16)), 1);
  // Lane 0 takes bytes 0..15, lane 1 bytes 12..27: pixels 0..3 and 4..7 first.
  v = _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6));
  return _mm256_shuffle_epi8(
      v, _mm256_setr_epi8(0, 2, 1, -128, 3, 5, 4, -128, 6, 8, 7, -128, 9, 11, 10, -128, 0, 2, 1, -128, 3, 5,
                          4, -128, 6, 8, 7, -128, 9, 11, 10, -128));
}

// Lanes whose bit `index` of the bit set `words` (32-bit words) is set,
// asked for the lanes of `lanes` only.
inline __m256i InBitSet(const int* words, __m256i index, __m256i lanes) {
  const __m256i word =
      _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), words, _mm256_srli_epi32(index, 5), lanes, 4);
  const __m256i bit = _mm256_srlv_epi32(word, _mm256_and_si256(index, _mm256_set1_epi32(31)));
  return _mm256_and_si256(
      lanes, _mm256_cmpeq_epi32(_mm256_and_si256(bit, _mm256_set1_epi32(1)), _mm256_set1_epi32(1)));
}

}  // namespace

int32_t FilterRowAvx2(const uint64_t* coarse, const uint64_t* set, const uint8_t* pixels, uint8_t* maskRow,
                      int32_t left, int32_t right, const uint8_t* next) {
  const auto* coarseWords = reinterpret_cast<const int*>(coarse);
  const auto* setWords = reinterpret_cast<const int*>(set);
  // The mask bit of pixel i of a byte is 0x80 >> i.
  const __m256i laneBits = _mm256_setr_epi32(0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1);
  int32_t x = left;
  for (; x + 8 <= right; x += 8) {
    if (next && (x & 15) == 0) _mm_prefetch(reinterpret_cast<const char*>(next + 3 * size_t(x)), _MM_HINT_T0);
    const uint8_t bits = maskRow[x >> 3];
    if (!bits) continue;
    const __m256i lanes = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(bits), laneBits), laneBits);
    const __m256i colour = ColourWords(pixels + 3 * size_t(x));
    // Cube (green / 4) << 12 | (red / 4) << 6 | blue / 4.
    const __m256i cube = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(colour, 2), _mm256_set1_epi32(0x3F)),
                        _mm256_and_si256(_mm256_srli_epi32(colour, 4), _mm256_set1_epi32(0xFC0))),
        _mm256_and_si256(_mm256_srli_epi32(colour, 6), _mm256_set1_epi32(0x3F000)));
    const __m256i inCube = InBitSet(coarseWords, cube, lanes);
    if (_mm256_testz_si256(inCube, inCube)) {
      maskRow[x >> 3] = 0;
      continue;
    }
    const __m256i member = InBitSet(setWords, colour, inCube);
    // movemask puts lane i in bit i; the mask byte wants it in bit 7 - i.
    const __m256i reversed = _mm256_permutevar8x32_epi32(member, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    maskRow[x >> 3] = uint8_t(bits & _mm256_movemask_ps(_mm256_castsi256_ps(reversed)));
  }
  return x;
}

int32_t CurvesRowAvx2(const TNibbleCurves& curves, const TGammaWords* gamma, const uint8_t* in, uint8_t* out,
                      int32_t width, const uint8_t* maskRow) {
  if (gamma) return ForEachBlock<TVector32>(in, out, width, maskRow, TCurvesGammaBlock{curves, *gamma});
  return ForEachBlock<TVector32>(in, out, width, maskRow, TCurvesBlock<TVector32>{curves});
}

int32_t GrayByMaxRowAvx2(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow) {
  return ForEachBlock<TVector32>(in, out, width, maskRow, TGrayByMaxBlock<TVector32>{});
}

#else

int32_t CurvesRowAvx2(const TNibbleCurves&, const TGammaWords*, const uint8_t*, uint8_t*, int32_t,
                      const uint8_t*) {
  return 0;
}
int32_t GrayByMaxRowAvx2(const uint8_t*, uint8_t*, int32_t, const uint8_t*) { return 0; }
int32_t FilterRowAvx2(const uint64_t*, const uint64_t*, const uint8_t*, uint8_t*, int32_t left, int32_t,
                      const uint8_t*) {
  return left;
}

#endif
