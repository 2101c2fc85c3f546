// Writes PCX version 5 with run-length encoding: 24-bit pictures as three
// 8-bit planes, 8-bit ones as one plane with the 256-colour palette at the
// end, 4-bit ones as four bit planes and 1-bit ones as one, both with the
// 16-colour header palette. Each plane of each line is encoded on its own.
#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/Pcx.h"
#include "imaging/PcxFormat.h"
#include "imaging/Resolution.h"
#include "imaging/RowKernels.h"

namespace imaging {

namespace {

// Run-length encodes one plane line; returns the end of the output.
uint8_t* EncodeRuns(const uint8_t* __restrict in, size_t size, uint8_t* __restrict out) {
  size_t i = 0;
  while (i < size) {
    const uint8_t v = in[i];
    // A byte unlike the next and below 0xC0 stands for itself: most of a photograph.
    if (v < 0xC0 && (i + 1 == size || in[i + 1] != v)) {
      *out++ = v;
      ++i;
      continue;
    }
    size_t n = 1;
    while (i + n < size && n < 63 && in[i + n] == v) ++n;
    if (n > 1 || v >= 0xC0) *out++ = uint8_t(0xC0 | n);
    *out++ = v;
    i += n;
  }
  return out;
}

}  // namespace

int32_t WritePcx(const TDibView& picture, const TWriteOptions&, TByteSink& sink,
                 TProgressReporter& progress) {
  const uint16_t bits = picture.Bits();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return ipUnsupported;
  const uint32_t width = picture.Width(), height = picture.Height();
  TPcxHeader header{};
  header.Manufacturer = kPcxManufacturer;
  header.Version = 5;
  header.Encoding = 1;
  header.BitsPerPixel = bits == 24 || bits == 8 ? 8 : 1;
  header.Planes = bits == 24 ? 3 : bits == 4 ? 4 : 1;
  header.XMax = uint16_t(width - 1);
  header.YMax = uint16_t(height - 1);
  header.HDpi = DpiFromPelsPerMetre(picture.XPelsPerMetre());
  header.VDpi = DpiFromPelsPerMetre(picture.YPelsPerMetre());
  const size_t planeBytes = header.BitsPerPixel == 8 ? width : (width + 7) / 8;
  const size_t bytesPerLine = (planeBytes + 1) & ~size_t(1);  // even, as the format asks
  header.BytesPerLine = uint16_t(bytesPerLine);
  header.PaletteInfo = picture.IsGrayRamp() ? 2 : 1;
  if (bits == 1 || bits == 4)
    for (uint32_t i = 0; i < 16; ++i) {
      const RGBQUAD q = picture.Entry(i);
      header.Colormap[3 * i] = q.rgbRed, header.Colormap[3 * i + 1] = q.rgbGreen,
                          header.Colormap[3 * i + 2] = q.rgbBlue;
    }
  // A two-colour picture whose colours are the same would read back black
  // and white (an empty header palette): it is one colour, all index 0,
  // with a second entry that differs.
  const bool oneColour = bits == 1 && std::memcmp(header.Colormap, header.Colormap + 3, 3) == 0;
  if (oneColour) header.Colormap[3] = uint8_t(header.Colormap[0] ^ 0xFF);
  if (!sink.Write(&header, sizeof header)) return sink.Code();

  const size_t planes = header.Planes;
  std::vector<uint8_t> line(planes * bytesPerLine, 0);
  // Worst case: every byte of a line doubles.
  const size_t encodedLine = 2 * planes * bytesPerLine;
  const size_t bandLines = std::min<size_t>(height, 1 + (1 << 20) / encodedLine);
  std::vector<uint8_t> out(bandLines * encodedLine);
  uint8_t* end = out.data();
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = picture.Row(y);
    if (bits == 24) {
      uint8_t *r = line.data(), *g = r + bytesPerLine, *b = g + bytesPerLine;
      for (uint32_t x = 0; x < width; ++x, row += 3) b[x] = row[0], g[x] = row[1], r[x] = row[2];
    } else if (bits == 4) {
      uint8_t* p[4] = {line.data(), line.data() + bytesPerLine, line.data() + 2 * bytesPerLine,
                       line.data() + 3 * bytesPerLine};
      NibblesToBitPlanes(row, p, width);
    } else if (oneColour) {
      std::memset(line.data(), 0, planeBytes);
    } else {
      std::memcpy(line.data(), row, planeBytes);
    }
    for (size_t p = 0; p < planes; ++p) end = EncodeRuns(line.data() + p * bytesPerLine, bytesPerLine, end);
    if (size_t(end - out.data()) + encodedLine > out.size() || y + 1 == height) {
      if (!sink.Write(out.data(), size_t(end - out.data()))) return sink.Code();
      end = out.data();
    }
    if (!progress.Step(y + 1, height)) return ipCancelled;
  }
  if (bits == 8) {
    uint8_t palette[1 + kPcxPaletteBytes];
    palette[0] = kPcxPaletteMarker;
    for (uint32_t i = 0; i < 256; ++i) {
      const RGBQUAD q = picture.Entry(i);
      palette[1 + 3 * i] = q.rgbRed, palette[2 + 3 * i] = q.rgbGreen, palette[3 + 3 * i] = q.rgbBlue;
    }
    if (!sink.Write(palette, sizeof palette)) return sink.Code();
  }
  return ipOk;
}

}  // namespace imaging
