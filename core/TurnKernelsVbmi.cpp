// The quarter-turn kernel of AVX-512 VBMI in the frame of TurnStripFrame.h:
// blocks of 16 x 16 pixels, byte permutes across 64 bytes, and 64-byte
// streaming stores of whole target lines.
#include "core/TurnKernelsVbmi.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/CpuFeatures.h"
#include "core/TurnStripFrame.h"

#if TINTORA_X86

// GCC 12's AVX-512 unpack, shuffle and insert intrinsics start from an
// "undefined" vector that is initialised from itself on purpose; at -O2 that
// shows up as a false (maybe-)uninitialized warning where they are inlined.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

#include <immintrin.h>

#define TINTORA_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace {

using turn_strip::TStage;

constexpr int32_t kBlock = kTurnBlockVbmi;  // columns of a turned block, rows of a 24-bit one
constexpr uint64_t kBlockBytes24 = (uint64_t(1) << 48) - 1;  // the 48 bytes of 16 pixels

// Byte indices for the 24-bit turn of 16 x 16 pixels, which is a 4 x 4 grid
// of 4 x 4 transposes of 32-bit lanes with each pixel's 3 bytes in a lane.
// Spread: of two source rows packed as 48 bytes each, lane 4k + q of the
// result holds pixel 4k + q / 2 (+ 2 for the upper half) of row q % 2.
constexpr std::array<uint8_t, 64> SpreadIndex(bool upper) {
  std::array<uint8_t, 64> index{};
  for (int byte = 0; byte < 64; ++byte) {
    const int lane = byte / 4, within = byte % 4;
    const int row = lane % 4 % 2;
    const int pixel = lane / 4 * 4 + (upper ? 2 : 0) + lane % 4 / 2;
    index[size_t(byte)] = uint8_t(64 * row + 3 * pixel + (within < 3 ? within : 0));
  }
  return index;
}
// Pack: the 128-bit parts 0 and 2 (1 and 3 when odd) of two vectors, in
// that order, as 16 pixels of 3 bytes.
constexpr std::array<uint8_t, 64> PackIndex(bool odd) {
  std::array<uint8_t, 64> index{};
  for (int byte = 0; byte < 3 * kBlock; ++byte) {
    const int lane = byte / 3, part = lane / 4;
    const int from = 64 * (part / 2) + 32 * (part % 2) + (odd ? 16 : 0) + 4 * (lane % 4) + byte % 3;
    index[size_t(byte)] = uint8_t(from);
  }
  return index;
}
struct TTurnIndices {
  alignas(64) std::array<uint8_t, 64> SpreadLow = SpreadIndex(false);
  alignas(64) std::array<uint8_t, 64> SpreadHigh = SpreadIndex(true);
  alignas(64) std::array<uint8_t, 64> PackEven = PackIndex(false);
  alignas(64) std::array<uint8_t, 64> PackOdd = PackIndex(true);
};
constexpr TTurnIndices kIndices;

TINTORA_VBMI inline __m512i Index(const std::array<uint8_t, 64>& bytes) {
  return _mm512_load_si512(bytes.data());
}

// Turns the 16 x 16 pixels of 24 bits whose source rows start at in,
// in + step, ... and stores target row c's 48 bytes at stage[c].Band + at.
// Whole loads read 16 bytes beyond the block, which must still be pixels of
// the row.
template <bool WholeLoads>
[[gnu::always_inline]] TINTORA_VBMI inline void TurnBlock24(const uint8_t* in, ptrdiff_t step,
                                                            const TStage* stage, size_t at) {
  __m512i rows[kBlock], pairs[kBlock];
#pragma GCC unroll 16
  for (int i = 0; i < kBlock; ++i)
    rows[i] = WholeLoads ? _mm512_loadu_si512(in + i * step)
                         : _mm512_maskz_loadu_epi8(_cvtu64_mask64(kBlockBytes24), in + i * step);
  const __m512i spreadLow = Index(kIndices.SpreadLow), spreadHigh = Index(kIndices.SpreadHigh);
#pragma GCC unroll 8
  for (int i = 0; i < kBlock; i += 2) {
    pairs[i] = _mm512_permutex2var_epi8(rows[i], spreadLow, rows[i + 1]);
    pairs[i + 1] = _mm512_permutex2var_epi8(rows[i], spreadHigh, rows[i + 1]);
  }
  // Four rows per 128-bit part.
#pragma GCC unroll 4
  for (int i = 0; i < kBlock; i += 4) {
    rows[i] = _mm512_unpacklo_epi64(pairs[i], pairs[i + 2]);
    rows[i + 1] = _mm512_unpackhi_epi64(pairs[i], pairs[i + 2]);
    rows[i + 2] = _mm512_unpacklo_epi64(pairs[i + 1], pairs[i + 3]);
    rows[i + 3] = _mm512_unpackhi_epi64(pairs[i + 1], pairs[i + 3]);
  }
  // Eight rows per two parts.
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    pairs[i] = _mm512_shuffle_i32x4(rows[i], rows[4 + i], 0x88);
    pairs[4 + i] = _mm512_shuffle_i32x4(rows[i], rows[4 + i], 0xdd);
    pairs[8 + i] = _mm512_shuffle_i32x4(rows[8 + i], rows[12 + i], 0x88);
    pairs[12 + i] = _mm512_shuffle_i32x4(rows[8 + i], rows[12 + i], 0xdd);
  }
  const __m512i packEven = Index(kIndices.PackEven), packOdd = Index(kIndices.PackOdd);
