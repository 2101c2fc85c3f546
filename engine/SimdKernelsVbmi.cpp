// 64 pixels (192 bytes, three vectors) at a time. The channel of a byte
// depends on its place in the block, so each vector carries three constant
// channel masks; the mask bits of the pixels become byte masks of the three
// vectors, and merge-masking leaves the bytes of unmasked pixels as they came.
#include "engine/SimdKernels.h"

#if defined(__x86_64__) && defined(__GNUC__)

// GCC 12's AVX-512 shift and gather intrinsics start from an "undefined"
// vector that is initialised from itself on purpose; at -O2 that shows up as
// a false maybe-uninitialized warning in the code that calls them.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <immintrin.h>

#include <array>

#define TINTORA_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace {

// The lanes of vector j of a block that hold its first `bytes` bytes.
inline uint64_t LoadMask(int32_t bytes, int j) {
  const int n = bytes - 64 * j;
  return n >= 64 ? ~0ull : n <= 0 ? 0 : (1ull << n) - 1;
}

// Byte masks of the pixels of a row: pixel x's three bytes for every set bit.
struct TPixelMasks {
  std::array<uint32_t, 256> Triple{};  // a mask byte's 8 pixels, 3 bits each, first pixel lowest
  TPixelMasks() {
    for (int b = 0; b < 256; ++b)
      for (int i = 0; i < 8; ++i)
        if (b & (0x80 >> i)) Triple[size_t(b)] |= 7u << (3 * i);
  }
};
const TPixelMasks kPixelMasks;

// The byte masks of the three vectors of the 64-pixel block that starts at
// pixel `first` (a multiple of 8), for `pixels` pixels of it.
inline void BlockMasks(const uint8_t* maskRow, int32_t first, int32_t pixels, uint64_t k[3]) {
  if (!maskRow) {
    for (int j = 0; j < 3; ++j) k[j] = LoadMask(3 * pixels, j);
    return;
  }
  k[0] = k[1] = k[2] = 0;
  const uint8_t* m = maskRow + (first >> 3);
  const int maskBytes = (pixels + 7) >> 3;
  for (int i = 0; i < maskBytes; ++i) {
    const uint64_t e = kPixelMasks.Triple[m[i]];
    const int pos = 24 * i;
    const int word = pos >> 6, off = pos & 63;
    k[word] |= e << off;
    if (off > 40) k[word + 1] |= e >> (64 - off);
  }
  // Bits past the last pixel of a row are 0, so the last block needs no cut.
}

// The block of the next row at the same place.
inline void FetchAhead(const uint8_t* next, int32_t x) {
  if (!next) return;
  const char* p = reinterpret_cast<const char*>(next) + 3 * size_t(x);
  _mm_prefetch(p, _MM_HINT_T0);
  _mm_prefetch(p + 64, _MM_HINT_T0);
  _mm_prefetch(p + 128, _MM_HINT_T0);
}

// The mask bits of the `pixels` pixels from `first` (a multiple of 8), pixel
// i in bit i.
struct TBitReverse {
  std::array<uint8_t, 256> Of{};
  TBitReverse() {
    for (int b = 0; b < 256; ++b)
      for (int i = 0; i < 8; ++i)
        if (b & (0x80 >> i)) Of[size_t(b)] = uint8_t(Of[size_t(b)] | (1 << i));
  }
};
const TBitReverse kBitReverse;

inline uint64_t PixelBits(const uint8_t* maskRow, int32_t first, int32_t pixels) {
  if (!maskRow) return pixels >= 64 ? ~0ull : (1ull << pixels) - 1;
  uint64_t bits = 0;
  const uint8_t* m = maskRow + (first >> 3);
  for (int i = 0; i < (pixels + 7) >> 3; ++i) bits |= uint64_t(kBitReverse.Of[m[i]]) << (8 * i);
  return bits;
}

// Lane l of vector j of a block holds channel (64 j + l) mod 3.
constexpr uint64_t ChannelLanes(int j, int channel) {
  uint64_t lanes = 0;
  for (int l = 0; l < 64; ++l)
    if ((64 * j + l) % 3 == channel) lanes |= 1ull << l;
  return lanes;
}

// The three curves in twelve registers, four 64-byte quarters each.
struct TCurveRegisters {
  __m512i B0, B1, B2, B3, G0, G1, G2, G3, R0, R1, R2, R3;
};

