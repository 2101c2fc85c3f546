#include "imaging/RowKernels.h"

#include <bit>
#include <cstring>

namespace imaging {

namespace {

uint64_t LoadWord(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

void StoreWord(uint8_t* p, uint64_t word) { std::memcpy(p, &word, sizeof word); }

// Masks of one little-endian word whose first byte is byte `phase` (mod 3)
// of a pixel: its green bytes, its first bytes of a pixel (which take the
// byte two further on) and its last bytes (which take the byte two back).
struct TSwapMasks {
  uint64_t Keep = 0, FromAhead = 0, FromBehind = 0;
  constexpr explicit TSwapMasks(int phase) {
    for (int j = 0; j < 8; ++j) {
      const uint64_t byte = uint64_t(0xFF) << (8 * j);
      const int place = (phase + j) % 3;
      (place == 1 ? Keep : place == 0 ? FromAhead : FromBehind) |= byte;
    }
  }
};

// One word of the result from the source word, the one after it and the one
// before it: bytes two further on and two back, as whole words.
inline uint64_t SwapWord(uint64_t word, uint64_t after, uint64_t before, const TSwapMasks& masks) {
  return (word & masks.Keep) | ((word >> 16 | after << 48) & masks.FromAhead) |
         ((word << 16 | before >> 48) & masks.FromBehind);
}

// Eight pixels: three words, in which every pixel lies whole, so that the
// bytes every byte takes lie within them. All three are read before the
// result is stored: it may be the same memory.
inline void SwapEightPixels(const uint8_t* p, uint8_t* q) {
  static constexpr TSwapMasks kFirst(0), kSecond(2), kThird(1);
  const uint64_t a = LoadWord(p), b = LoadWord(p + 8), c = LoadWord(p + 16);
  StoreWord(q, SwapWord(a, b, 0, kFirst));
  StoreWord(q + 8, SwapWord(b, c, a, kSecond));
  StoreWord(q + 16, SwapWord(c, 0, b, kThird));
}

}  // namespace

void RgbToBgr(const uint8_t* rgb, uint8_t* bgr, size_t width) {
  size_t x = 0;
  if constexpr (std::endian::native == std::endian::little)
    for (; x + 8 <= width; x += 8) SwapEightPixels(rgb + 3 * x, bgr + 3 * x);
  for (; x < width; ++x) {
    const uint8_t r = rgb[3 * x], g = rgb[3 * x + 1], b = rgb[3 * x + 2];
    bgr[3 * x] = b;
    bgr[3 * x + 1] = g;
    bgr[3 * x + 2] = r;
  }
}

void ColourToBgr(const uint8_t* source, size_t step, int red, int green, int blue, int alpha,
                 bool premultiplied, uint8_t* bgr, size_t width) {
  if (alpha < 0 && step == 3 && red == 0 && green == 1 && blue == 2) {
    RgbToBgr(source, bgr, width);
  } else if (alpha < 0) {
    for (size_t x = 0; x < width; ++x, source += step, bgr += 3) {
      bgr[0] = source[blue];
      bgr[1] = source[green];
      bgr[2] = source[red];
    }
  } else if (premultiplied) {
    for (size_t x = 0; x < width; ++x, source += step, bgr += 3) {
      const uint8_t a = source[alpha];
      bgr[0] = PremultipliedOnWhite(source[blue], a);
      bgr[1] = PremultipliedOnWhite(source[green], a);
      bgr[2] = PremultipliedOnWhite(source[red], a);
    }
  } else {
    for (size_t x = 0; x < width; ++x, source += step, bgr += 3) {
      const uint8_t a = source[alpha];
      bgr[0] = OnWhite(source[blue], a);
      bgr[1] = OnWhite(source[green], a);
      bgr[2] = OnWhite(source[red], a);
    }
  }
}

void GrayAlphaToGray(const uint8_t* source, size_t step, bool premultiplied, uint8_t* gray, size_t width) {
  for (size_t x = 0; x < width; ++x, source += step)
    gray[x] = premultiplied ? PremultipliedOnWhite(source[0], source[1]) : OnWhite(source[0], source[1]);
}

void Reduce16To8(const uint16_t* source, uint8_t* target, size_t count) {
  for (size_t i = 0; i < count; ++i) target[i] = Reduce16(source[i]);
}

void CmykToBgr(const uint8_t* cmyk, size_t step, uint8_t* bgr, size_t width, bool inverted) {
  for (size_t x = 0; x < width; ++x, cmyk += step, bgr += 3) {
    uint32_t c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    // What remains of white under each ink, times what remains under black.
    bgr[0] = uint8_t((y * k + 127) / 255);
    bgr[1] = uint8_t((m * k + 127) / 255);
    bgr[2] = uint8_t((c * k + 127) / 255);
  }
}

void Unpack2To8(const uint8_t* source, uint8_t* target, size_t width) {
  for (size_t x = 0; x < width; ++x) target[x] = uint8_t((source[x >> 2] >> (6 - 2 * (x & 3))) & 3);
}

void IndicesToBgr(const uint8_t* indices, uint16_t bits, const RGBQUAD* table, uint8_t* bgr, size_t width) {
  for (size_t x = 0; x < width; ++x, bgr += 3) {
    uint32_t index;
    if (bits == 8)
      index = indices[x];
    else if (bits == 4)
      index = (indices[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    else
      index = (indices[x >> 3] >> (7 - (x & 7))) & 1;
    const RGBQUAD& q = table[index];
    bgr[0] = q.rgbBlue;
    bgr[1] = q.rgbGreen;
    bgr[2] = q.rgbRed;
  }
}

void BitPlanesToNibbles(const uint8_t* const* planes, int planeCount, uint8_t* nibbles, size_t width) {
  for (size_t x = 0; x < width; ++x) {
    const int shift = 7 - int(x & 7);
    uint8_t index = 0;
    for (int p = 0; p < planeCount; ++p) index |= uint8_t(((planes[p][x >> 3] >> shift) & 1) << p);
    if (x & 1)
      nibbles[x >> 1] |= index;
    else
      nibbles[x >> 1] = uint8_t(index << 4);
  }
}

void NibblesToBitPlanes(const uint8_t* nibbles, uint8_t* const* planes, size_t width) {
  const size_t bytes = (width + 7) / 8;
  for (int p = 0; p < 4; ++p)
    for (size_t i = 0; i < bytes; ++i) planes[p][i] = 0;
  for (size_t x = 0; x < width; ++x) {
    const uint8_t index = (nibbles[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    const uint8_t bit = uint8_t(0x80 >> (x & 7));
    for (int p = 0; p < 4; ++p)
      if (index & (1 << p)) planes[p][x >> 3] |= bit;
  }
}

}  // namespace imaging
