// The frame of the quarter-turn kernels that turn a strip of source columns
// into as many target rows, written from end to end in bands of 64 target
// pixels (whole cache lines: 192 bytes at 24 bits, 64 at 8). The band's
// source rows are turned in square blocks in registers into a staging area
// that lies on the target's cache lines, and every whole line goes to the
// target with a streaming store, so that no target line is read before it
// is written. The bytes of a line that the next band completes wait in the
// staging area; only the first and the last line of a target row are
// written in part.
//
// The source is read down the strip, the whole strip's width of each row at
// a time. The processor's read-ahead does not follow that walk, so the
// blocks ask for the rows they need next.
//
// The frame is plain code; a kernel K brings the vector work for its
// instruction set:
//   kBlock, kBlock8        columns (and rows) of a turned block of 24-bit and of 8-bit pixels
//   kWholeLoadPixels       pixels a 24-bit block's whole loads reach from its first one
//   TurnBlock24<Whole>(in, step, stage, at), TurnBlock8<WholeBand>(in, step, stage, parts)
//   StreamLines(to, from, lines)     whole 64-byte lines past the caches
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/TurnKernels.h"

namespace turn_strip {

constexpr int32_t kBand = 64;              // target pixels per band
constexpr int32_t kMostRows = kTurnStrip;  // target rows of a strip
constexpr size_t kStageRow = 320;          // see TStage

// The staging of one target row: byte i stands for the target byte at
// Line + offset + i, where offset is that of the band's first pixel in the
// row. A band fills [Lead, Lead + 192) at the most; the bytes before are
// those the last band left. A block's last store may reach to Lead + 208.
struct TStage {
  uint8_t* Row;   // staging of the target row
  uint8_t* Band;  // Row + Lead, where a band's first byte goes
  uint8_t* Line;  // the row's first target line: the row start minus Lead
  uint32_t Lead;  // bytes of that line before the row's first pixel
};

// Writes a band of `bytes` bytes per target row from the staging to the
// target at byte offset `offset` of the rows. Whole lines go past the
// caches; a line only partly of this row (the first one, or the last one of
// the last band) is copied in part; the part of the line that the next band
// completes is moved to the start of the staging. (A first band that is not
// the last fills more than the row's first line.)
template <class K>
void WriteBand(const TStage* stage, int32_t rows, size_t offset, uint32_t bytes, bool first, bool last) {
  for (int32_t c = 0; c < rows; ++c) {
    const TStage& s = stage[c];
    uint8_t* to = s.Line + offset;
    const uint32_t begin = first ? s.Lead : 0;
    const uint32_t end = s.Lead + bytes;
    uint32_t at = 0;
    if (begin > 0 && end >= 64) {
      std::memcpy(to + begin, s.Row + begin, 64 - begin);
      at = 64;
    }
    const uint32_t lines = end >= at ? (end - at) / 64 : 0;
    if (lines > 0) K::StreamLines(to + at, s.Row + at, lines);
    at += 64 * lines;
    if (!last) {
      std::memmove(s.Row, s.Row + at, 64);
    } else if (at < end) {
      const uint32_t from = std::max(begin, at);
      std::memcpy(to + from, s.Row + from, end - from);
    }
  }
}

// Asks for `bytes` bytes (at most 64) of each of `count` rows.
inline void FetchAhead(const uint8_t* in, ptrdiff_t step, int32_t count, int32_t bytes) {
  for (int32_t i = 0; i < count; ++i) {
    __builtin_prefetch(in + i * step, 0, 3);
    __builtin_prefetch(in + i * step + bytes - 1, 0, 3);
  }
}

// The bands of 24-bit pixels go in blocks of kBlock rows, each row of a
// block across the strip in turn; every block asks for the rows 32 on.
template <class K>
void TurnBand24(const uint8_t* top, ptrdiff_t step, int32_t width, int32_t x0, int32_t across, int32_t t0,
                int32_t blocks, int32_t pixels, const TStage* stage) {
  constexpr int32_t kAhead = 32;
  constexpr int32_t kBlock = K::kBlock;
  // Blocks across whose whole loads stay inside the rows' pixels.
  const int32_t room = width - x0 - K::kWholeLoadPixels;
  const int32_t wholeLoads = room < 0 ? 0 : std::min(across, room / kBlock + 1);
  for (int32_t b = 0; b < blocks; ++b) {
    const int32_t t = t0 + kBlock * b;
    const uint8_t* in = top + t * step;
    const size_t at = 3 * size_t(kBlock) * size_t(b);
    for (int32_t a = 0; a < across; ++a) {
      const uint8_t* block = in + 3 * kBlock * a;
      if (t + kAhead + kBlock <= pixels) FetchAhead(block + kAhead * step, step, kBlock, 3 * kBlock);
      if (a < wholeLoads)
        K::template TurnBlock24<true>(block, step, stage + kBlock * a, at);
      else
        K::template TurnBlock24<false>(block, step, stage + kBlock * a, at);
    }
  }
}

// The bands of 8-bit pixels go kBlock8 columns at a time over all the band's
// rows; every 64 columns ask for their bytes of the next band's rows.
template <class K>
void TurnBand8(const uint8_t* top, ptrdiff_t step, int32_t across, int32_t t0, int32_t blocks, int32_t pixels,
               const TStage* stage) {
  const uint8_t* in = top + t0 * step;
  for (int32_t a = 0; a < across; ++a) {
    const uint8_t* block = in + K::kBlock8 * a;
    if (a % (64 / K::kBlock8) == 0 && t0 + 2 * kBand <= pixels)
      FetchAhead(block + kBand * step, step, kBand, 64);
    if (blocks == kBand / K::kBlock8)
      K::template TurnBlock8<true>(block, step, stage + K::kBlock8 * a, blocks);
    else
      K::template TurnBlock8<false>(block, step, stage + K::kBlock8 * a, blocks);
  }
}

// Turns source columns [x0, x0 + block * across) (at most kMostRows) of a
// width x height picture of `bytes` (1 or 3) bytes per pixel into target
// pixels [0, pixels) of their target rows, pixels a multiple of block (the
// kernel's kBlock at 24 bits, kBlock8 at 8): the
// stored source rows [0, pixels) clockwise, [height - pixels, height) the
// other way round. Positions as for TurnColumns.
template <class K>
void TurnStrip(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t across, int32_t pixels,
               TRowBlock target, bool clockwise, int bytes) {
  alignas(64) uint8_t staging[size_t(kMostRows) * kStageRow];
  TStage stage[kMostRows];
  const int32_t block = bytes == 3 ? K::kBlock : K::kBlock8;
  const int32_t rows = block * across;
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
    const int32_t blocks = std::min(kBand, pixels - t0) / block;
    if (bytes == 3)
      TurnBand24<K>(top, step, width, x0, across, t0, blocks, pixels, stage);
    else
      TurnBand8<K>(top, step, across, t0, blocks, pixels, stage);
    WriteBand<K>(stage, rows, size_t(bytes) * size_t(t0), uint32_t(bytes * block * blocks), t0 == 0,
                 t0 + kBand >= pixels);
  }
  _mm_sfence();  // the streaming stores are done before the target is read
}

}  // namespace turn_strip
