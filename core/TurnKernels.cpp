#include "core/TurnKernels.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/CpuFeatures.h"
#include "core/KernelLevel.h"
#include "core/TurnKernelsVbmi.h"

#if TINTORA_X86
#include <immintrin.h>
#endif

namespace {

template <int Bytes>
void ReverseRowOf(const uint8_t* src, uint8_t* dst, int32_t count) {
  uint8_t* out = dst + size_t(Bytes) * size_t(count);
  for (int32_t x = 0; x < count; ++x, src += Bytes) {
    out -= Bytes;
    std::memcpy(out, src, Bytes);
  }
}

#if TINTORA_X86

// 8-bit pixels, 16 at a time.
__attribute__((target("ssse3"))) void ReverseRow8(const uint8_t* src, uint8_t* dst, int32_t count) {
  const __m128i reverse = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  int32_t x = 0;
  for (; x + 16 <= count; x += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + (count - x - 16)), _mm_shuffle_epi8(v, reverse));
  }
  ReverseRowOf<1>(src + x, dst, count - x);
}

// Shuffle control that puts into part `out` of 48 bytes (16 pixels in
// reverse order) the bytes that come from part `in` of the source.
constexpr std::array<uint8_t, 16> ReverseControl(int out, int in) {
  std::array<uint8_t, 16> control{};
  for (int k = 0; k < 16; ++k) {
    const int at = 16 * out + k;
    const int from = 3 * (15 - at / 3) + at % 3;
    control[size_t(k)] = from / 16 == in ? uint8_t(from % 16) : uint8_t(0x80);
  }
  return control;
}

// 24-bit pixels, 16 at a time: each 16-byte part of the reversed block
// comes from two parts of the source.
__attribute__((target("ssse3"))) void ReverseRow24(const uint8_t* src, uint8_t* dst, int32_t count) {
  static constexpr std::array<std::array<std::array<uint8_t, 16>, 3>, 3> kControls{{
      {ReverseControl(0, 0), ReverseControl(0, 1), ReverseControl(0, 2)},
      {ReverseControl(1, 0), ReverseControl(1, 1), ReverseControl(1, 2)},
      {ReverseControl(2, 0), ReverseControl(2, 1), ReverseControl(2, 2)},
  }};
  __m128i control[3][3];
  for (int out = 0; out < 3; ++out)
    for (int in = 0; in < 3; ++in)
      control[out][in] =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(kControls[size_t(out)][size_t(in)].data()));
  int32_t x = 0;
  for (; x + 16 <= count; x += 16) {
    const uint8_t* from = src + 3 * size_t(x);
    const __m128i part[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32))};
    uint8_t* to = dst + 3 * size_t(count - x - 16);
    for (int out = 0; out < 3; ++out) {
      const __m128i v = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(part[0], control[out][0]),
                                                  _mm_shuffle_epi8(part[1], control[out][1])),
                                     _mm_shuffle_epi8(part[2], control[out][2]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * out), v);
    }
  }
  ReverseRowOf<3>(src + 3 * size_t(x), dst, count - x);
}

#endif

// Pixel by pixel over source columns [x0, x1) and stored rows [y0, y1).
template <int Bytes>
void TurnRegion(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t x1, int32_t y0,
                int32_t y1, TRowBlock target, bool clockwise) {
  for (int32_t x = x0; x < x1; ++x) {
    const uint8_t* in = source.Row(y0) + size_t(Bytes) * size_t(x);
    if (clockwise) {
      uint8_t* out = target.Row(width - 1 - x) + size_t(Bytes) * size_t(y0);
      for (int32_t y = y0; y < y1; ++y, in += source.RowSize, out += Bytes) std::memcpy(out, in, Bytes);
    } else {
      uint8_t* out = target.Row(x) + size_t(Bytes) * size_t(height - 1 - y0);
      for (int32_t y = y0; y < y1; ++y, in += source.RowSize, out -= Bytes) std::memcpy(out, in, Bytes);
    }
  }
}

