// A strip of source columns becomes as many target rows, written from end to
// end in bands of 64 target pixels (whole cache lines: 192 bytes at 24 bits,
// 64 at 8). The band's source rows are turned in blocks of 16 columns in
// registers into a staging area that lies on the target's cache lines, and
// every whole line goes to the target with a streaming store, so that no
// target line is read before it is written. The bytes of a line that the
// next band completes wait in the staging area; only the first and the last
// line of a target row are written in part.
//
// The source is read down the strip, the whole strip's width of each row at
// a time. The processor's read-ahead does not follow that walk, so the
// blocks ask for the rows they need next.
#include "core/TurnKernelsVbmi.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/CpuFeatures.h"

#if TINTORA_X86

// GCC 12's AVX-512 unpack, shuffle and insert intrinsics start from an
// "undefined" vector that is initialised from itself on purpose; at -O2 that
// shows up as a false maybe-uninitialized warning where they are inlined.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <immintrin.h>

#define TINTORA_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace {

constexpr int32_t kBlock = kTurnBlockVbmi;     // columns of a turned block, rows of a 24-bit one
constexpr int32_t kBand = 64;                  // target pixels per band
constexpr int32_t kMostRows = kTurnStripVbmi;  // target rows of a strip
constexpr size_t kStageRow = 320;              // see TStage
constexpr uint64_t kBlockBytes24 = (uint64_t(1) << 48) - 1;  // the 48 bytes of 16 pixels

// The staging of one target row: byte i stands for the target byte at
// Line + offset + i, where offset is that of the band's first pixel in the
// row. A band fills [Lead, Lead + 192) at the most; the bytes before are
// those the last band left. The last 24-bit block's 64-byte store may reach
// to Lead + 208.
struct TStage {
  uint8_t* Row;   // staging of the target row
  uint8_t* Band;  // Row + Lead, where a band's first byte goes
  uint8_t* Line;  // the row's first target line: the row start minus Lead
  uint32_t Lead;  // bytes of that line before the row's first pixel
};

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

constexpr uint64_t ByteRange(uint32_t begin, uint32_t end) {
  const uint64_t below = end >= 64 ? ~uint64_t(0) : (uint64_t(1) << end) - 1;
  return below & (~uint64_t(0) << begin);
}

// Writes a band of `bytes` bytes per target row from the staging to the
// target at byte offset `offset` of the rows. Whole lines go past the
// caches; a line only partly of this row (the first one, or the last one of
// the last band) gets a masked store; the part of the line that the next
// band completes is moved to the start of the staging.
TINTORA_VBMI void WriteBand(const TStage* stage, int32_t rows, size_t offset, uint32_t bytes, bool first,
                            bool last) {
  for (int32_t c = 0; c < rows; ++c) {
    const TStage& s = stage[c];
    uint8_t* to = s.Line + offset;
    const uint32_t begin = first ? s.Lead : 0;
    const uint32_t end = s.Lead + bytes;
    uint32_t at = 0;
    for (; at + 64 <= end; at += 64) {
      const __m512i v = _mm512_load_si512(s.Row + at);
      if (at < begin)
        _mm512_mask_storeu_epi8(to + at, _cvtu64_mask64(ByteRange(begin, 64)), v);
      else
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to + at), v);
    }
    const __m512i rest = _mm512_load_si512(s.Row + at);
    if (!last)
      _mm512_store_si512(s.Row, rest);
    else if (at < end)
      _mm512_mask_storeu_epi8(to + at, _cvtu64_mask64(ByteRange(std::max(begin, at) - at, end - at)), rest);
  }
}

// Asks for `bytes` bytes (at most 64) of each of `count` rows.
inline void FetchAhead(const uint8_t* in, ptrdiff_t step, int32_t count, int32_t bytes) {
  for (int32_t i = 0; i < count; ++i) {
    __builtin_prefetch(in + i * step, 0, 3);
    __builtin_prefetch(in + i * step + bytes - 1, 0, 3);
  }
}

