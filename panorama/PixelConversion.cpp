/*
 * Copies runs of pixels between two formats, choosing among three ways for each run: whole bytes,
 * packed pixels one by one, or a detour through a buffer of blue, green, red triples. The
 * constructor decides once whether the formats match, and that decision steers CopyRun. The triple
 * buffer and the cache of nearest entries belong to the converter and are changed by copying, so
 * one converter must not be used by two threads at once. The cache also assumes that the target's
 * colour table stays as it is.
 */
#include "panorama/PixelConversion.h"

#include <algorithm>
#include <cstring>

#include "core/PackedPixels.h"
#include "platform/DibLayout.h"

namespace {

// This bit lies above the 24 colour bits, so the key of black is 0x1000000 and differs from the 0
// of a slot not yet filled.
constexpr uint32_t kCacheValid = 1u << 24;

bool Indexed(uint16_t bits) { return bits == 1 || bits == 4 || bits == 8; }

bool Supported(const BITMAPINFOHEADER& h) {
  return h.biCompression == BI_RGB &&
         (Indexed(h.biBitCount) || h.biBitCount == 16 || h.biBitCount == 24 || h.biBitCount == 32);
}

// The entries an index of the picture can reach.
uint32_t UsableEntries(const BITMAPINFOHEADER& h) {
  if (!Indexed(h.biBitCount)) return 0;
  // The table may be shorter or longer than the depth can address: 20 entries at 8 bits give 20,
  // while 256 entries at 4 bits give 16.
  return uint32_t(std::min<uint64_t>(DibColourEntries(h), uint64_t(1) << h.biBitCount));
}

uint32_t ColourKey(RGBTRIPLE c) {
  return kCacheValid | (uint32_t(c.rgbtRed) << 16) | (uint32_t(c.rgbtGreen) << 8) | c.rgbtBlue;
}

// The top three bits are repeated at the bottom so that the range is filled: 31 becomes 248 | 7 =
// 255, 16 becomes 132 and 0 stays 0. Shifting right by 3 gives the old value back.
uint8_t Expand5(uint32_t v) { return uint8_t((v << 3) | (v >> 2)); }

}  // namespace

TPixelConverter::TPixelConverter(const BITMAPINFO& from, const BITMAPINFO& to)
    : from_(from), to_(to), fromEntries_(UsableEntries(from.bmiHeader)) {
  const BITMAPINFOHEADER& a = from.bmiHeader;
  const BITMAPINFOHEADER& b = to.bmiHeader;
  same_ = Supported(a) && Supported(b) && a.biBitCount == b.biBitCount;
  // Equal depth is not enough for table pictures, because the same index could mean another
  // colour. The comparison takes in the reserved byte too, so tables that differ only there go
  // through the nearest-entry search.
  if (same_ && Indexed(a.biBitCount))
    same_ = fromEntries_ == UsableEntries(b) &&
            std::memcmp(from.bmiColors, to.bmiColors, fromEntries_ * sizeof(RGBQUAD)) == 0;
}

