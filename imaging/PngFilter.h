// The Paeth predictor of PNG's row filters, shared by the band writer and
// the band reader.
#pragma once

#include <cstdint>

namespace imaging {

// Of the byte to the left (a), above (b) and above left (c): the one
// nearest to a + b - c, ties going to a, then b.
inline uint8_t PaethPredictor(int a, int b, int c) {
  const int p = b - c, q = a - c;
  const int pa = p < 0 ? -p : p, pb = q < 0 ? -q : q, pc = p + q < 0 ? -(p + q) : p + q;
  return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace imaging