// The curves applied to the lanes of vector j whose pixels are set; the
// other lanes keep their bytes. Each lane is looked up once (its channel and
// the top bit of its value choose the table quarter pair), so the lanes
// still to come keep their original value as the index.
template <int J>
TINTORA_VBMI inline __m512i LookUp(const TCurveRegisters& c, __m512i v, __mmask64 pixels) {
  const __mmask64 high = _mm512_movepi8_mask(v);
  const __mmask64 low = _knot_mask64(high);
  const __mmask64 kb = ChannelLanes(J, 0) & pixels, kg = ChannelLanes(J, 1) & pixels,
                  kr = ChannelLanes(J, 2) & pixels;
  __m512i r = v;
  r = _mm512_mask2_permutex2var_epi8(c.B0, r, _kand_mask64(low, kb), c.B1);
  r = _mm512_mask2_permutex2var_epi8(c.B2, r, _kand_mask64(high, kb), c.B3);
  r = _mm512_mask2_permutex2var_epi8(c.G0, r, _kand_mask64(low, kg), c.G1);
  r = _mm512_mask2_permutex2var_epi8(c.G2, r, _kand_mask64(high, kg), c.G3);
  r = _mm512_mask2_permutex2var_epi8(c.R0, r, _kand_mask64(low, kr), c.R1);
  r = _mm512_mask2_permutex2var_epi8(c.R2, r, _kand_mask64(high, kr), c.R3);
  return r;
}

// Inlined by force: as a call, the block and the curves would go through memory.
TINTORA_VBMI __attribute__((always_inline)) inline void CurveBlock(const TCurveRegisters& c, __m512i v[3],
                                                                   const uint64_t k[3]) {
  v[0] = LookUp<0>(c, v[0], k[0]);
  v[1] = LookUp<1>(c, v[1], k[1]);
  v[2] = LookUp<2>(c, v[2], k[2]);
}

TINTORA_VBMI inline __m512i Load(const uint8_t* p) { return _mm512_loadu_si512(p); }

TINTORA_VBMI inline TCurveRegisters CurveRegisters(const TChannelCurves& curves) {
  const uint8_t *b = curves[0].data(), *g = curves[1].data(), *r = curves[2].data();
  return {Load(b),       Load(b + 64),  Load(b + 128), Load(b + 192), Load(g),       Load(g + 64),
          Load(g + 128), Load(g + 192), Load(r),       Load(r + 64),  Load(r + 128), Load(r + 192)};
}

// The first `bytes` bytes of a block (192 for a whole one); the lanes past
// them load as 0 and are not stored.
TINTORA_VBMI inline void LoadBlock(const uint8_t* p, int32_t bytes, __m512i v[3]) {
  for (int j = 0; j < 3; ++j) v[j] = _mm512_maskz_loadu_epi8(LoadMask(bytes, j), p + 64 * j);
}
TINTORA_VBMI inline void StoreBlock(uint8_t* q, int32_t bytes, const __m512i v[3]) {
  for (int j = 0; j < 3 && 64 * j < bytes; ++j) _mm512_mask_storeu_epi8(q + 64 * j, LoadMask(bytes, j), v[j]);
}

// Index vectors that take a block's three vectors apart into planes of 64
// blue, green and red bytes, and that spread a plane back over a block.
struct TPlaneIndices {
  alignas(64) uint8_t Gather[3][64];  // plane c, lane i: byte 3 i + c of the block, mod 128
  uint64_t FromThird[3] = {};         // lanes of plane c whose byte lies in the third vector
  alignas(64) uint8_t Spread[3][64];  // vector j, lane l: pixel (64 j + l) / 3
  TPlaneIndices() {
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 64; ++i) {
        const int n = 3 * i + c;
        Gather[c][i] = uint8_t(n & 127);
        if (n >= 128) FromThird[c] |= 1ull << i;
      }
    for (int j = 0; j < 3; ++j)
      for (int l = 0; l < 64; ++l) Spread[j][l] = uint8_t((64 * j + l) / 3);
  }
};
const TPlaneIndices kPlanes;

// The blue, green and red planes of a block.
TINTORA_VBMI inline void SplitPlanes(const __m512i v[3], __m512i plane[3]) {
#pragma GCC unroll 3
  for (int c = 0; c < 3; ++c) {
    const __m512i idx = _mm512_load_si512(kPlanes.Gather[c]);
    plane[c] = _mm512_mask_permutexvar_epi8(_mm512_permutex2var_epi8(v[0], idx, v[1]), kPlanes.FromThird[c],
                                            idx, v[2]);
  }
}

