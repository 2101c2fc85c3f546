/*
 * Collects the pixels at given byte offsets of a source row and packs them side by side into a
 * target row. GatherRow does so pixel by pixel, while TGatherPlan is for 24-bit pixels and works
 * out shuffle indices once, so that many rows can reuse them. The constructor picks blocks of 16
 * pixels or pieces of 16 bytes by the processor level, and Row follows the same choice. Parts
 * whose source bytes lie too far apart for one window are copied without shuffles.
 */
#include "core/RowGather.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/CpuFeatures.h"
#include "core/KernelLevel.h"

#if TINTORA_X86
#include <immintrin.h>
#endif

namespace {

// Offsets count bytes, not pixels; the fixed size lets each memcpy become a plain move.
template <int Bytes>
void GatherRowOf(const uint8_t* src, uint8_t* dst, const uint32_t* offsets, int32_t count) {
  for (int32_t x = 0; x < count; ++x, dst += Bytes) std::memcpy(dst, src + offsets[x], Bytes);
}

// 24-bit pixels moved as 4-byte words: each store's fourth byte is
// overwritten by the next pixel, and the last pixel goes by itself. The
// caller makes sure a 4-byte read at every offset stays in the picture.
void GatherRowWords(const uint8_t* src, uint8_t* dst, const uint32_t* offsets, int32_t count) {
  // With no pixels, the final copy would read offsets[-1].
  if (count <= 0) return;
  int32_t x = 0;
  // Two pixels make one 8-byte store, whose last two bytes the next store
  // overwrites.
  for (; x + 3 <= count; x += 2, dst += 6) {
    uint32_t a, b;
    std::memcpy(&a, src + offsets[x], 4);
    std::memcpy(&b, src + offsets[x + 1], 4);
    // Bytes 0 to 2 come from a and 3 to 5 from b. The mask drops a's fourth byte, which would
    // otherwise mix into b's first.
    const uint64_t pair = (uint64_t(a) & 0xFFFFFF) | (uint64_t(b) << 24);
    std::memcpy(dst, &pair, 8);
  }
  // Takes the pixel that the pairs leave before the last one: with count 4, pixels 0 and 1 go as a
  // pair, 2 as a word and 3 alone.
  for (; x + 1 < count; ++x, dst += 3) {
    uint32_t word;
    std::memcpy(&word, src + offsets[x], 4);
    std::memcpy(dst, &word, 4);
  }
  std::memcpy(dst, src + offsets[count - 1], 3);
}

#if TINTORA_X86

// Shifting a 64-bit value by 64 is undefined, hence the separate case for full masks.
constexpr uint64_t LowBytes(size_t n) { return n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1; }

// Picks up to 64 target bytes out of a 128-byte window; available is the number of row bytes from
// window on. The index must lie on a 64-byte boundary for its aligned load.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void GatherBlock(const uint8_t* window,
                                                                               size_t available,
                                                                               const uint8_t* index,
                                                                               uint8_t* dst, size_t bytes) {
  // Masked loads never touch bytes beyond the row's pixels.
  const __m512i low = _mm512_maskz_loadu_epi8(_cvtu64_mask64(LowBytes(available)), window);
  // With 100 bytes available this half loads 36; with 64 or fewer its mask is 0 and it reads
  // nothing.
  const __m512i high =
      _mm512_maskz_loadu_epi8(_cvtu64_mask64(available > 64 ? LowBytes(available - 64) : 0), window + 64);
  const __m512i v = _mm512_permutex2var_epi8(low, _mm512_load_si512(index), high);
  // The store is masked too, so a short last block writes nothing past the target pixels.
  _mm512_mask_storeu_epi8(dst, _cvtu64_mask64(LowBytes(bytes)), v);
}

#endif

#if TINTORA_X86

// Target piece k (16 bytes) from its window of 32 source bytes at `window`;
// the pieces' indices lie in pairs of 64 bytes (see TGatherPlan).
__attribute__((target("ssse3"))) inline void GatherPiece(const uint8_t* window, const uint8_t* indices,
                                                         size_t k, uint8_t* dst) {
  // Each 64 bytes hold the low indices of two pieces, then their high ones: piece 5 has its low
  // indices at 144 and its high ones at 176.
  const uint8_t* index = indices + 64 * (k / 2) + 16 * (k % 2);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16));
  const __m128i v =
      _mm_or_si128(_mm_shuffle_epi8(low, _mm_load_si128(reinterpret_cast<const __m128i*>(index))),
                   _mm_shuffle_epi8(high, _mm_load_si128(reinterpret_cast<const __m128i*>(index + 32))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16 * k), v);
}

