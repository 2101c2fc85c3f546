#include "engine/BoxMembership.h"

#include <algorithm>
#include <tuple>

#include "core/KernelLevel.h"
#include "core/MathProcs.h"
#include "engine/RowPool.h"
#include "engine/SimdKernels.h"
#include "engine/VectorKernels.h"

namespace {

// Below this many boxes trying them is as quick as one look-up in 2 MB.
constexpr size_t kScanBoxes = 3;
// Building the set costs about as much as asking this many pixels.
constexpr int64_t kSetCostPixels = 1 << 20;

// Values a with low <= Ratio[a][g] <= high: one run, because the ratio grows
// with a.
bool RatioRun(int g, int low, int high, int& first, int& last) {
  const TRatioTable& ratio = RatioTable();
  int lo = 0, hi = 256;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (ratio[size_t(mid)][size_t(g)] < low)
      lo = mid + 1;
    else
      hi = mid;
  }
  first = lo;
  hi = 256;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (ratio[size_t(mid)][size_t(g)] <= high)
      lo = mid + 1;
    else
      hi = mid;
  }
  last = lo - 1;
  return first <= last;
}

// Sets bits first..last of the 256-bit row that starts at `row`.
void SetBits(uint64_t* row, int first, int last) {
  for (int w = first >> 6; w <= last >> 6; ++w) {
    const int lo = std::max(first, w * 64) - w * 64;
    const int hi = std::min(last, w * 64 + 63) - w * 64;
    const uint64_t bits = (hi == 63 ? ~0ull : (1ull << (hi + 1)) - 1) & ~((1ull << lo) - 1);
    row[w] |= bits;
  }
}

}  // namespace

TBoxMembership::TBoxMembership(const TBoxList& boxes, int64_t pixels, TMethod method) {
  for (const TColourBox& box : boxes)
    if (!box.IsEmpty()) boxes_.push_back(box);
  auto key = [](const TColourBox& b) {
    return std::tie(b.RatioRGLow, b.RatioRGHigh, b.RatioBGLow, b.RatioBGHigh, b.ValueLow, b.ValueHigh);
  };
  std::sort(boxes_.begin(), boxes_.end(),
            [&](const TColourBox& a, const TColourBox& b) { return key(a) < key(b); });
  boxes_.erase(std::unique(boxes_.begin(), boxes_.end()), boxes_.end());

  if (method == TMethod::Automatic)
    method =
        boxes_.size() >= kScanBoxes && int64_t(boxes_.size()) * pixels > kSetCostPixels * int64_t(kScanBoxes)
            ? TMethod::ColourSet
            : TMethod::Scan;
  method_ = method;
  if (method_ == TMethod::ColourSet) BuildSet();
}

bool TBoxMembership::InSomeBox(uint8_t blue, uint8_t green, uint8_t red) const {
  const TRatioTable& ratio = RatioTable();
  const uint16_t rg = ratio[red][green];
  const uint16_t bg = ratio[blue][green];
  const uint16_t v = Max3(blue, green, red);
  for (const TColourBox& b : boxes_)
    if (b.RatioRGLow <= rg && rg <= b.RatioRGHigh && b.RatioBGLow <= bg && bg <= b.RatioBGHigh &&
        b.ValueLow <= v && v <= b.ValueHigh)
      return true;
  return false;
}

void TBoxMembership::BuildSet() {
  set_.assign(size_t(1) << 18, 0);
  // Every green value owns its own 8 KB of the set, so the threads can share
  // the green values without sharing a word.
  ParallelRows(
      256, int64_t(boxes_.size()) * 64,
      [this](int32_t first, int32_t end) {
        for (int g = first; g < end; ++g)
          for (const TColourBox& box : boxes_) MarkBox(box, g);
      },
      nullptr);
  coarse_.assign(size_t(1) << 12, 0);
  for (size_t word = 0; word < set_.size(); ++word) {
    if (!set_[word]) continue;
    // A word holds the 64 blue values of one green and red.
    const uint32_t green = uint32_t(word >> 10), red = uint32_t(word >> 2) & 255,
                   blueBase = uint32_t(word & 3) * 64;
    for (uint32_t cell = 0; cell < 16; ++cell)
      if ((set_[word] >> (4 * cell)) & 15) {
        const uint32_t cube = (green >> 2) << 12 | (red >> 2) << 6 | ((blueBase >> 2) + cell);
        coarse_[cube >> 6] |= 1ull << (cube & 63);
      }
  }
}

