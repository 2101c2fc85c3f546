#include "core/Measurements.h"

#include <algorithm>
#include <array>

#include "core/ExtremeCandidates.h"
#include "core/PictureRect.h"
#include "core/ReadAhead.h"

namespace {

bool Is24Bit(const TDIBImage& picture) { return !picture.IsEmpty() && picture.BitCount() == 24; }

// Calls visit(p) for the first byte of every pixel of the rectangle, left
// to right, rows from the top, or rows in the order of memory (from the
// bottom) for the measurements whose result does not depend on the order.
template <class Visit>
void ForEachPixel(const TDIBImage& picture, const TRect& r, bool fromTop, Visit&& visit) {
  for (int32_t i = 0; i < r.Height(); ++i) {
    const uint8_t* p = picture.PictureRow(fromTop ? r.Top + i : r.Bottom - 1 - i) + 3 * size_t(r.Left);
    for (int32_t x = r.Left; x < r.Right; ++x, p += 3) visit(p);
  }
}

int32_t SumOf(const uint8_t* p) { return int32_t(p[0]) + p[1] + p[2]; }

// Adds the pixels of one row run to the histograms. Two sets of counters
// take every other pixel, so that neighbouring pixels of the same colour do
// not wait on one counter; they are added together at the end.
struct THistogramPair {
  std::array<std::array<uint32_t, 256>, 6> counts{};

  void AddRun(const uint8_t* p, int32_t count) {
    int32_t x = 0;
    for (; x + 2 <= count; x += 2, p += 6) {
      ++counts[0][p[0]];
      ++counts[1][p[1]];
      ++counts[2][p[2]];
      ++counts[3][p[3]];
      ++counts[4][p[4]];
      ++counts[5][p[5]];
    }
    if (x < count) {
      ++counts[0][p[0]];
      ++counts[1][p[1]];
      ++counts[2][p[2]];
    }
  }
  void AddTo(THistogram& blue, THistogram& green, THistogram& red) const {
    for (size_t level = 0; level < 256; ++level) {
      blue[level] += counts[0][level] + counts[3][level];
      green[level] += counts[1][level] + counts[4][level];
      red[level] += counts[2][level] + counts[5][level];
    }
  }
};

}  // namespace

namespace {

// ChannelOrder from the six comparisons R>=G, G>=R, G>=B, B>=G, R>=B, B>=R
// (bits 0 to 5): the first ordering below whose two comparisons hold.
constexpr std::array<uint8_t, 64> kOrders = [] {
  std::array<uint8_t, 64> orders{};
  for (unsigned f = 0; f < 64; ++f) {
    auto is = [f](int bit) { return (f >> bit & 1) != 0; };
    orders[f] = is(0) && is(2)   ? 1
                : is(4) && is(3) ? 2
                : is(1) && is(4) ? 3
                : is(2) && is(5) ? 4
                : is(5) && is(0) ? 5
                                 : 6;
  }
  return orders;
}();

}  // namespace

int ChannelOrder(uint8_t R, uint8_t G, uint8_t B) {
  return kOrders[unsigned(R >= G) | unsigned(G >= R) << 1 | unsigned(G >= B) << 2 | unsigned(B >= G) << 3 |
                 unsigned(R >= B) << 4 | unsigned(B >= R) << 5];
}

void Histograms(const TDIBImage& Picture, std::optional<TRect> Rect, bool DominantOnly, bool Clear,
                THistogram& Blue, THistogram& Green, THistogram& Red) {
  if (!Is24Bit(Picture)) return;
  if (Clear) {
    Blue.fill(0);
    Green.fill(0);
    Red.fill(0);
  }
  const TRect r = PictureRect(Picture, Rect);
  if (!DominantOnly) {
    THistogramPair pair;
    for (int32_t y = r.Bottom - 1; y >= r.Top; --y)
      pair.AddRun(Picture.PictureRow(y) + 3 * size_t(r.Left), r.Width());
    pair.AddTo(Blue, Green, Red);
    return;
  }
  // One pass: the pixels of each ordering in histograms of their own, of
  // which the dominant ordering's are added in the end.
  std::array<std::array<THistogram, 3>, 7> byOrder{};
  std::array<uint64_t, 7> orders{};
  ForEachPixel(Picture, r, false, [&](const uint8_t* p) {
    const int order = ChannelOrder(p[2], p[1], p[0]);
    ++orders[size_t(order)];
    ++byOrder[size_t(order)][0][p[0]];
    ++byOrder[size_t(order)][1][p[1]];
    ++byOrder[size_t(order)][2][p[2]];
  });
  int dominant = 1;
  for (int order = 2; order <= 6; ++order)
    if (orders[size_t(order)] > orders[size_t(dominant)]) dominant = order;
  for (size_t level = 0; level < 256; ++level) {
    Blue[level] += byOrder[size_t(dominant)][0][level];
    Green[level] += byOrder[size_t(dominant)][1][level];
    Red[level] += byOrder[size_t(dominant)][2][level];
  }
}