// Loose pieces are skipped here and left for PieceRow to fill.
__attribute__((target("ssse3"))) void GatherPiecesSsse3(const uint8_t* indices, const uint32_t* bases,
                                                        size_t pieces, uint32_t loose, const uint8_t* src,
                                                        uint8_t* dst) {
  for (size_t k = 0; k < pieces; ++k)
    if (bases[k] != loose) GatherPiece(src + bases[k], indices, k, dst);
}

// Two pieces at a time, one in each lane.
__attribute__((target("avx2"))) void GatherPiecesAvx2(const uint8_t* indices, const uint32_t* bases,
                                                      size_t pieces, uint32_t loose, const uint8_t* src,
                                                      uint8_t* dst) {
  auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  size_t k = 0;
  for (; k + 2 <= pieces; k += 2) {
    // One loose piece rules out the joint load, so its partner goes alone.
    if (bases[k] == loose || bases[k + 1] == loose) {
      if (bases[k] != loose) GatherPiece(src + bases[k], indices, k, dst);
      if (bases[k + 1] != loose) GatherPiece(src + bases[k + 1], indices, k + 1, dst);
      continue;
    }
    const uint8_t* a = src + bases[k];
    const uint8_t* b = src + bases[k + 1];
    // The byte shuffle works within each 128-bit lane, so piece k must be in the lower lane and k
    // + 1 in the upper, as their indices are.
    const __m256i low = _mm256_set_m128i(load(b), load(a));
    const __m256i high = _mm256_set_m128i(load(b + 16), load(a + 16));
    const uint8_t* index = indices + 32 * k;
    const __m256i v = _mm256_or_si256(
        _mm256_shuffle_epi8(low, _mm256_load_si256(reinterpret_cast<const __m256i*>(index))),
        _mm256_shuffle_epi8(high, _mm256_load_si256(reinterpret_cast<const __m256i*>(index + 32))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 16 * k), v);
  }
  // An odd number of pieces leaves one without a partner.
  if (k < pieces && bases[k] != loose) GatherPiece(src + bases[k], indices, k, dst);
}

#endif

}  // namespace

TGatherPlan::TGatherPlan(std::vector<uint32_t> targetOffsets, size_t rowBytes)
    : offsets_(std::move(targetOffsets)), rowBytes_(rowBytes) {
  if (offsets_.empty() || !TINTORA_X86) return;
  level_ = ActiveKernelLevel();
  if (level_ < TKernelLevel::Avx512Vbmi) {
    PlanPieces();
    return;
  }
  const std::vector<uint32_t>& offsets = offsets_;
  const size_t count = offsets.size();
  // Rounded up: 100 pixels make 7 blocks, the last with 4 pixels.
  blocks_.resize((count + 15) / 16);
  for (size_t b = 0; b < blocks_.size(); ++b) {
    TBlock& block = blocks_[b];
    const size_t first = 16 * b;
    const size_t n = std::min<size_t>(16, count - first);
    uint32_t low = offsets[first], high = offsets[first];
    for (size_t i = first; i < first + n; ++i) {
      low = std::min(low, offsets[i]);
      high = std::max(high, offsets[i]);
    }
    block.Base = low;
    // The span includes all three bytes of the farthest pixel: with low 300, an offset of 425
    // still fits and 426 does not.
    block.Fits = high + 3 - low <= 128;
    std::memset(block.Index, 0, sizeof block.Index);
    if (!block.Fits) continue;
    for (size_t i = 0; i < n; ++i)
      for (size_t c = 0; c < 3; ++c) block.Index[3 * i + c] = uint8_t(offsets[first + i] - low + c);
  }
}

