// Tables of one correction run in the forms the AVX2 kernels read.
// Plain data only: the files of those kernels are compiled for their
// instruction sets and must not instantiate library code (see
// VectorKernels.h).
#pragma once

#include <cstdint>

// A 256-entry curve as 16 byte shuffles of 16 entries (curve row h holds
// entries 16 h .. 16 h + 15). A shuffle looks up the low four bits of its
// index and gives 0 where the index's top bit is set. For u = v AND 127,
// the indices u + 16 k (saturated at 255) keep the top bit clear exactly
// while k <= 7 - (u >> 4), so shuffles k = 0..7 of one index each reach u
// for k up to 7 - (u >> 4). With Step[0] = row 7 and Step[k] = row 7 - k XOR
// row 8 - k their exclusive or telescopes to row u >> 4, the entry for
// v < 128; Steps 8..15 hold rows 15..8 the same way for v >= 128, and the
// top bit of v picks one of the two.
struct TNibbleCurve {
  alignas(16) uint8_t Step[16][16];
};

struct TNibbleCurves {
  TNibbleCurve Channel[3];  // blue, green, red
};

// The gamma multipliers as words, for kernels that gather them; only when
// every brightness has an exact one (the run's tables say so).
struct TGammaWords {
  uint32_t Multiplier[256];
};