TINTORA_VBMI inline void GrayBlock(__m512i v[3], const uint64_t k[3]) {
  __m512i plane[3];
  SplitPlanes(v, plane);
  const __m512i m = _mm512_max_epu8(plane[0], _mm512_max_epu8(plane[1], plane[2]));
  for (int j = 0; j < 3; ++j)
    v[j] = _mm512_mask_permutexvar_epi8(v[j], k[j], _mm512_load_si512(kPlanes.Spread[j]), m);
}

// Index vectors of the gamma kernel.
struct TGammaIndices {
  alignas(64) uint8_t Multiplier[4][64];  // group g: dword d takes bytes of pixel 16 g + d from two planes
  alignas(64) uint8_t Widen[4][64];       // group g: byte 4 d takes pixel 16 g + d
  alignas(64) uint8_t TopBytes[64];       // byte 3 of each dword of two vectors, twice
  alignas(64) uint8_t Interleave[3][64];  // vector j, lane l: the plane lane of byte 64 j + l
  TGammaIndices() {
    for (int g = 0; g < 4; ++g)
      for (int d = 0; d < 16; ++d) {
        for (int b = 0; b < 4; ++b) Multiplier[g][4 * d + b] = uint8_t((b & 1) * 64 + 16 * g + d);
        for (int b = 0; b < 4; ++b) Widen[g][4 * d + b] = uint8_t(16 * g + d);
      }
    for (int i = 0; i < 64; ++i) TopBytes[i] = uint8_t(((i & 31) < 16 ? 0 : 64) + 4 * (i & 15) + 3);
    for (int j = 0; j < 3; ++j)
      for (int l = 0; l < 64; ++l) {
        const int n = 64 * j + l, pixel = n / 3, channel = n % 3;
        Interleave[j][l] = uint8_t(channel == 1 ? 64 + pixel : pixel);
      }
  }
};
const TGammaIndices kGamma;

// A 256-entry byte table looked up for every lane.
TINTORA_VBMI inline __m512i Table256(const uint8_t* table, __m512i index) {
  const __mmask64 high = _mm512_movepi8_mask(index);
  return _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(Load(table), index, Load(table + 64)),
                                _mm512_permutex2var_epi8(Load(table + 128), index, Load(table + 192)));
}

// One plane of 64 channel values through their pixels' multipliers: each
// value widened to a dword, x * M + 2^23, and byte 3 of the sum kept.
TINTORA_VBMI inline __m512i GammaPlane(__m512i plane, const __m512i multiplier[4]) {
  constexpr __mmask64 kLowBytes = 0x1111111111111111ull;  // byte 0 of every dword
  const __m512i half = _mm512_set1_epi32(1 << 23);
  __m512i sum[4];
#pragma GCC unroll 4
  for (int group = 0; group < 4; ++group) {
    const __m512i x = _mm512_maskz_permutexvar_epi8(kLowBytes, _mm512_load_si512(kGamma.Widen[group]), plane);
    sum[group] = _mm512_add_epi32(_mm512_mullo_epi32(x, multiplier[group]), half);
  }
  const __m512i top = _mm512_load_si512(kGamma.TopBytes);
  return _mm512_mask_blend_epi8(0xFFFFFFFF00000000ull, _mm512_permutex2var_epi8(sum[0], top, sum[1]),
                                _mm512_permutex2var_epi8(sum[2], top, sum[3]));
}