uint32_t TPixelConverter::NearestEntry(const BITMAPINFO& info, RGBTRIPLE colour) {
  const uint32_t entries = UsableEntries(info.bmiHeader);
  uint32_t best = 0;
  int64_t bestDistance = INT64_MAX;
  for (uint32_t i = 0; i < entries; ++i) {
    const RGBQUAD& e = info.bmiColors[i];
    const int64_t db = int64_t(e.rgbBlue) - colour.rgbtBlue;
    const int64_t dg = int64_t(e.rgbGreen) - colour.rgbtGreen;
    const int64_t dr = int64_t(e.rgbRed) - colour.rgbtRed;
    // For a grey of 128 against black and white, the distances are 3 * 128 * 128 = 49152 and 3 *
    // 127 * 127 = 48387, so white wins.
    const int64_t d = db * db + dg * dg + dr * dr;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

uint32_t TPixelConverter::Nearest(RGBTRIPLE colour) {
  const uint32_t key = ColourKey(colour);
  // The shift leaves the top 12 bits of the product, 0 to 4095, which must agree with the size of
  // the cache arrays.
  const uint32_t slot = ((key * 2654435761u) >> 20) & 4095u;
  // Each slot holds one colour, and a colour that falls on a taken slot replaces it. Comparing the
  // full key keeps such a collision from returning the other colour's entry. The index fits a byte
  // because a table has at most 256 usable entries.
  if (cacheKey_[slot] != key) {
    cacheKey_[slot] = key;
    cacheIndex_[slot] = uint8_t(NearestEntry(to_, colour));
  }
  return cacheIndex_[slot];
}

void TPixelConverter::CopyRun(const uint8_t* source, int32_t fromX, uint8_t* target, int32_t toX,
                              int32_t count) {
  if (count <= 0) return;
  const uint16_t bits = to_.bmiHeader.biBitCount;
  // Pixels of 8 bits and more start on whole bytes, so the run is one block. A fourth byte of
  // 32-bit pixels is carried over here, whereas Encode writes it as 0.
  if (same_ && bits >= 8) {
    const size_t bytes = bits / 8;
    std::memcpy(target + size_t(toX) * bytes, source + size_t(fromX) * bytes, size_t(count) * bytes);
    return;
  }
  // Smaller pixels share bytes, and the run may start at different places within a byte in source
  // and target, so a byte copy would not line up.
  if (same_) {
    for (int32_t i = 0; i < count; ++i)
      SetPackedPixel(target, toX + i, bits, GetPackedPixel(source, fromX + i, bits));
    return;
  }
  Decode(source, fromX, count);
  Encode(target, toX, count);
}

void TPixelConverter::Decode(const uint8_t* source, int32_t fromX, int32_t count) {
  // Everything starts black, which is what an unsupported format and an index beyond the table
  // keep.
  bgr_.assign(size_t(count), RGBTRIPLE{0, 0, 0});
  const BITMAPINFOHEADER& h = from_.bmiHeader;
  if (!Supported(h)) return;
  const uint16_t bits = h.biBitCount;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = fromX + i;
    RGBTRIPLE& out = bgr_[size_t(i)];
    if (bits == 24) {
      // RGBTRIPLE has the byte order of the stored pixel: blue, green, red.
      std::memcpy(&out, source + size_t(x) * 3, 3);
    } else if (bits == 32) {
      std::memcpy(&out, source + size_t(x) * 4, 3);
    } else if (bits == 16) {
      const uint32_t v = uint32_t(source[size_t(x) * 2]) | uint32_t(source[size_t(x) * 2 + 1]) << 8;
      // Blue is in the lowest five bits, then green, then red, and the top bit is ignored: 0x7C00
      // gives full red.
      out = {Expand5(v & 31), Expand5((v >> 5) & 31), Expand5((v >> 10) & 31)};
    } else {
      const uint32_t index = bits == 8 ? source[x] : GetPackedPixel(source, x, bits);
      if (index < fromEntries_) {
        const RGBQUAD& e = from_.bmiColors[index];
        out = {e.rgbBlue, e.rgbGreen, e.rgbRed};
      }
    }
  }
}

void TPixelConverter::Encode(uint8_t* target, int32_t toX, int32_t count) {
  const BITMAPINFOHEADER& h = to_.bmiHeader;
  if (!Supported(h)) return;
  const uint16_t bits = h.biBitCount;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = toX + i;
    const RGBTRIPLE c = bgr_[size_t(i)];
    if (bits == 24) {
      std::memcpy(target + size_t(x) * 3, &c, 3);
    } else if (bits == 32) {
      uint8_t* p = target + size_t(x) * 4;
      std::memcpy(p, &c, 3);
      p[3] = 0;
    } else if (bits == 16) {
      // The low three bits of each channel are cut off, not rounded: 200 becomes 25 and 7 becomes
      // 0.
      const uint32_t v =
          uint32_t(c.rgbtRed >> 3) << 10 | uint32_t(c.rgbtGreen >> 3) << 5 | uint32_t(c.rgbtBlue >> 3);
      target[size_t(x) * 2] = uint8_t(v);
      target[size_t(x) * 2 + 1] = uint8_t(v >> 8);
    } else if (bits == 8) {
      target[x] = uint8_t(Nearest(c));
    } else {
      SetPackedPixel(target, x, bits, Nearest(c));
    }
  }
}
