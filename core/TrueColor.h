// Palette and gray pictures (1, 4 and 8 bits with a colour table) made into
// 24-bit pictures with the same visible pixels, so that the files of
// scanners and small palette pictures open as documents, which are always
// 24 bits.
#pragma once

#include <cstdint>

#include "core/DIBImage.h"

enum class TExpandResult { Done, Unsupported, NoMemory };

// One row of indices of `bits` (1, 4 or 8) bits each, looked up in `table`
// (256 entries, blue, green, red) into `width` blue-green-red triples.
void ExpandIndexedRow(const uint8_t* indices, uint32_t bits, const RGBTRIPLE* table, uint8_t* bgr,
                      int32_t width);

// A 24-bit picture stays as it is (Done). A 1-, 4- or 8-bit picture without
// compression becomes a 24-bit picture of the same size and resolution;
// indices past the colour table show black. Other depths and compressed
// rows are Unsupported; NoMemory leaves the picture as it was.
TExpandResult ExpandToTrueColor(TDIBImage& picture);
