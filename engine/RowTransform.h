// The frame of every pixel routine that writes each picture row from the same
// row of a source picture: it steps the rows from the top, lets the engine's
// threads share them and calls progress after each row.
#pragma once

#include <functional>

#include "core/DIBImage.h"
#include "core/Matrix.h"
#include "core/Progress.h"

// Writes the pixel bytes of target row y (from the top) from source row y.
// The two rows are the same memory when the routine works in place; the pad
// bytes at the end of a row are the frame's business.
using TRowKernel = std::function<void(int32_t y, const uint8_t* source, uint8_t* target)>;

// Source and target have the same size and may be the same picture. When
// progress cancels, the routine stops and answers false; a routine working
// in place has then changed exactly the rows up to the one whose progress
// call cancelled, as a sequential run would have.
bool TransformRows(const TDIBImage& source, TDIBImage& target, const TRowKernel& kernel,
                   const TProgressFunc& progress);

// What the 24-bit routines accept: both pictures 24-bit and of one size, and
// the mask of that size too unless it is nullptr or has no storage.
bool SameSize24(const TDIBImage& source, const TDIBImage& target, const TMatrix* mask);
