// The quarter-turn kernel of SSSE3 in the frame of TurnStripFrame.h: 24-bit
// pixels in blocks of 4 x 4, each row widened to four 32-bit lanes,
// transposed, and narrowed back to 12 bytes per target row; 8-bit pixels in
// byte transposes of 16 x 16; whole target lines go out with 16-byte
// streaming stores.
#include "core/TurnKernelsSsse3.h"

#include <cstring>

#include "core/CpuFeatures.h"
#include "core/TurnStripFrame.h"

#if TINTORA_X86

#include <immintrin.h>

TINTORA_TARGET_BEGIN("ssse3")

#include "core/ByteTranspose.h"

namespace {

using turn_strip::TStage;

// Four pixels of one row as four 32-bit lanes. A whole load reads 4 bytes
// beyond the 12, which must still be pixels of the row.
template <bool WholeLoads>
inline __m128i LoadRow4(const uint8_t* p) {
  __m128i v;
  if (WholeLoads) {
    v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  } else {
    uint32_t last;
    std::memcpy(&last, p + 8, 4);
    v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                           _mm_cvtsi32_si128(int(last)));
  }
  return _mm_shuffle_epi8(v, _mm_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128));
}

// Four 32-bit lanes back to 12 bytes at q (and 4 more that the next block or
// the staging's slack takes).
inline void StoreColumn4(uint8_t* q, __m128i v) {
  v = _mm_shuffle_epi8(v, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(q), v);
}

struct TSsse3Turn {
  static constexpr int32_t kBlock = kTurnBlockSsse3;
  static constexpr int32_t kBlock8 = kTurnBlock8Ssse3;
  static constexpr int32_t kWholeLoadPixels = 6;  // 16-byte loads from a 12-byte block

  // Turns the 4 x 4 pixels whose source rows start at in, in + step, ... and
  // stores target row c's 12 bytes at stage[c].Band + at.
  template <bool WholeLoads>
  static void TurnBlock24(const uint8_t* in, ptrdiff_t step, const TStage* stage, size_t at) {
    const __m128i r0 = LoadRow4<WholeLoads>(in), r1 = LoadRow4<WholeLoads>(in + step);
    const __m128i r2 = LoadRow4<WholeLoads>(in + 2 * step), r3 = LoadRow4<WholeLoads>(in + 3 * step);
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpackhi_epi32(r0, r1);
    const __m128i t2 = _mm_unpacklo_epi32(r2, r3), t3 = _mm_unpackhi_epi32(r2, r3);
    StoreColumn4(stage[0].Band + at, _mm_unpacklo_epi64(t0, t2));
    StoreColumn4(stage[1].Band + at, _mm_unpackhi_epi64(t0, t2));
    StoreColumn4(stage[2].Band + at, _mm_unpacklo_epi64(t1, t3));
    StoreColumn4(stage[3].Band + at, _mm_unpackhi_epi64(t1, t3));
  }
  // Turns 16 columns of 8-bit pixels down `parts` x 16 rows whose source
  // rows start at in, in + step, ..., and stores target row c's bytes at
  // stage[c].Band.
  template <bool WholeBand>
  static void TurnBlock8(const uint8_t* in, ptrdiff_t step, const TStage* stage, int32_t parts) {
    for (int32_t part = 0; part < (WholeBand ? 4 : parts); ++part)
      TurnBytes16(in + 16 * part * step, step, stage, 16 * size_t(part));
  }
  static void StreamLines(uint8_t* to, const uint8_t* from, uint32_t lines) {
    for (uint32_t i = 0; i < 4 * lines; ++i)
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16 * i),
                       _mm_load_si128(reinterpret_cast<const __m128i*>(from + 16 * i)));
  }
};

}  // namespace

TINTORA_TARGET_END

void TurnStripSsse3(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t across,
                    int32_t pixels, TRowBlock target, bool clockwise, int bytes) {
  turn_strip::TurnStrip<TSsse3Turn>(source, width, height, x0, across, pixels, target, clockwise, bytes);
}

#else

void TurnStripSsse3(TRowBlock, int32_t, int32_t, int32_t, int32_t, int32_t, TRowBlock, bool, int) {}

#endif
