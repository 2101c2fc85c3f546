// The 128-byte PCX header, as both the reader and the writer see it.
#pragma once

#include <cstdint>

namespace imaging {

#pragma pack(push, 1)
struct TPcxHeader {
  uint8_t Manufacturer;  // 10
  uint8_t Version;       // 5 for files with a 256-colour palette at the end
  uint8_t Encoding;      // 1: run-length encoded
  uint8_t BitsPerPixel;  // per plane
  uint16_t XMin, YMin, XMax, YMax;
  uint16_t HDpi, VDpi;
  uint8_t Colormap[48];  // 16 entries of red, green, blue
  uint8_t Reserved;
  uint8_t Planes;
  uint16_t BytesPerLine;  // per plane
  uint16_t PaletteInfo;   // 1 colour, 2 gray
  uint16_t HScreenSize, VScreenSize;
  uint8_t Filler[54];
};
#pragma pack(pop)
static_assert(sizeof(TPcxHeader) == 128);

constexpr uint8_t kPcxManufacturer = 10;
constexpr uint8_t kPcxPaletteMarker = 12;  // before the 768-byte palette at the end
constexpr uint32_t kPcxPaletteBytes = 768;

}  // namespace imaging