// Plans whole 16-byte pieces of the target, which may begin or end inside a pixel. 100 pixels are
// 300 bytes: 18 pieces, and 12 bytes left for LooseBytes.
void TGatherPlan::PlanPieces() {
  const size_t pieces = 3 * offsets_.size() / 16;
  pairs_.assign((pieces + 1) / 2, TPiecePair{});
  pieceBases_.assign(pieces, kLoose);
  // A row shorter than the window would make rowBytes_ - 32 wrap around; all pieces stay loose
  // instead.
  if (rowBytes_ < 32) return;
  // Target byte 16, for example, is the second byte of pixel 5.
  const auto sourceByte = [&](size_t b) { return offsets_[b / 3] + uint32_t(b % 3); };
  for (size_t k = 0; k < pieces; ++k) {
    uint32_t low = UINT32_MAX, high = 0;
    for (size_t j = 0; j < 16; ++j) {
      low = std::min(low, sourceByte(16 * k + j));
      high = std::max(high, sourceByte(16 * k + j));
    }
    // The window stays inside the row's pixels.
    const uint32_t base = std::min(low, uint32_t(rowBytes_ - 32));
    // Base never exceeds low, so only the far end needs a test. In a row of 300 bytes a low of 270
    // moves the base back to 268.
    if (high - base >= 32) continue;
    pieceBases_[k] = base;
    TPiecePair& pair = pairs_[k / 2];
    for (size_t j = 0; j < 16; ++j) {
      // Index 0x80 makes the shuffle give 0, so joining both halves with OR keeps the one real
      // byte. An at of 20 becomes 0x80 in Low and 4 in High.
      const uint32_t at = sourceByte(16 * k + j) - base;
      pair.Low[k % 2][j] = at < 16 ? uint8_t(at) : uint8_t(0x80);
      pair.High[k % 2][j] = at >= 16 ? uint8_t(at - 16) : uint8_t(0x80);
    }
  }
}

// The range counts target bytes and may start in the middle of a pixel.
void TGatherPlan::LooseBytes(const uint8_t* src, uint8_t* dst, size_t first, size_t end) const {
  for (size_t b = first; b < end; ++b) dst[b] = src[offsets_[b / 3] + b % 3];
}

void TGatherPlan::Row(const uint8_t* src, uint8_t* dst) const {
  if (level_ == TKernelLevel::Avx512Vbmi)
    VbmiRow(src, dst);
  else
    PieceRow(src, dst);
}

#if TINTORA_X86
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void TGatherPlan::VbmiRow(const uint8_t* src,
                                                                                 uint8_t* dst) const {
  const size_t count = offsets_.size();
  for (size_t b = 0; b < blocks_.size(); ++b) {
    const TBlock& block = blocks_[b];
    const size_t first = 16 * b;
    const size_t n = std::min<size_t>(16, count - first);
    // Base may lie near the end of the row, so the block is told how many bytes remain from there.
    if (block.Fits)
      GatherBlock(src + block.Base, rowBytes_ - block.Base, block.Index, dst + 3 * first, 3 * n);
    else
      GatherRowOf<3>(src, dst + 3 * first, offsets_.data() + first, int32_t(n));
  }
}

void TGatherPlan::PieceRow(const uint8_t* src, uint8_t* dst) const {
  const size_t pieces = pieceBases_.size();
  const auto* indices = reinterpret_cast<const uint8_t*>(pairs_.data());
  if (level_ >= TKernelLevel::Avx2)
    GatherPiecesAvx2(indices, pieceBases_.data(), pieces, kLoose, src, dst);
  else
    GatherPiecesSsse3(indices, pieceBases_.data(), pieces, kLoose, src, dst);
  // The shuffles left the loose pieces unwritten; they are filled here, and the tail shorter than
  // a piece after them.
  for (size_t k = 0; k < pieces; ++k)
    if (pieceBases_[k] == kLoose) LooseBytes(src, dst, 16 * k, 16 * k + 16);
  LooseBytes(src, dst, 16 * pieces, 3 * offsets_.size());
}
#else
// The constructor plans nothing without x86, so these bodies only satisfy the calls in Row.
void TGatherPlan::VbmiRow(const uint8_t*, uint8_t*) const {}
void TGatherPlan::PieceRow(const uint8_t*, uint8_t*) const {}
#endif

// Only 3-byte pixels heed wordReads. It must be false where a 4-byte read at the last pixel could
// leave the picture; other pixel sizes than 1 to 4 write nothing.
void GatherRow(const uint8_t* src, uint8_t* dst, const uint32_t* offsets, int32_t count, int bytes,
               bool wordReads) {
  switch (bytes) {
    case 1:
      return GatherRowOf<1>(src, dst, offsets, count);
    case 2:
      return GatherRowOf<2>(src, dst, offsets, count);
    case 3:
      return wordReads ? GatherRowWords(src, dst, offsets, count) : GatherRowOf<3>(src, dst, offsets, count);
    case 4:
      return GatherRowOf<4>(src, dst, offsets, count);
  }
}
