// Nearest-neighbour resampling of one stored row: every target pixel is a
// copy of the source pixel at a byte offset worked out once for all rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/KernelLevel.h"

// dst pixel i := the pixel at byte offset offsets[i] of src, for pixels of 1
// to 4 bytes. wordReads lets 24-bit pixels be read 4 bytes at a time: only
// when a byte beyond the last pixel of src is still inside the picture.
void GatherRow(const uint8_t* src, uint8_t* dst, const uint32_t* offsets, int32_t count, int bytes,
               bool wordReads);

// A plan for resampling 24-bit rows with byte shuffles, made once for all
// rows at the active kernel level. With AVX-512 VBMI each block of 16
// target pixels takes its 48 bytes from a window of at most 128 source
// bytes; with SSSE3 and AVX2 each 16 bytes of the target row take theirs
// from a window of 32 source bytes (two at a time with AVX2). Blocks whose
// source bytes lie further apart (shrinking below 3/8, or below about 1/2
// with the narrower windows) go byte by byte.
class TGatherPlan {
 public:
  // offsets as for GatherRow; rowBytes: the pixel bytes of a source row.
  // Empty (not Usable) below the SSSE3 kernel level.
  TGatherPlan(std::vector<uint32_t> offsets, size_t rowBytes);
  bool Usable() const { return level_ != TKernelLevel::Scalar; }
  // Only for a Usable plan.
  void Row(const uint8_t* src, uint8_t* dst) const;

 private:
  struct TBlock {
    alignas(64) uint8_t Index[64];
    uint32_t Base;
    bool Fits;
  };
  // Each pair of 16-byte target pieces: the indices of the first window
  // half for pieces 0 and 1, then those of the second half for both.
  struct TPiecePair {
    alignas(32) uint8_t Low[2][16];
    uint8_t High[2][16];
  };
  static constexpr uint32_t kLoose = UINT32_MAX;  // a piece whose window does not fit

  void PlanPieces();
  void VbmiRow(const uint8_t* src, uint8_t* dst) const;
  void PieceRow(const uint8_t* src, uint8_t* dst) const;
  // Target bytes [first, end) byte by byte.
  void LooseBytes(const uint8_t* src, uint8_t* dst, size_t first, size_t end) const;

  TKernelLevel level_ = TKernelLevel::Scalar;
  std::vector<TBlock> blocks_;        // AVX-512 VBMI
  std::vector<TPiecePair> pairs_;     // SSSE3 and AVX2
  std::vector<uint32_t> pieceBases_;  // window start of every piece, or kLoose
  std::vector<uint32_t> offsets_;
  size_t rowBytes_;
};