// Gamma for the 64 pixels of a block (c: the three vectors after the curves).
// False when a pixel's brightness has no exact multiplier.
TINTORA_VBMI inline bool GammaBlock(const TGammaMultipliers& g, __m512i c[3], uint64_t pixels) {
  __m512i plane[3];
  SplitPlanes(c, plane);
  const __m512i v = _mm512_max_epu8(plane[0], _mm512_max_epu8(plane[1], plane[2]));
  if (_mm512_movepi8_mask(Table256(g.Exception, v)) & pixels) return false;
  __m512i w[4];
#pragma GCC unroll 4
  for (int b = 0; b < 4; ++b) w[b] = Table256(g.Byte[b], v);

  constexpr __mmask64 kUpperHalves = 0xCCCCCCCCCCCCCCCCull;  // bytes 2 and 3 of every dword
  __m512i multiplier[4];
#pragma GCC unroll 4
  for (int group = 0; group < 4; ++group) {
    const __m512i idx = _mm512_load_si512(kGamma.Multiplier[group]);
    multiplier[group] = _mm512_mask_blend_epi8(kUpperHalves, _mm512_permutex2var_epi8(w[0], idx, w[1]),
                                               _mm512_permutex2var_epi8(w[2], idx, w[3]));
  }
#pragma GCC unroll 3
  for (int ch = 0; ch < 3; ++ch) plane[ch] = GammaPlane(plane[ch], multiplier);
#pragma GCC unroll 3
  for (int j = 0; j < 3; ++j) {
    const __m512i idx = _mm512_load_si512(kGamma.Interleave[j]);
    const __m512i bgr = _mm512_permutex2var_epi8(plane[0], idx, plane[1]);
    c[j] = _mm512_mask_permutexvar_epi8(bgr,
                                        j == 0   ? ChannelLanes(0, 2)
                                        : j == 1 ? ChannelLanes(1, 2)
                                                 : ChannelLanes(2, 2),
                                        idx, plane[2]);
  }
  return true;
}

}  // namespace

TINTORA_VBMI void CurvesRowVbmi(const TChannelCurves& curves, const uint8_t* in, uint8_t* out, int32_t width,
                                const uint8_t* maskRow, const uint8_t* next) {
  const TCurveRegisters c = CurveRegisters(curves);
  int32_t x = 0;
  for (; x + 64 <= width; x += 64) {
    FetchAhead(next, x);
    uint64_t k[3];
    BlockMasks(maskRow, x, 64, k);
    const uint8_t* p = in + 3 * size_t(x);
    uint8_t* q = out + 3 * size_t(x);
    __m512i v[3] = {Load(p), Load(p + 64), Load(p + 128)};
    CurveBlock(c, v, k);
    _mm512_storeu_si512(q, v[0]);
    _mm512_storeu_si512(q + 64, v[1]);
    _mm512_storeu_si512(q + 128, v[2]);
  }
  if (x < width) {
    const int32_t pixels = width - x, bytes = 3 * pixels;
    uint64_t k[3];
    BlockMasks(maskRow, x, pixels, k);
    __m512i v[3];
    LoadBlock(in + 3 * size_t(x), bytes, v);
    CurveBlock(c, v, k);
    StoreBlock(out + 3 * size_t(x), bytes, v);
  }
}

TINTORA_VBMI void CurvesGammaRowVbmi(const TCorrectionTables& tables, const uint8_t* in, uint8_t* out,
                                     int32_t width, const uint8_t* maskRow, const uint8_t* next) {
  const TCurveRegisters c = CurveRegisters(tables.Curves);
  for (int32_t x = 0; x < width; x += 64) {
    FetchAhead(next, x);
    const int32_t pixels = width - x < 64 ? width - x : 64, bytes = 3 * pixels;
    uint64_t k[3];
    BlockMasks(maskRow, x, pixels, k);
    const uint8_t* p = in + 3 * size_t(x);
    uint8_t* q = out + 3 * size_t(x);
    __m512i v[3];
    LoadBlock(p, bytes, v);
    __m512i curved[3] = {v[0], v[1], v[2]};
    CurveBlock(c, curved, k);
    __m512i result[3] = {curved[0], curved[1], curved[2]};
    const bool exact = GammaBlock(tables.GammaMultipliers, result, PixelBits(maskRow, x, pixels));
    for (int j = 0; j < 3; ++j) result[j] = exact ? _mm512_mask_blend_epi8(k[j], v[j], result[j]) : curved[j];
    StoreBlock(q, bytes, result);
    if (!exact) GammaRowScalar(tables, q, pixels, maskRow ? maskRow + (x >> 3) : nullptr);
  }
}