#if TINTORA_X86

// Four 24-bit pixels of each of four rows, widened to 32-bit lanes, as four
// columns of four rows; each column narrowed back to 12 bytes, in row order
// or reversed.
struct TBlock4x4 {
  __m128i Columns[4];
};

__attribute__((target("ssse3"))) inline TBlock4x4 LoadBlock4x4(const uint8_t* in, size_t step) {
  const __m128i widen = _mm_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  const __m128i r0 = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), widen);
  const __m128i r1 = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + step)), widen);
  const __m128i r2 =
      _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * step)), widen);
  const __m128i r3 =
      _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * step)), widen);
  const __m128i t01 = _mm_unpacklo_epi32(r0, r1);
  const __m128i t23 = _mm_unpacklo_epi32(r2, r3);
  const __m128i u01 = _mm_unpackhi_epi32(r0, r1);
  const __m128i u23 = _mm_unpackhi_epi32(r2, r3);
  return {{_mm_unpacklo_epi64(t01, t23), _mm_unpackhi_epi64(t01, t23), _mm_unpacklo_epi64(u01, u23),
           _mm_unpackhi_epi64(u01, u23)}};
}

// The low 8 bytes of v, past the caches: the four target rows fill whole
// lines in the write-combining buffers, so the lines need not be read first.
__attribute__((target("ssse3"))) inline void Stream8(uint8_t* at, __m128i v) {
  _mm_stream_si64(reinterpret_cast<long long*>(at), _mm_cvtsi128_si64(v));
}

// 24-bit pixels in blocks of 4 columns by 8 rows: two 4 x 4 transposes give
// 24 bytes for each of four target rows. Covers
// source columns [x0, x1) and stored rows [0, y1); x1 - x0 and y1 are
// multiples of 4 and 8, and every 16-byte read stays inside the row's pixels.
__attribute__((target("ssse3"))) void TurnBlocks24(TRowBlock source, int32_t width, int32_t height,
                                                   int32_t x0, int32_t x1, int32_t y1, TRowBlock target,
                                                   bool clockwise) {
  // Clockwise the rows of a column go to the target in order; the other
  // way round they go backwards.
  const __m128i narrow = clockwise
                             ? _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128)
                             : _mm_setr_epi8(12, 13, 14, 8, 9, 10, 4, 5, 6, 0, 1, 2, -128, -128, -128, -128);
  const size_t step = source.RowSize;
  const ptrdiff_t advance = clockwise ? 24 : -24;
  for (int32_t x = x0; x < x1; x += 4) {
    uint8_t* out[4];
    for (int k = 0; k < 4; ++k)
      out[k] = clockwise ? target.Row(width - 1 - (x + k)) : target.Row(x + k) + 3 * size_t(height - 8);
    for (int32_t y = 0; y < y1; y += 8) {
      const uint8_t* in = source.Row(y) + 3 * size_t(x);
      const TBlock4x4 upper = LoadBlock4x4(in, step);
      const TBlock4x4 lower = LoadBlock4x4(in + 4 * step, step);
      for (int k = 0; k < 4; ++k) {
        const __m128i a = _mm_shuffle_epi8(upper.Columns[k], narrow);
        const __m128i b = _mm_shuffle_epi8(lower.Columns[k], narrow);
        const __m128i first = clockwise ? a : b;
        const __m128i second = clockwise ? b : a;
        const __m128i head = _mm_or_si128(first, _mm_slli_si128(second, 12));
        Stream8(out[k], head);
        Stream8(out[k] + 8, _mm_srli_si128(head, 8));
        Stream8(out[k] + 16, _mm_srli_si128(second, 4));
        out[k] += advance;
      }
    }
  }
  _mm_sfence();
}

#endif

