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

template <int Bytes>
void GatherRowOf(const uint8_t* src, uint8_t* dst, const uint32_t* offsets, int32_t count) {
  for (int32_t x = 0; x < count; ++x, dst += Bytes) std::memcpy(dst, src + offsets[x], Bytes);
}

// 24-bit pixels moved as 4-byte words: each store's fourth byte is
// overwritten by the next pixel, and the last pixel goes by itself. The
// caller makes sure a 4-byte read at every offset stays in the picture.
void GatherRowWords(const uint8_t* src, uint8_t* dst, const uint32_t* offsets, int32_t count) {
  if (count <= 0) return;
  int32_t x = 0;
  // Two pixels make one 8-byte store, whose last two bytes the next store
  // overwrites.
  for (; x + 3 <= count; x += 2, dst += 6) {
    uint32_t a, b;
    std::memcpy(&a, src + offsets[x], 4);
    std::memcpy(&b, src + offsets[x + 1], 4);
    const uint64_t pair = (uint64_t(a) & 0xFFFFFF) | (uint64_t(b) << 24);
    std::memcpy(dst, &pair, 8);
  }
  for (; x + 1 < count; ++x, dst += 3) {
    uint32_t word;
    std::memcpy(&word, src + offsets[x], 4);
    std::memcpy(dst, &word, 4);
  }
  std::memcpy(dst, src + offsets[count - 1], 3);
}

#if TINTORA_X86

constexpr uint64_t LowBytes(size_t n) { return n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1; }

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void GatherBlock(const uint8_t* window,
                                                                               size_t available,
                                                                               const uint8_t* index,
                                                                               uint8_t* dst, size_t bytes) {
  // Masked loads never touch bytes beyond the row's pixels.
  const __m512i low = _mm512_maskz_loadu_epi8(_cvtu64_mask64(LowBytes(available)), window);
  const __m512i high =
      _mm512_maskz_loadu_epi8(_cvtu64_mask64(available > 64 ? LowBytes(available - 64) : 0), window + 64);
  const __m512i v = _mm512_permutex2var_epi8(low, _mm512_load_si512(index), high);
  _mm512_mask_storeu_epi8(dst, _cvtu64_mask64(LowBytes(bytes)), v);
}

#endif

}  // namespace

TGatherPlan::TGatherPlan(std::vector<uint32_t> targetOffsets, size_t rowBytes)
    : offsets_(std::move(targetOffsets)), rowBytes_(rowBytes) {
  if (!KernelLevelAtLeast(TKernelLevel::Avx512Vbmi)) return;
  const std::vector<uint32_t>& offsets = offsets_;
  const size_t count = offsets.size();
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
    block.Fits = high + 3 - low <= 128;
    std::memset(block.Index, 0, sizeof block.Index);
    if (!block.Fits) continue;
    for (size_t i = 0; i < n; ++i)
      for (size_t c = 0; c < 3; ++c) block.Index[3 * i + c] = uint8_t(offsets[first + i] - low + c);
  }
}

#if TINTORA_X86
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void TGatherPlan::Row(const uint8_t* src,
                                                                             uint8_t* dst) const {
  const size_t count = offsets_.size();
  for (size_t b = 0; b < blocks_.size(); ++b) {
    const TBlock& block = blocks_[b];
    const size_t first = 16 * b;
    const size_t n = std::min<size_t>(16, count - first);
    if (block.Fits)
      GatherBlock(src + block.Base, rowBytes_ - block.Base, block.Index, dst + 3 * first, 3 * n);
    else
      GatherRowOf<3>(src, dst + 3 * first, offsets_.data() + first, int32_t(n));
  }
}
#else
void TGatherPlan::Row(const uint8_t*, uint8_t*) const {}
#endif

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