RGBTRIPLE DominantMean(const TDIBImage& Picture, std::optional<TRect> Rect) {
  THistogram blue{}, green{}, red{};
  Histograms(Picture, Rect, true, true, blue, green, red);
  return {HistogramMean(blue), HistogramMean(green), HistogramMean(red)};
}

RGBTRIPLE FindExtreme(const TDIBImage& Picture, std::optional<TRect> Rect, int Mode, bool Exclude) {
  const bool darkest = Mode != 2;
  RGBTRIPLE result = darkest ? RGBTRIPLE{255, 255, 255} : RGBTRIPLE{0, 0, 0};
  if (!Is24Bit(Picture)) return result;
  int32_t best = darkest ? 765 : 0;
  const uint8_t skip = darkest ? 0 : 255;
  ForEachPixel(Picture, PictureRect(Picture, Rect), true, [&](const uint8_t* p) {
    if (Exclude && (p[0] == skip || p[1] == skip || p[2] == skip)) return;
    const int32_t sum = SumOf(p);
    if (darkest ? sum < best : sum > best) {
      best = sum;
      result = {p[0], p[1], p[2]};
    }
  });
  return result;
}

void FindExtremes(const TDIBImage& Picture, std::optional<TRect> Rect, const TMatrix& Mask, int NW, int NB,
                  bool ExcludeWhite, bool ExcludeBlack, RGBTRIPLE& White, RGBTRIPLE& Black) {
  if (!Is24Bit(Picture)) return;
  TRect r = PictureRect(Picture, Rect);
  const bool masked = Mask.HasStorage();
  if (masked) {
    // Pixels beyond a smaller mask count as not set.
    r.Right = std::min(r.Right, std::max(r.Left, Mask.Width));
    r.Bottom = std::min(r.Bottom, std::max(r.Top, Mask.Height));
  }
  TCandidateList bright(TCandidateList::TOrder::Bright, NW);
  TCandidateList dark(TCandidateList::TOrder::Dark, NB);
  TExtremeBars bars{bright.Bar(), dark.Bar(), ExcludeWhite, ExcludeBlack};

  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    const uint8_t* row = Picture.PictureRow(y);
    const uint8_t* next = y + 1 < r.Bottom ? Picture.PictureRow(y + 1) : nullptr;
    const uint8_t* maskRow = masked ? Mask.Row(y) : nullptr;
    for (int32_t x = r.Left; x < r.Right;) {
      const int32_t end = std::min(r.Right, x + kReadAheadPixels);
      if (next) ReadAhead(next + 3 * size_t(x), 3 * size_t(end - x));
      while (x < end) {
        // Most pixels of a picture can enter neither list once the lists
        // are full; the vector test passes over them 16 at a time.
        x += QuietPixels(row + 3 * size_t(x), end - x, bars);
        const int32_t stop = std::min(end, x + 16);
        for (; x < stop; ++x) {
          if (maskRow && !(maskRow[x >> 3] & (0x80u >> (x & 7)))) continue;
          const uint8_t* p = row + 3 * size_t(x);
          const int32_t sum = SumOf(p);
          if (EntersBright(p, sum, bars)) {
            bright.Insert(sum, {p[0], p[1], p[2]});
            bars.BrightBar = bright.Bar();
          }
          if (EntersDark(p, sum, bars)) {
            dark.Insert(sum, {p[0], p[1], p[2]});
            bars.DarkBar = dark.Bar();
          }
        }
      }
    }
  }
  bright.LastFilled(White);
  dark.LastFilled(Black);
}

TColourRange ColourStatistics(const TDIBImage& Picture, std::optional<TRect> Rect) {
  TColourRange range;
  if (!Is24Bit(Picture)) return range;
  ForEachPixel(Picture, PictureRect(Picture, Rect), false, [&](const uint8_t* p) {
    const uint8_t green = p[1] ? p[1] : 1;
    const float rg = float(p[2]) / float(green);
    const float bg = float(p[0]) / float(green);
    const uint8_t value = Max3(p[0], green, p[2]);
    range.MinRG = std::min(range.MinRG, rg);
    range.MaxRG = std::max(range.MaxRG, rg);
    range.MinBG = std::min(range.MinBG, bg);
    range.MaxBG = std::max(range.MaxBG, bg);
    range.MinValue = std::min(range.MinValue, value);
    range.MaxValue = std::max(range.MaxValue, value);
  });
  return range;
}
