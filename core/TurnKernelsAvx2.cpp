// The quarter-turn kernel of AVX2 in the frame of TurnStripFrame.h: 24-bit
// pixels in blocks of 8 x 8, each row widened to eight 32-bit lanes,
// transposed, and narrowed back to 24 bytes per target row; 8-bit pixels in
// byte transposes of 16 x 16, two side by side; whole target lines go out
// with 32-byte streaming stores.
#include "core/TurnKernelsAvx2.h"

#include <cstring>

#include "core/CpuFeatures.h"
#include "core/TurnStripFrame.h"

#if TINTORA_X86

#include <immintrin.h>

TINTORA_TARGET_BEGIN("avx2")

#include "core/ByteTranspose.h"

namespace {

using turn_strip::TStage;

// Eight pixels of one row as eight 32-bit lanes. A whole load reads 8 bytes
// beyond the 24, which must still be pixels of the row.
template <bool WholeLoads>
inline __m256i LoadRow8(const uint8_t* p) {
  __m256i v;
  if (WholeLoads)
    v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  else
    v = _mm256_set_m128i(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 16)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  // Lane 0 takes bytes 0..15, lane 1 bytes 12..27: pixels 0..3 and 4..7 first.
  v = _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6));
  const __m256i widen = _mm256_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128, 0, 1,
                                         2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  return _mm256_shuffle_epi8(v, widen);
}

// Eight 32-bit lanes back to 24 bytes at q (and 8 more that the next block
// or the staging's slack takes).
inline void StoreColumn8(uint8_t* q, __m256i v) {
  const __m256i narrow = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128, 0,
                                          1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128);
  v = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(v, narrow), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), v);
}

// The byte interleaves of 32-byte vectors, for the transpose in both lanes.
struct TLanes {
  using R = __m256i;
  template <int Bits>
  static void Unpack(R a, R b, R& low, R& high) {
    if constexpr (Bits == 8) {
      low = _mm256_unpacklo_epi8(a, b), high = _mm256_unpackhi_epi8(a, b);
    } else if constexpr (Bits == 16) {
      low = _mm256_unpacklo_epi16(a, b), high = _mm256_unpackhi_epi16(a, b);
    } else if constexpr (Bits == 32) {
      low = _mm256_unpacklo_epi32(a, b), high = _mm256_unpackhi_epi32(a, b);
    } else {
      low = _mm256_unpacklo_epi64(a, b), high = _mm256_unpackhi_epi64(a, b);
    }
  }
};
struct TAvx2Turn {
  static constexpr int32_t kBlock = kTurnBlockAvx2;
  static constexpr int32_t kBlock8 = kTurnBlock8Avx2;
  static constexpr int32_t kWholeLoadPixels = 11;  // 32-byte loads from a 24-byte block

  // Turns the 8 x 8 pixels whose source rows start at in, in + step, ... and
  // stores target row c's 24 bytes at stage[c].Band + at.
  template <bool WholeLoads>
  static void TurnBlock24(const uint8_t* in, ptrdiff_t step, const TStage* stage, size_t at) {
    __m256i r[8], t[8];
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) r[i] = LoadRow8<WholeLoads>(in + i * step);
#pragma GCC unroll 4
    for (int i = 0; i < 8; i += 2) {
      t[i] = _mm256_unpacklo_epi32(r[i], r[i + 1]);
      t[i + 1] = _mm256_unpackhi_epi32(r[i], r[i + 1]);
    }
#pragma GCC unroll 2
    for (int i = 0; i < 8; i += 4) {
      r[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
      r[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
      r[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
      r[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
    }
    // r[k] holds columns k (lane 0, rows 0..3) and k + 4 (lane 1) of rows
    // 0..3, r[4 + k] the same of rows 4..7.
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      StoreColumn8(stage[k].Band + at, _mm256_permute2x128_si256(r[k], r[4 + k], 0x20));
      StoreColumn8(stage[4 + k].Band + at, _mm256_permute2x128_si256(r[k], r[4 + k], 0x31));
    }
  }
  // Turns 16 columns of 8-bit pixels down `parts` x 16 rows whose source
  // rows start at in, in + step, ..., and stores target row c's bytes at
  // stage[c].Band: two parts at a time, one in each lane.
  template <bool WholeBand>
  static void TurnBlock8(const uint8_t* in, ptrdiff_t step, const TStage* stage, int32_t parts) {
    auto row = [&](int32_t r) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + r * step)); };
    int32_t part = 0;
    for (; part + 2 <= (WholeBand ? 4 : parts); part += 2) {
      __m256i v[16];
#pragma GCC unroll 16
      for (int i = 0; i < 16; ++i) v[i] = _mm256_set_m128i(row(16 * part + 16 + i), row(16 * part + i));
      TransposeParts16<TLanes>(v);
#pragma GCC unroll 16
      for (int i = 0; i < 16; ++i)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(stage[ReversedNibble(i)].Band + 16 * part), v[i]);
    }
    if (!WholeBand && part < parts) TurnBytes16(in + 16 * part * step, step, stage, 16 * size_t(part));
  }
  static void StreamLines(uint8_t* to, const uint8_t* from, uint32_t lines) {
    for (uint32_t i = 0; i < 2 * lines; ++i)
      _mm256_stream_si256(reinterpret_cast<__m256i*>(to + 32 * i),
                          _mm256_load_si256(reinterpret_cast<const __m256i*>(from + 32 * i)));
  }
};

}  // namespace

TINTORA_TARGET_END

void TurnStripAvx2(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t across,
                   int32_t pixels, TRowBlock target, bool clockwise, int bytes) {
  turn_strip::TurnStrip<TAvx2Turn>(source, width, height, x0, across, pixels, target, clockwise, bytes);
}

#else

void TurnStripAvx2(TRowBlock, int32_t, int32_t, int32_t, int32_t, int32_t, TRowBlock, bool, int) {}

#endif
