// The plane kernels on 16-byte vectors (gray by the largest channel; the
// curves need AVX2 to beat the plain loop). This file is compiled with -mssse3.
#include "engine/VectorKernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include "engine/PlaneKernels.h"

namespace {

// The vector operations ForEachBlock and TGrayByMaxBlock get as a type; FilterRowSsse3 also calls
// Split directly. Loads and stores are the unaligned kind, so a row may start at any address.
struct TVector16 {
  using R = __m128i;
  static constexpr int32_t kPixels = 16;

  static R Load(const void* p) { return _mm_loadu_si128(static_cast<const R*>(p)); }
  static R Shuffle(R table, R index) { return _mm_shuffle_epi8(table, index); }
  static R Max(R a, R b) { return _mm_max_epu8(a, b); }
  // SSSE3 has no byte blend, hence the and/andnot pair. Each mask byte has to be 0 or 255, as
  // PixelMask gives them; any other value would mix bits of both sources.
  static R Select(R mask, R yes, R no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
  }

  // The or merges correctly only if at most one control selects a source for a given byte: the
  // other two need their top bit set there, which makes the shuffle give 0.
  static R Three(R a, R b, R c, const uint8_t (&control)[3][16]) {
    return _mm_or_si128(_mm_or_si128(Shuffle(a, Load(control[0])), Shuffle(b, Load(control[1]))),
                        Shuffle(c, Load(control[2])));
  }
  static void Split(const uint8_t* p, R plane[3]) {
    const R a = Load(p), b = Load(p + 16), c = Load(p + 32);
#pragma GCC unroll 16
    for (int channel = 0; channel < 3; ++channel) plane[channel] = Three(a, b, c, kSplit.Gather[channel]);
  }
  static void Join(const R plane[3], uint8_t* q) {
#pragma GCC unroll 16
    for (int part = 0; part < 3; ++part)
      _mm_storeu_si128(reinterpret_cast<R*>(q + 16 * part),
                       Three(plane[0], plane[1], plane[2], kSplit.Spread[part]));
  }
  // Mask bytes m[0] (pixels 0..7, first pixel in the high bit) and m[1].
  static R PixelMask(const uint8_t* m) {
    const R bits =
        _mm_setr_epi8(char(0x80), 0x40, 0x20, 0x10, 8, 4, 2, 1, char(0x80), 0x40, 0x20, 0x10, 8, 4, 2, 1);
    // Each mask byte is copied to the eight places of its pixels, where `bits` singles out one bit
    // apiece. With m[0] = 0xA0, pixels 0 and 2 become 255 and pixels 1 and 3 to 7 become 0.
    const R bytes = _mm_shuffle_epi8(_mm_cvtsi32_si128(m[0] | m[1] << 8),
                                     _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1));
    return _mm_cmpeq_epi8(_mm_and_si128(bytes, bits), bits);
  }
};

// Whether bit `index` of a bit set is set.
inline bool BitSet(const uint64_t* set, uint32_t index) { return (set[index >> 6] >> (index & 63)) & 1; }

}  // namespace

// Works in steps of 16 pixels because Split reads 48 bytes. From left = 8 to right = 36 it does
// pixels 8..23 and answers 24; the last 12 stay with the caller.
int32_t FilterRowSsse3(const uint64_t* coarse, const uint64_t* set, const uint8_t* pixels, uint8_t* maskRow,
                       int32_t left, int32_t right, const uint8_t* next) {
  int32_t x = left;
  for (; x + 16 <= right; x += 16) {
    if (next) _mm_prefetch(reinterpret_cast<const char*>(next + 3 * size_t(x)), _MM_HINT_T0);
    uint8_t* m = maskRow + (x >> 3);
    if (!(m[0] | m[1])) continue;
    __m128i plane[3];
    TVector16::Split(pixels + 3 * size_t(x), plane);
    // Colour words green << 16 | red << 8 | blue and cube words (green / 4)
    // << 12 | (red / 4) << 6 | blue / 4 of the 16 pixels.
    const __m128i zero = _mm_setzero_si128();
    // Planes 0, 1, 2 are blue, green, red. Blue 0x10, green 0x20, red 0x30 pair up as the words
    // 0x3010 and 0x0020, which join to colour 0x203010; its cube is 8 << 12 | 12 << 6 | 4 =
    // 0x8304.
    const __m128i blueRed[2] = {_mm_unpacklo_epi8(plane[0], plane[2]), _mm_unpackhi_epi8(plane[0], plane[2])};
    const __m128i green[2] = {_mm_unpacklo_epi8(plane[1], zero), _mm_unpackhi_epi8(plane[1], zero)};
    alignas(16) uint32_t colour[16], cube[16];
    for (int half = 0; half < 2; ++half)
      for (int quarter = 0; quarter < 2; ++quarter) {
        const __m128i c = quarter ? _mm_unpackhi_epi16(blueRed[half], green[half])
                                  : _mm_unpacklo_epi16(blueRed[half], green[half]);
        const __m128i k =
            _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(c, 2), _mm_set1_epi32(0x3F)),
                                      _mm_and_si128(_mm_srli_epi32(c, 4), _mm_set1_epi32(0xFC0))),
                         _mm_and_si128(_mm_srli_epi32(c, 6), _mm_set1_epi32(0x3F000)));
        _mm_store_si128(reinterpret_cast<__m128i*>(colour + 8 * half + 4 * quarter), c);
        _mm_store_si128(reinterpret_cast<__m128i*>(cube + 8 * half + 4 * quarter), k);
      }
    for (int byte = 0; byte < 2; ++byte) {
      const uint8_t bits = m[byte];
      uint8_t keep = bits;
      for (int i = 0; i < 8; ++i) {
        const uint8_t bit = uint8_t(0x80 >> i);
        const int p = 8 * byte + i;
        // Bits are only ever cleared, so a pixel already out stays out. The coarse set spans 2^18
        // bits (32 KB) against 2^24 (2 MB) for the full one, so a miss there spares a look-up in
        // the far larger table.
        if ((bits & bit) && !(BitSet(coarse, cube[p]) && BitSet(set, colour[p]))) keep = uint8_t(keep & ~bit);
      }
      m[byte] = keep;
    }
  }
  return x;
}

int32_t GrayByMaxRowSsse3(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow) {
  return ForEachBlock<TVector16>(in, out, width, maskRow, TGrayByMaxBlock<TVector16>{});
}

#else

int32_t GrayByMaxRowSsse3(const uint8_t*, uint8_t*, int32_t, const uint8_t*) { return 0; }
int32_t FilterRowSsse3(const uint64_t*, const uint64_t*, const uint8_t*, uint8_t*, int32_t left, int32_t,
                       const uint8_t*) {
  // The answer is a position, not a count: left means no pixel was done.
  return left;
}

#endif
