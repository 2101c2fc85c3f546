// The few Windows data types whose byte layout Tintora keeps: pictures are
// packed device-independent bitmaps, colours are RGB triples or COLORREFs.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "stored formats are little-endian and read by direct copy");

#pragma pack(push, 1)

struct BITMAPFILEHEADER {
  uint16_t bfType;
  uint32_t bfSize;
  uint16_t bfReserved1;
  uint16_t bfReserved2;
  uint32_t bfOffBits;
};
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  uint8_t rgbBlue;
  uint8_t rgbGreen;
  uint8_t rgbRed;
  uint8_t rgbReserved;
};
static_assert(sizeof(RGBQUAD) == 4);

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// One 24-bit pixel as it is stored: blue, green, red.
struct RGBTRIPLE {
  uint8_t rgbtBlue;
  uint8_t rgbtGreen;
  uint8_t rgbtRed;
  friend bool operator==(const RGBTRIPLE&, const RGBTRIPLE&) = default;
};
static_assert(sizeof(RGBTRIPLE) == 3);

#pragma pack(pop)

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;

// A colour as collections, marks and window messages carry it: red in the low byte.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
  return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}
constexpr uint8_t GetRValue(COLORREF c) { return uint8_t(c); }
constexpr uint8_t GetGValue(COLORREF c) { return uint8_t(c >> 8); }
constexpr uint8_t GetBValue(COLORREF c) { return uint8_t(c >> 16); }

constexpr RGBTRIPLE MakeTriple(uint8_t blue, uint8_t green, uint8_t red) { return {blue, green, red}; }
constexpr COLORREF ColorRefFromTriple(RGBTRIPLE t) { return RGB(t.rgbtRed, t.rgbtGreen, t.rgbtBlue); }

// Rectangles are half-open in picture pixels: Left <= x < Right, Top <= y < Bottom.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  TRect Normalized() const {
    TRect r = *this;
    if (r.Right < r.Left) swap(r.Left, r.Right);
    if (r.Bottom < r.Top) swap(r.Top, r.Bottom);
    return r;
  }
  friend bool operator==(const TRect&, const TRect&) = default;

 private:
  template <class T>
  static void swap(T& a, T& b) {
    T t = a;
    a = b;
    b = t;
  }
};

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};
