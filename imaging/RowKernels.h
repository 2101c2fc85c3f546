// Row kernels shared by the codecs: each converts one row between the
// layouts the formats store and the DIB's (blue, green, red bytes; palette
// indices packed from the high bits). The readers and writers step rows
// and call these; nothing here knows a file format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WinTypes.h"

namespace imaging {

// Round(c * a / 255 + 255 * (255 - a) / 255): a sample of unassociated
// alpha a put onto white.
inline uint8_t OnWhite(uint32_t c, uint32_t a) {
  const uint32_t t = c * a + 255 * (255 - a) + 128;
  return uint8_t((t + (t >> 8)) >> 8);
}
// The same for associated (premultiplied) alpha: c + (255 - a), at most 255.
inline uint8_t PremultipliedOnWhite(uint32_t c, uint32_t a) {
  const uint32_t t = c + 255 - (a > 255 ? 255 : a);
  return uint8_t(t > 255 ? 255 : t);
}
// A 16-bit sample reduced to 8 bits with rounding.
inline uint8_t Reduce16(uint32_t v) { return uint8_t((v * 255 + 32767) / 65535); }

// Red, green, blue bytes to blue, green, red (may work in place).
void RgbToBgr(const uint8_t* rgb, uint8_t* bgr, size_t width);
// Samples in the order given by the offsets, `step` bytes per pixel, with an
// alpha sample at `alpha` (or none when alpha < 0), to blue, green, red on
// white. `premultiplied` says whether the colour is already multiplied by alpha.
void ColourToBgr(const uint8_t* source, size_t step, int red, int green, int blue, int alpha,
                 bool premultiplied, uint8_t* bgr, size_t width);
// Gray with alpha (two bytes a pixel) to gray on white.
void GrayAlphaToGray(const uint8_t* source, size_t step, bool premultiplied, uint8_t* gray, size_t width);
// 16-bit samples (native byte order) to 8 bits.
void Reduce16To8(const uint16_t* source, uint8_t* target, size_t count);
// Cyan, magenta, yellow, black (`step` bytes a pixel) to blue, green, red;
// `inverted` for the Adobe convention, which stores 255 minus each ink.
void CmykToBgr(const uint8_t* cmyk, size_t step, uint8_t* bgr, size_t width, bool inverted);
// 2-bit indices (four a byte, high bits first) to one byte each.
void Unpack2To8(const uint8_t* source, uint8_t* target, size_t width);
// Palette indices of `bits` (1, 4 or 8) to blue, green, red through the table.
void IndicesToBgr(const uint8_t* indices, uint16_t bits, const RGBQUAD* table, uint8_t* bgr, size_t width);
// `planes` planes of one bit each (PCX and friends: plane 0 is bit 0 of the
// index) to 4-bit indices, two a byte.
void BitPlanesToNibbles(const uint8_t* const* planes, int planeCount, uint8_t* nibbles, size_t width);
// The reverse for writing: 4-bit indices to four bit planes.
void NibblesToBitPlanes(const uint8_t* nibbles, uint8_t* const* planes, size_t width);

}  // namespace imaging
