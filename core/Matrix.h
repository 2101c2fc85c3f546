// A one-bit-per-pixel mask of a picture's size. Row y is picture row y counted
// from the top; the rows lie in one block like the rows of a bottom-up 1-bit
// bitmap (the last row first), each padded to 32 bits, most significant bit
// first. Bits beyond the last pixel of a row are 0 and stay 0.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/WinTypes.h"

class TMatrix {
 public:
  int32_t Width = 0;
  int32_t Height = 0;

  TMatrix() = default;
  TMatrix(const TMatrix&) = delete;
  TMatrix& operator=(const TMatrix&) = delete;

  // Allocates zero-filled storage for W x H bits; false (and no storage,
  // Width = Height = 0) when it cannot be had or would exceed 4 GB.
  bool Init(int32_t W, int32_t H);
  bool HasStorage() const { return block_ != nullptr; }
  // Bytes per row: ((W + 31) div 32) * 4.
  uint32_t RowSize() const { return rowSize_; }
  // Address of row y (from the top).
  uint8_t* Row(int32_t y) { return rows_[size_t(y)]; }
  const uint8_t* Row(int32_t y) const { return rows_[size_t(y)]; }
  // The block as stored: row Height-1 first.
  const uint8_t* Block() const { return block_.get(); }

  // Single-bit access for tests and rare callers; pixel loops walk rows.
  bool Get(int32_t x, int32_t y) const;
  void Set(int32_t x, int32_t y, bool value);

  // Sets or clears every bit of the rectangle (the whole mask when none).
  // Rectangles are put in order and cut to the mask.
  void FillRect(std::optional<TRect> rect, bool value);
  // In every row of the rectangle, for x from left to right: when the N + 1
  // bits x..x+N are all set, clears them.
  void ClearRuns(std::optional<TRect> rect, uint8_t N);

 private:
  std::unique_ptr<uint8_t[]> block_;
  std::vector<uint8_t*> rows_;
  uint32_t rowSize_ = 0;
};
