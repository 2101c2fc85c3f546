// Nearest-neighbour resampling of one stored row: every target pixel is a
// copy of the source pixel at a byte offset worked out once for all rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// dst pixel i := the pixel at byte offset offsets[i] of src, for pixels of 1
// to 4 bytes. wordReads lets 24-bit pixels be read 4 bytes at a time: only
// when a byte beyond the last pixel of src is still inside the picture.
void GatherRow(const uint8_t* src, uint8_t* dst, const uint32_t* offsets, int32_t count, int bytes,
               bool wordReads);

// A plan for resampling 24-bit rows with byte permutes: each block of 16
// target pixels takes its 48 bytes from a window of at most 128 source
// bytes, through an index made once for all rows. Blocks whose source
// pixels lie further apart (shrinking below 3/8) go pixel by pixel.
class TGatherPlan {
 public:
  // offsets as for GatherRow; rowBytes: the pixel bytes of a source row.
  // Empty (not Usable) below the AVX-512 VBMI kernel level.
  TGatherPlan(std::vector<uint32_t> offsets, size_t rowBytes);
  bool Usable() const { return !blocks_.empty(); }
  // Only for a Usable plan.
  void Row(const uint8_t* src, uint8_t* dst) const;

 private:
  struct TBlock {
    alignas(64) uint8_t Index[64];
    uint32_t Base;
    bool Fits;
  };
  std::vector<TBlock> blocks_;
  std::vector<uint32_t> offsets_;
  size_t rowBytes_;
};
