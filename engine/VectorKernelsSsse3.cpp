// The plane kernels on 16-byte vectors (gray by the largest channel; the
// curves need AVX2 to beat the plain loop). This file is compiled with -mssse3.
#include "engine/VectorKernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include "engine/PlaneKernels.h"

namespace {

struct TVector16 {
  using R = __m128i;
  static constexpr int32_t kPixels = 16;

  static R Load(const void* p) { return _mm_loadu_si128(static_cast<const R*>(p)); }
  static R Shuffle(R table, R index) { return _mm_shuffle_epi8(table, index); }
  static R Max(R a, R b) { return _mm_max_epu8(a, b); }
  static R Select(R mask, R yes, R no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
  }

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
    const R bytes = _mm_shuffle_epi8(_mm_cvtsi32_si128(m[0] | m[1] << 8),
                                     _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1));
    return _mm_cmpeq_epi8(_mm_and_si128(bytes, bits), bits);
  }
};

}  // namespace

int32_t GrayByMaxRowSsse3(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow) {
  return ForEachBlock<TVector16>(in, out, width, maskRow, TGrayByMaxBlock<TVector16>{});
}

#else

int32_t GrayByMaxRowSsse3(const uint8_t*, uint8_t*, int32_t, const uint8_t*) { return 0; }

#endif
