#include "core/Matrix.h"

#include <cstring>
#include <new>

#include "core/PictureRect.h"

namespace {

constexpr uint8_t BitOf(int32_t x) { return uint8_t(0x80u >> (x & 7)); }

// Sets or clears bits [from, to) of one row.
void FillBits(uint8_t* row, int32_t from, int32_t to, bool value) {
  if (from >= to) return;
  const int32_t firstByte = from >> 3;
  const int32_t lastByte = (to - 1) >> 3;
  const uint8_t head = uint8_t(0xFFu >> (from & 7));
  const uint8_t tail = uint8_t(0xFFu << (7 - ((to - 1) & 7)));
  auto apply = [value](uint8_t& byte, uint8_t bits) {
    byte = value ? uint8_t(byte | bits) : uint8_t(byte & ~bits);
  };
  if (firstByte == lastByte) {
    apply(row[firstByte], uint8_t(head & tail));
    return;
  }
  apply(row[firstByte], head);
  std::memset(row + firstByte + 1, value ? 0xFF : 0x00, size_t(lastByte - firstByte - 1));
  apply(row[lastByte], tail);
}

bool BitSet(const uint8_t* row, int32_t x) { return (row[x >> 3] & BitOf(x)) != 0; }

// The first x in [from, to) whose bit equals `value`, or `to`. Whole bytes
// that cannot hold it are skipped.
int32_t FindBit(const uint8_t* row, int32_t from, int32_t to, bool value) {
  const uint8_t skip = value ? 0x00 : 0xFF;
  int32_t x = from;
  while (x < to) {
    if ((x & 7) == 0 && row[x >> 3] == skip) {
      x += 8;
      continue;
    }
    if (BitSet(row, x) == value) return x;
    ++x;
  }
  return to;
}

}  // namespace

bool TMatrix::Init(int32_t W, int32_t H) {
  block_.reset();
  rows_.clear();
  Width = Height = 0;
  rowSize_ = 0;
  if (W < 0 || H < 0) return false;
  const uint64_t rowSize = ((uint64_t(W) + 31) / 32) * 4;
  // A mask belongs to a picture, whose block is below 4 GB; larger sizes
  // come from nowhere sound and are refused before any allocation.
  if (rowSize * uint64_t(H) > UINT32_MAX) return false;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size_t(rowSize * uint64_t(H))]());
  if (!block) return false;
  try {
    rows_.resize(size_t(H));
  } catch (const std::bad_alloc&) {
    return false;
  }
  block_ = std::move(block);
  Width = W;
  Height = H;
  rowSize_ = uint32_t(rowSize);
  // Bottom-up like a 1-bit bitmap: the last row starts the block.
  for (int32_t y = 0; y < H; ++y) rows_[size_t(y)] = block_.get() + size_t(H - 1 - y) * rowSize;
  return true;
}

bool TMatrix::Get(int32_t x, int32_t y) const {
  if (!HasStorage() || x < 0 || y < 0 || x >= Width || y >= Height) return false;
  return BitSet(Row(y), x);
}

void TMatrix::Set(int32_t x, int32_t y, bool value) {
  if (!HasStorage() || x < 0 || y < 0 || x >= Width || y >= Height) return;
  FillBits(Row(y), x, x + 1, value);
}

void TMatrix::FillRect(std::optional<TRect> rect, bool value) {
  if (!HasStorage()) return;
  // The rectangle in order and cut to the mask, so that no bit outside a row
  // is ever touched.
  const TRect r = PictureRect(rect, Width, Height);
  for (int32_t y = r.Top; y < r.Bottom; ++y) FillBits(Row(y), r.Left, r.Right, value);
}

void TMatrix::ClearRuns(std::optional<TRect> rect, uint8_t N) {
  if (!HasStorage()) return;
  const TRect r = PictureRect(rect, Width, Height);
  const int32_t window = int32_t(N) + 1;
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    uint8_t* row = Row(y);
    // Walk the runs of set bits. Inside a run [start, end) the windows that
    // begin at x = max(start, Left) are complete while x + N < end; each one
    // clears its bits, so the next complete window begins N + 1 further on,
    // and a window that reaches the end of the run (or of the row) never is.
    int32_t x = r.Left;
    while (x < r.Right) {
      const int32_t start = FindBit(row, x, r.Right, true);
      if (start >= r.Right) break;
      const int32_t end = FindBit(row, start, Width, false);
      int32_t at = start;
      while (at < r.Right && at + window <= end) {
        FillBits(row, at, at + window, false);
        at += window;
      }
      x = end;
    }
  }
}
