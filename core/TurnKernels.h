// Row kernels of rotation over raw stored rows, for pixels of whole bytes
// (1 to 4 bytes each): half turns reverse rows, quarter turns move strips of
// source columns into target rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/KernelLevel.h"

// dst gets the `count` pixels of src in reverse order.
void ReverseRow(const uint8_t* src, uint8_t* dst, int32_t count, int bytes);

// Stored rows in memory: the first byte of row 0 and the distance of rows.
struct TRowBlock {
  uint8_t* Bits;
  size_t RowSize;
  uint8_t* Row(int32_t y) const { return Bits + size_t(y) * RowSize; }
};

// Source columns per call of TurnColumns: one strip of the VBMI kernel.
constexpr int32_t kTurnStrip = 128;

// Turns source columns [x0, x1) of a width x height picture, all stored rows,
// by a quarter turn into the target: clockwise puts stored source (x, y) at
// stored target (y, W-1-x), else at (H-1-y, x). Each target row is written
// from end to end in one sweep while the source is read down a narrow strip
// whose cache lines the next columns use again; walking the source rows
// instead would scatter the writes over every target row.
void TurnColumns(TRowBlock source, int32_t width, int32_t height, int32_t x0, int32_t x1, TRowBlock target,
                 bool clockwise, int bytes);
// The same at a chosen kernel level (the processor must have it; the vector
// levels serve 8-bit and 24-bit pixels), so that the tests can hold each one
// against the plain loop.
void TurnColumnsWith(TKernelLevel level, TRowBlock source, int32_t width, int32_t height, int32_t x0,
                     int32_t x1, TRowBlock target, bool clockwise, int bytes);
