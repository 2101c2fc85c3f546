// The candidate lists of FindExtremes: the brightest and the darkest pixels
// by channel sum, each list sorted by insertion, and the vector pre-test
// that passes over pixels which can enter neither list.
#pragma once

#include <array>
#include <cstdint>

#include "platform/WinTypes.h"

constexpr int kMaxCandidates = 100;

// Keeps the first `size` pixels in the order "larger sum first" (Bright) or
// "smaller sum first" (Dark); among equal sums the earlier pixel stays in
// front. An empty place has a sum no pixel can have (-1 or 766).
class TCandidateList {
 public:
  enum class TOrder : uint8_t { Bright, Dark };
  TCandidateList(TOrder order, int size);

  // The sum a pixel must beat (be above for Bright, below for Dark).
  int32_t Bar() const { return items_[size_t(size_ - 1)].Sum; }
  // Puts a pixel that beats Bar() into its place; the last candidate drops out.
  void Insert(int32_t sum, RGBTRIPLE colour);
  // The last candidate that holds a pixel; false when none does.
  bool LastFilled(RGBTRIPLE& colour) const;

 private:
  struct TCandidate {
    int32_t Sum;
    RGBTRIPLE Colour;
  };
  TOrder order_;
  int size_;
  std::array<TCandidate, kMaxCandidates> items_;
};

// What the pre-test needs to know: a pixel can enter the bright list only
// with a sum above BrightBar (and no channel at 255 when ExcludeWhite), the
// dark list only with a sum below DarkBar (and no channel at 0 when
// ExcludeBlack).
struct TExtremeBars {
  int32_t BrightBar;
  int32_t DarkBar;
  bool ExcludeWhite;
  bool ExcludeBlack;
};
inline bool EntersBright(const uint8_t* p, int32_t sum, const TExtremeBars& bars) {
  return sum > bars.BrightBar && !(bars.ExcludeWhite && (p[0] == 255 || p[1] == 255 || p[2] == 255));
}
inline bool EntersDark(const uint8_t* p, int32_t sum, const TExtremeBars& bars) {
  return sum < bars.DarkBar && !(bars.ExcludeBlack && (p[0] == 0 || p[1] == 0 || p[2] == 0));
}
// The number of leading pixels of a run of `count` that can enter neither
// list, in whole blocks of 16 pixels; 0 without SSSE3.
int32_t QuietPixels(const uint8_t* pixels, int32_t count, const TExtremeBars& bars);