// The bands of 24-bit pixels go in blocks of 16 rows, each row of a block
// across the strip in turn; every block asks for the rows two blocks on.
TINTORA_VBMI void TurnBand24(const uint8_t* top, ptrdiff_t step, int32_t width, int32_t x0, int32_t across,
                             int32_t t0, int32_t blocks, int32_t pixels, const TStage* stage) {
  constexpr int32_t kAhead = 2 * kBlock;
  // Blocks across whose 64-byte loads stay inside the rows' pixels: those
  // that start at least 22 pixels before the end of the row.
  const int32_t room = width - x0 - 22;
  const int32_t wholeLoads = room < 0 ? 0 : std::min(across, room / kBlock + 1);
  for (int32_t b = 0; b < blocks; ++b) {
    const int32_t t = t0 + kBlock * b;
    const uint8_t* in = top + t * step;
    const size_t at = 3 * size_t(kBlock) * size_t(b);
    for (int32_t a = 0; a < across; ++a) {
      const uint8_t* block = in + 3 * kBlock * a;
      if (t + kAhead + kBlock <= pixels) FetchAhead(block + kAhead * step, step, kBlock, 3 * kBlock);
      if (a < wholeLoads)
        TurnBlock24<true>(block, step, stage + kBlock * a, at);
      else
        TurnBlock24<false>(block, step, stage + kBlock * a, at);
    }
  }
}

// The bands of 8-bit pixels go 16 columns at a time over all the band's
// rows; every four of them ask for their 64 bytes of the next band's rows.
TINTORA_VBMI void TurnBand8(const uint8_t* top, ptrdiff_t step, int32_t across, int32_t t0, int32_t blocks,
                            int32_t pixels, const TStage* stage) {
  const uint8_t* in = top + t0 * step;
  for (int32_t a = 0; a < across; ++a) {
    const uint8_t* block = in + kBlock * a;
    if (a % 4 == 0 && t0 + 2 * kBand <= pixels) FetchAhead(block + kBand * step, step, kBand, 64);
    if (blocks == kBand / kBlock)
      TurnBlock8<true>(block, step, stage + kBlock * a, blocks);
    else
      TurnBlock8<false>(block, step, stage + kBlock * a, blocks);
  }
}

}  // namespace

TINTORA_VBMI void TurnStripVbmi(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t across,
                                int32_t pixels, TRowBlock target, bool clockwise, int bytes) {
  alignas(64) uint8_t staging[size_t(kMostRows) * kStageRow];
  TStage stage[kMostRows];
  const int32_t rows = kBlock * across;
  for (int32_t c = 0; c < rows; ++c) {
    uint8_t* row = target.Row(clockwise ? width - 1 - (x0 + c) : x0 + c);
    const uint32_t lead = uint32_t(reinterpret_cast<uintptr_t>(row) % 64);
    uint8_t* staged = staging + size_t(c) * kStageRow;
    stage[c] = {staged, staged + lead, row - lead, lead};
  }
  // Target pixel t comes from stored source row t clockwise, height - 1 - t
  // the other way round.
  const ptrdiff_t step = clockwise ? ptrdiff_t(source.RowSize) : -ptrdiff_t(source.RowSize);
  const uint8_t* top = source.Row(clockwise ? 0 : height - 1) + size_t(bytes) * size_t(x0);
  for (int32_t t0 = 0; t0 < pixels; t0 += kBand) {
    const int32_t blocks = std::min(kBand, pixels - t0) / kBlock;
    if (bytes == 3)
      TurnBand24(top, step, width, x0, across, t0, blocks, pixels, stage);
    else
      TurnBand8(top, step, across, t0, blocks, pixels, stage);
    WriteBand(stage, rows, size_t(bytes) * size_t(t0), uint32_t(bytes * kBlock * blocks), t0 == 0,
              t0 + kBand >= pixels);
  }
  _mm_sfence();
}

#else

void TurnStripVbmi(TRowBlock, int32_t, int32_t, int32_t, int32_t, int32_t, TRowBlock, bool, int) {}

#endif