// The colours (b, g, r) of the box for one green value: r and b each in the
// run their ratio allows, all three at most ValueHigh, and at least one at
// least ValueLow.
void TBoxMembership::MarkBox(const TColourBox& box, int g) {
  const int vlo = box.ValueLow, vhi = std::min<int>(box.ValueHigh, 255);
  if (g > vhi) return;
  int r0, r1, b0, b1;
  if (!RatioRun(g, box.RatioRGLow, box.RatioRGHigh, r0, r1) ||
      !RatioRun(g, box.RatioBGLow, box.RatioBGHigh, b0, b1))
    return;
  r1 = std::min(r1, vhi);
  b1 = std::min(b1, vhi);
  if (r0 > r1 || b0 > b1) return;
  uint64_t* plane = set_.data() + (size_t(g) << 10);
  for (int r = r0; r <= r1; ++r) {
    const int first = g >= vlo || r >= vlo ? b0 : std::max(b0, vlo);
    if (first <= b1) SetBits(plane + (size_t(r) << 2), first, b1);
  }
}

namespace {

// The mask bits of a row are taken a byte (8 pixels) at a time and written
// back once, so that no pixel waits for the store of the one before.
template <class Member>
void FilterRowWith(const uint8_t* pixels, uint8_t* maskRow, int32_t left, int32_t right, const uint8_t* next,
                   Member&& member) {
  for (int32_t x = left; x < right;) {
    const int32_t index = x >> 3;
    const int32_t end = std::min(right, (index + 1) * 8);
    if (next && (index & 1) == 0) __builtin_prefetch(next + 24 * index);
    const uint8_t bits = maskRow[index];
    if (bits) {
      uint8_t keep = bits;
      for (int32_t i = x; i < end; ++i) {
        const uint8_t bit = uint8_t(0x80 >> (i & 7));
        const uint8_t* p = pixels + 3 * i;
        if ((bits & bit) && !member(p[0], p[1], p[2])) keep = uint8_t(keep & ~bit);
      }
      maskRow[index] = keep;
    }
    x = end;
  }
}

}  // namespace

void TBoxMembership::FilterRow(const uint8_t* pixels, uint8_t* maskRow, int32_t left, int32_t right,
                               const uint8_t* next) const {
  const TKernelLevel level = ActiveKernelLevel();
  if (method_ == TMethod::ColourSet && left % 64 == 0 && level == TKernelLevel::Avx512Vbmi) {
    FilterRowVbmi(coarse_.data(), set_.data(), pixels, maskRow, left, right, next);
  } else if (method_ == TMethod::ColourSet) {
    const auto inSet = [this](uint8_t b, uint8_t g, uint8_t r) { return InSet(b, g, r); };
    if (level >= TKernelLevel::Ssse3) {
      // The pixels before the first whole mask byte and after the last
      // block go one by one.
      const int32_t aligned = std::min(right, (left + 7) / 8 * 8);
      FilterRowWith(pixels, maskRow, left, aligned, next, inSet);
      left = level >= TKernelLevel::Avx2
                 ? FilterRowAvx2(coarse_.data(), set_.data(), pixels, maskRow, aligned, right, next)
                 : FilterRowSsse3(coarse_.data(), set_.data(), pixels, maskRow, aligned, right, next);
    }
    FilterRowWith(pixels, maskRow, left, right, next, inSet);
  } else {
    FilterRowWith(pixels, maskRow, left, right, next,
                  [this](uint8_t b, uint8_t g, uint8_t r) { return InSomeBox(b, g, r); });
  }
}