// The SSSE3 blocks walk the source down 4 columns at a time and read each
// row's cache lines again for the next 4: strips of this width keep the
// lines in the second-level cache.
constexpr int32_t kSsse3Strip = 32;

template <int Bytes>
void TurnColumnsOf(TKernelLevel level, TRowBlock source, int32_t width, int32_t height, int32_t x0,
                   int32_t x1, TRowBlock target, bool clockwise) {
  int32_t blockEnd = x0;  // source columns [x0, blockEnd) go in blocks
  int32_t blockRows = 0;  // over stored rows [rowsBegin, rowsBegin + blockRows)
  int32_t rowsBegin = 0;
#if TINTORA_X86
  if ((Bytes == 1 || Bytes == 3) && level >= TKernelLevel::Avx512Vbmi) {
    blockEnd = x0 + (x1 - x0) / kTurnBlockVbmi * kTurnBlockVbmi;
    blockRows = height / 16 * 16;
    rowsBegin = clockwise ? 0 : height - blockRows;
    for (int32_t x = x0; x < blockEnd && blockRows > 0; x += kTurnStripVbmi) {
      const int32_t across = std::min(kTurnStripVbmi, blockEnd - x) / kTurnBlockVbmi;
      TurnStripVbmi(source, width, height, x, across, blockRows, target, clockwise, Bytes);
    }
  } else if (Bytes == 3 && level >= TKernelLevel::Ssse3) {
    // A block reads 16 bytes from its first pixel x: x + 6 <= width keeps
    // them inside the row.
    const int32_t limit = std::min(x1, width - 2);
    blockEnd = limit > x0 ? x0 + (limit - x0) / 4 * 4 : x0;
    blockRows = height / 8 * 8;
    for (int32_t x = x0; x < blockEnd && blockRows > 0; x += kSsse3Strip)
      TurnBlocks24(source, width, height, x, std::min(blockEnd, x + kSsse3Strip), blockRows, target,
                   clockwise);
  }
#endif
  TurnRegion<Bytes>(source, width, height, blockEnd, x1, 0, height, target, clockwise);
  TurnRegion<Bytes>(source, width, height, x0, blockEnd, 0, rowsBegin, target, clockwise);
  TurnRegion<Bytes>(source, width, height, x0, blockEnd, rowsBegin + blockRows, height, target, clockwise);
}

}  // namespace

void ReverseRow(const uint8_t* src, uint8_t* dst, int32_t count, int bytes) {
  switch (bytes) {
    case 1:
#if TINTORA_X86
      if (KernelLevelAtLeast(TKernelLevel::Ssse3)) return ReverseRow8(src, dst, count);
#endif
      return ReverseRowOf<1>(src, dst, count);
    case 2:
      return ReverseRowOf<2>(src, dst, count);
    case 3:
#if TINTORA_X86
      if (KernelLevelAtLeast(TKernelLevel::Ssse3)) return ReverseRow24(src, dst, count);
#endif
      return ReverseRowOf<3>(src, dst, count);
    case 4:
      return ReverseRowOf<4>(src, dst, count);
  }
}

void TurnColumnsWith(TKernelLevel level, TRowBlock source, int32_t width, int32_t height, int32_t x0,
                     int32_t x1, TRowBlock target, bool clockwise, int bytes) {
  switch (bytes) {
    case 1:
      return TurnColumnsOf<1>(level, source, width, height, x0, x1, target, clockwise);
    case 2:
      return TurnColumnsOf<2>(level, source, width, height, x0, x1, target, clockwise);
    case 3:
      return TurnColumnsOf<3>(level, source, width, height, x0, x1, target, clockwise);
    case 4:
      return TurnColumnsOf<4>(level, source, width, height, x0, x1, target, clockwise);
  }
}

void TurnColumns(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t x1, TRowBlock target,
                 bool clockwise, int bytes) {
  TurnColumnsWith(ActiveKernelLevel(), source, width, height, x0, x1, target, clockwise, bytes);
}