TINTORA_VBMI void FilterRowVbmi(const uint64_t* coarse, const uint64_t* set, const uint8_t* pixels,
                                uint8_t* maskRow, int32_t left, int32_t right, const uint8_t* next) {
  const auto* coarseWords = reinterpret_cast<const int*>(coarse);
  const auto* setWords = reinterpret_cast<const int*>(set);
  const __m512i one = _mm512_set1_epi32(1);
  const __m512i low5 = _mm512_set1_epi32(31);
  for (int32_t x = left; x < right; x += 64) {
    FetchAhead(next, x);
    const int32_t count = right - x < 64 ? right - x : 64, bytes = 3 * count;
    const uint64_t candidates = PixelBits(maskRow, x, count);
    if (!candidates) continue;
    __m512i v[3], plane[3];
    LoadBlock(pixels + 3 * size_t(x), bytes, v);
    SplitPlanes(v, plane);
    uint64_t members = 0;
    for (int group = 0; group < 4; ++group) {
      const __mmask16 lanes = __mmask16(candidates >> (16 * group));
      if (!lanes) continue;
      const __m512i widen = _mm512_load_si512(kGamma.Widen[group]);
      const __m512i b = _mm512_maskz_permutexvar_epi8(0x1111111111111111ull, widen, plane[0]);
      const __m512i g = _mm512_maskz_permutexvar_epi8(0x1111111111111111ull, widen, plane[1]);
      const __m512i r = _mm512_maskz_permutexvar_epi8(0x1111111111111111ull, widen, plane[2]);
      // Cube (g / 4) << 12 | (r / 4) << 6 | b / 4, colour g << 16 | r << 8 | b.
      const __m512i cube = _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi32(_mm512_srli_epi32(g, 2), 12),
                                                           _mm512_slli_epi32(_mm512_srli_epi32(r, 2), 6)),
                                           _mm512_srli_epi32(b, 2));
      const __m512i cubeWord = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes,
                                                           _mm512_srli_epi32(cube, 5), coarseWords, 4);
      const __mmask16 inCube =
          _mm512_mask_test_epi32_mask(lanes, _mm512_srlv_epi32(cubeWord, _mm512_and_si512(cube, low5)), one);
      if (!inCube) continue;
      const __m512i colour =
          _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi32(g, 16), _mm512_slli_epi32(r, 8)), b);
      const __m512i setWord = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), inCube,
                                                          _mm512_srli_epi32(colour, 5), setWords, 4);
      const __mmask16 inSet = _mm512_mask_test_epi32_mask(
          inCube, _mm512_srlv_epi32(setWord, _mm512_and_si512(colour, low5)), one);
      members |= uint64_t(inSet) << (16 * group);
    }
    const uint64_t keep = candidates & members;
    uint8_t* m = maskRow + (x >> 3);
    for (int i = 0; i < (count + 7) >> 3; ++i) m[i] = kBitReverse.Of[uint8_t(keep >> (8 * i))];
  }
}

TINTORA_VBMI void GrayByMaxRowVbmi(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow,
                                   const uint8_t* next) {
  int32_t x = 0;
  for (; x + 64 <= width; x += 64) {
    FetchAhead(next, x);
    uint64_t k[3];
    BlockMasks(maskRow, x, 64, k);
    const uint8_t* p = in + 3 * size_t(x);
    uint8_t* q = out + 3 * size_t(x);
    __m512i v[3] = {_mm512_loadu_si512(p), _mm512_loadu_si512(p + 64), _mm512_loadu_si512(p + 128)};
    GrayBlock(v, k);
    _mm512_storeu_si512(q, v[0]);
    _mm512_storeu_si512(q + 64, v[1]);
    _mm512_storeu_si512(q + 128, v[2]);
  }
  if (x < width) {
    const int32_t pixels = width - x, bytes = 3 * pixels;
    uint64_t k[3];
    BlockMasks(maskRow, x, pixels, k);
    __m512i v[3];
    LoadBlock(in + 3 * size_t(x), bytes, v);
    GrayBlock(v, k);
    StoreBlock(out + 3 * size_t(x), bytes, v);
  }
}

#else

#include <cstdlib>

// Never called: BestKernelLevel() is Scalar on other processors.
void CurvesRowVbmi(const TChannelCurves&, const uint8_t*, uint8_t*, int32_t, const uint8_t*, const uint8_t*) {
  std::abort();
}
void CurvesGammaRowVbmi(const TCorrectionTables&, const uint8_t*, uint8_t*, int32_t, const uint8_t*,
                        const uint8_t*) {
  std::abort();
}
void FilterRowVbmi(const uint64_t*, const uint64_t*, const uint8_t*, uint8_t*, int32_t, int32_t,
                   const uint8_t*) {
  std::abort();
}
void GrayByMaxRowVbmi(const uint8_t*, uint8_t*, int32_t, const uint8_t*, const uint8_t*) { std::abort(); }

#endif
