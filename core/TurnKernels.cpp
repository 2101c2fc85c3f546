/*
 * Moves whole pixels for half and quarter turns, with vector code for the bulk and plain loops for
 * the rest. ReverseRow picks a routine by pixel size and processor level; its vector loops take 16
 * pixels at a time and leave the tail to ReverseRowOf. TurnColumns passes the active level to
 * TurnColumnsWith, which selects the pixel size for TurnColumnsOf. That splits the columns into a
 * rectangle of whole blocks for a strip kernel and margins for TurnRegion. Without a fitting
 * kernel, TurnRegion does all the work.
 */
#include "core/TurnKernels.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/CpuFeatures.h"
#include "core/KernelLevel.h"
#include "core/TurnKernelsAvx2.h"
#include "core/TurnKernelsSsse3.h"
#include "core/TurnKernelsVbmi.h"

#if TINTORA_X86
#include <immintrin.h>
#endif

namespace {

// Writes backwards from the end of dst while src is read forwards, so the two rows must not
// overlap: an in-place call would overwrite pixels not yet read. The bytes within a pixel keep
// their order.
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
  // Blocks fill dst from its end. With count 20, source pixels 0..15 land at 4..19, and the tail
  // loop puts 16..19 at 0..3.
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
    // Reverses the pixel number but keeps the byte within the pixel. For out = 0 and k = 0, from
    // is 3 * 15 + 0 = 45, which is byte 13 of part 2. The controls for the other parts get 0x80
    // there, which makes the shuffle write zero, so the results can be joined with OR.
    const int from = 3 * (15 - at / 3) + at % 3;
    control[size_t(k)] = from / 16 == in ? uint8_t(from % 16) : uint8_t(0x80);
  }
  return control;
}

// 24-bit pixels, 16 at a time: each 16-byte part of the reversed block
// comes from two parts of the source.
__attribute__((target("ssse3"))) void ReverseRow24(const uint8_t* src, uint8_t* dst, int32_t count) {
  // The middle part draws on all three source parts: its byte 1 is source byte 32 and its byte 14
  // is source byte 15. That is why three shuffles are joined for each output.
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
  // One source column fills a run of one target row. In a picture 4 wide and 3 high, source (1, 2)
  // goes to column 2 of row 2 clockwise, and to column 0 of row 1 otherwise, where the target is
  // written right to left.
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

template <int Bytes>
void TurnColumnsOf(TKernelLevel level, TRowBlock source, int32_t width, int32_t height, int32_t x0,
                   int32_t x1, TRowBlock target, bool clockwise) {
  int32_t blockEnd = x0;  // source columns [x0, blockEnd) go in blocks
  int32_t blockRows = 0;  // over stored rows [rowsBegin, rowsBegin + blockRows)
  int32_t rowsBegin = 0;
#if TINTORA_X86
  // The strip kernels turn whole blocks of `block` columns and rows.
  auto strips = [&](int32_t block, auto&& turnStrip) {
    // Rounds down to whole blocks. With block 16, columns 0..99 and height 50, blockEnd is 96 and
    // blockRows is 48.
    blockEnd = x0 + (x1 - x0) / block * block;
    blockRows = height / block * block;
    // Counterclockwise, the last source row lands in target column 0, so the blocks take the last
    // rows. Either way they cover the target rows from their first pixel on, and the leftover lies
    // at the end.
    rowsBegin = clockwise ? 0 : height - blockRows;
    for (int32_t x = x0; x < blockEnd && blockRows > 0; x += kTurnStrip)
      turnStrip(x, std::min(kTurnStrip, blockEnd - x) / block);
  };
  // The levels are tested from the highest down, since a higher level would also pass the lower
  // tests. Pixels of 2 and 4 bytes match no branch.
  if ((Bytes == 1 || Bytes == 3) && level >= TKernelLevel::Avx512Vbmi) {
    strips(kTurnBlockVbmi, [&](int32_t x, int32_t across) {
      TurnStripVbmi(source, width, height, x, across, blockRows, target, clockwise, Bytes);
    });
  } else if ((Bytes == 1 || Bytes == 3) && level >= TKernelLevel::Avx2) {
    strips(Bytes == 3 ? kTurnBlockAvx2 : kTurnBlock8Avx2, [&](int32_t x, int32_t across) {
      TurnStripAvx2(source, width, height, x, across, blockRows, target, clockwise, Bytes);
    });
  } else if ((Bytes == 1 || Bytes == 3) && level >= TKernelLevel::Ssse3) {
    strips(Bytes == 3 ? kTurnBlockSsse3 : kTurnBlock8Ssse3, [&](int32_t x, int32_t across) {
      TurnStripSsse3(source, width, height, x, across, blockRows, target, clockwise, Bytes);
    });
  }
#endif
  // The leftover columns go over the full height, then the block columns over the rows before and
  // after the blocks. If no kernel was chosen, blockEnd is still x0 and this first call covers
  // everything. If the height is less than a block, blockRows is 0 and one of the other two calls
  // takes all rows.
  TurnRegion<Bytes>(source, width, height, blockEnd, x1, 0, height, target, clockwise);
  TurnRegion<Bytes>(source, width, height, x0, blockEnd, 0, rowsBegin, target, clockwise);
  TurnRegion<Bytes>(source, width, height, x0, blockEnd, rowsBegin + blockRows, height, target, clockwise);
}

}  // namespace

void ReverseRow(const uint8_t* src, uint8_t* dst, int32_t count, int bytes) {
  // Any other pixel size leaves dst untouched.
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
  // The level is passed on without a check against the processor; other pixel sizes write nothing.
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