#pragma GCC unroll 8
  for (int i = 0; i < kBlock / 2; ++i) {
    _mm512_storeu_si512(stage[i].Band + at, _mm512_permutex2var_epi8(pairs[i], packEven, pairs[8 + i]));
    _mm512_storeu_si512(stage[8 + i].Band + at, _mm512_permutex2var_epi8(pairs[i], packOdd, pairs[8 + i]));
  }
}

// One step of the 16 x 16 byte transpose in each 128-bit part: vector i
// takes the low halves of vectors 2i and 2i + 1 interleaved in units of
// `Bits`, vector i + 8 their high halves.
template <int Bits>
[[gnu::always_inline]] TINTORA_VBMI inline void Interleave(__m512i v[kBlock]) {
  __m512i t[kBlock];
#pragma GCC unroll 8
  for (int i = 0; i < kBlock / 2; ++i) {
    const __m512i a = v[2 * i], b = v[2 * i + 1];
    if constexpr (Bits == 8) {
      t[i] = _mm512_unpacklo_epi8(a, b), t[i + 8] = _mm512_unpackhi_epi8(a, b);
    } else if constexpr (Bits == 16) {
      t[i] = _mm512_unpacklo_epi16(a, b), t[i + 8] = _mm512_unpackhi_epi16(a, b);
    } else if constexpr (Bits == 32) {
      t[i] = _mm512_unpacklo_epi32(a, b), t[i + 8] = _mm512_unpackhi_epi32(a, b);
    } else {
      t[i] = _mm512_unpacklo_epi64(a, b), t[i + 8] = _mm512_unpackhi_epi64(a, b);
    }
  }
#pragma GCC unroll 16
  for (int i = 0; i < kBlock; ++i) v[i] = t[i];
}

// Turns 16 columns of 8-bit pixels down `parts` x 16 rows (up to a band of
// 64) whose source rows start at in, in + step, ..., and stores target row
// c's bytes at stage[c].Band. Part p of vector i holds source row 16p + i,
// so the four 16 x 16 transposes run side by side and each result is a
// band's run of 64 target pixels.
template <bool WholeBand>
[[gnu::always_inline]] TINTORA_VBMI inline void TurnBlock8(const uint8_t* in, ptrdiff_t step,
                                                           const TStage* stage, int32_t parts) {
  __m512i v[kBlock];
  auto row = [&](int r) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + r * step)); };
#pragma GCC unroll 16
  for (int i = 0; i < kBlock; ++i) {
    v[i] = _mm512_castsi128_si512(row(i));
    if (WholeBand || parts > 1) v[i] = _mm512_inserti32x4(v[i], row(kBlock + i), 1);
    if (WholeBand || parts > 2) v[i] = _mm512_inserti32x4(v[i], row(2 * kBlock + i), 2);
    if (WholeBand || parts > 3) v[i] = _mm512_inserti32x4(v[i], row(3 * kBlock + i), 3);
  }
  Interleave<8>(v);
  Interleave<16>(v);
  Interleave<32>(v);
  Interleave<64>(v);
  // The transpose leaves column c in vector c with its four bits reversed.
#pragma GCC unroll 16
  for (int i = 0; i < kBlock; ++i) {
    const int c = (i & 1) << 3 | (i & 2) << 1 | (i & 4) >> 1 | (i & 8) >> 3;
    _mm512_storeu_si512(stage[c].Band, v[i]);
  }
}

// What the frame calls: each call is compiled for the instruction set and
// keeps its block in registers.
struct TVbmiTurn {
  static constexpr int32_t kBlock = kTurnBlockVbmi;
  static constexpr int32_t kBlock8 = kTurnBlockVbmi;
  static constexpr int32_t kWholeLoadPixels = 22;  // 64-byte loads from a 48-byte block
  template <bool WholeLoads>
  TINTORA_VBMI static void TurnBlock24(const uint8_t* in, ptrdiff_t step, const TStage* stage, size_t at) {
    ::TurnBlock24<WholeLoads>(in, step, stage, at);
  }
  template <bool WholeBand>
  TINTORA_VBMI static void TurnBlock8(const uint8_t* in, ptrdiff_t step, const TStage* stage, int32_t parts) {
    ::TurnBlock8<WholeBand>(in, step, stage, parts);
  }
  TINTORA_VBMI static void StreamLines(uint8_t* to, const uint8_t* from, uint32_t lines) {
    for (uint32_t i = 0; i < lines; ++i)
      _mm512_stream_si512(reinterpret_cast<__m512i*>(to + 64 * i), _mm512_load_si512(from + 64 * i));
  }
};

}  // namespace

void TurnStripVbmi(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t across,
                   int32_t pixels, TRowBlock target, bool clockwise, int bytes) {
  turn_strip::TurnStrip<TVbmiTurn>(source, width, height, x0, across, pixels, target, clockwise, bytes);
}

#else

void TurnStripVbmi(TRowBlock, int32_t, int32_t, int32_t, int32_t, int32_t, TRowBlock, bool, int) {}

#endif
