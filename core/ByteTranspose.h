// The 16 x 16 byte transpose that the quarter-turn kernels do in every
// 16-byte part of a vector, written once over a vector type V:
//   R                                       the register type
//   Unpack<Bits>(a, b, low, high)           the interleave of a and b in units of
//                                           Bits within each 16-byte part, low and high halves
// Include it only after every other header (<immintrin.h> and
// TurnStripFrame.h among them), inside a region compiled for the kernel's
// instruction set (TINTORA_TARGET_BEGIN), so that the transpose is compiled
// for it too; everything in it is local to the file.
#pragma once

namespace {

// Vector i takes the low halves of vectors 2i and 2i + 1 interleaved in
// units of Bits, vector i + 8 their high halves.
template <class V, int Bits>
inline void InterleavePairs(typename V::R v[16]) {
  typename V::R t[16];
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) V::template Unpack<Bits>(v[2 * i], v[2 * i + 1], t[i], t[i + 8]);
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) v[i] = t[i];
}

// Vector i holds row i of every part's 16 x 16 bytes; afterwards vector i
// holds column ReversedNibble(i) of them.
template <class V>
inline void TransposeParts16(typename V::R v[16]) {
  InterleavePairs<V, 8>(v);
  InterleavePairs<V, 16>(v);
  InterleavePairs<V, 32>(v);
  InterleavePairs<V, 64>(v);
}

constexpr int ReversedNibble(int i) { return (i & 1) << 3 | (i & 2) << 1 | (i & 4) >> 1 | (i & 8) >> 3; }

// The interleaves of 16-byte vectors.
struct TBytes16 {
  using R = __m128i;
  template <int Bits>
  static void Unpack(R a, R b, R& low, R& high) {
    if constexpr (Bits == 8) {
      low = _mm_unpacklo_epi8(a, b), high = _mm_unpackhi_epi8(a, b);
    } else if constexpr (Bits == 16) {
      low = _mm_unpacklo_epi16(a, b), high = _mm_unpackhi_epi16(a, b);
    } else if constexpr (Bits == 32) {
      low = _mm_unpacklo_epi32(a, b), high = _mm_unpackhi_epi32(a, b);
    } else {
      low = _mm_unpacklo_epi64(a, b), high = _mm_unpackhi_epi64(a, b);
    }
  }
};

// Turns 16 columns of 8-bit pixels down the 16 source rows that start at
// in, in + step, ... and stores target row c's 16 bytes at stage[c].Band + at.
inline void TurnBytes16(const uint8_t* in, ptrdiff_t step, const turn_strip::TStage* stage, size_t at) {
  __m128i v[16];
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * step));
  TransposeParts16<TBytes16>(v);
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(stage[ReversedNibble(i)].Band + at), v[i]);
}

}  // namespace
