// Row kernels with SSSE3 and with AVX2 over 24-bit pixels. Each works off
// the whole blocks of a row (16 pixels with SSSE3, 32 with AVX2) and answers
// how many pixels it did; the rest of the row is the caller's, with the plain
// kernels. Each equals its plain twin byte for byte; call them only at their
// kernel level or above. in may equal out. maskRow is nullptr when every
// pixel is processed; otherwise only pixels whose bit is set change and the
// others are copied.
//
// The files that define them are compiled for their instruction sets, so
// they include nothing but plain-data headers and the intrinsics: an inline
// library function instantiated there could be the copy the linker keeps
// for the whole program.
#pragma once

#include <cstdint>

#include "engine/VectorTables.h"

// The curves, and then the gamma multipliers when gamma is not nullptr.
int32_t CurvesRowAvx2(const TNibbleCurves& curves, const TGammaWords* gamma, const uint8_t* in, uint8_t* out,
                      int32_t width, const uint8_t* maskRow);

// Gray at the largest channel.
int32_t GrayByMaxRowSsse3(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow);
int32_t GrayByMaxRowAvx2(const uint8_t* in, uint8_t* out, int32_t width, const uint8_t* maskRow);

// Clears the mask bits of the pixels from left (a multiple of 8) whose
// colour is not in the colour set of a TBoxMembership (bit green << 16 |
// red << 8 | blue of `set`, with its 4 x 4 x 4 cube set `coarse` asked
// first), eight pixels (one mask byte) at a time as long as they end by
// right; answers where it stopped. Without gathers (SSSE3) the vectors work
// out the bit numbers and the look-ups go one by one. `next`: the row that comes next, fetched
// ahead, or nullptr.
int32_t FilterRowSsse3(const uint64_t* coarse, const uint64_t* set, const uint8_t* pixels, uint8_t* maskRow,
                       int32_t left, int32_t right, const uint8_t* next);
int32_t FilterRowAvx2(const uint64_t* coarse, const uint64_t* set, const uint8_t* pixels, uint8_t* maskRow,
                      int32_t left, int32_t right, const uint8_t* next);
