// Quarter-turn rotation, nearest-neighbour resampling, fragment copy and
// grayscale conversion. The routines that make a picture answer 0 on
// success, -1 when the new picture cannot be allocated and -2 when the
// progress function cancelled; in the last two cases Target is empty.
#pragma once

#include <memory>

#include "core/DIBImage.h"
#include "core/Matrix.h"

enum : int { prOk = 0, prNoMemory = -1, prCancelled = -2 };

// Mode 0: 90 degrees clockwise, 1: 180, 2: 270 (other modes make no picture
// and answer -1).
int Rotate(const TDIBImage& Source, std::unique_ptr<TDIBImage>& Target, int Mode,
           const TProgressFunc& Progress);
int Resize(const TDIBImage& Source, int32_t NewWidth, int32_t NewHeight, std::unique_ptr<TDIBImage>& Target,
           const TProgressFunc& Progress);
// Rect in picture coordinates; it is put in order and cut to the picture,
// and one with nothing left makes no picture (-1).
int CopyFragment(const TDIBImage& Source, TRect Rect, std::unique_ptr<TDIBImage>& Target,
                 const TProgressFunc& Progress);
// Source and Target have the same size and may be the same picture; false
// when they do not fit (not 24-bit, other sizes) or when cancelled. Where
// the mask has storage, pixels whose bit is clear (or that lie beyond a
// smaller mask) are copied unchanged.
bool ConvertToGray(const TDIBImage& Source, TDIBImage& Target, const TMatrix& Mask,
                   const TProgressFunc& Progress);
