// Reads PCX pictures: 1 bit in 1 to 4 planes, 2 and 4 bits in one plane,
// 8 bits in one plane (with the 256-colour palette at the end, or gray in
// files older than version 5), and 8 bits in three planes (24-bit colour)
// or four (with alpha, put onto white). The run-length stream may run from
// one scan line into the next, never past the picture.
#include <cstring>
#include <vector>

#include "imaging/ByteReader.h"
#include "imaging/ImagingLimits.h"
#include "imaging/Pcx.h"
#include "imaging/PcxFormat.h"
#include "imaging/Resolution.h"
#include "imaging/RowKernels.h"

namespace imaging {

namespace {

enum class TPcxKind { Mono, Planar16, Packed2, Packed4, Indexed8, Rgb, Rgba };

int32_t Classify(const TPcxHeader& h, TPcxKind& kind) {
  if (h.BitsPerPixel == 1 && h.Planes == 1)
    kind = TPcxKind::Mono;
  else if (h.BitsPerPixel == 1 && h.Planes >= 2 && h.Planes <= 4)
    kind = TPcxKind::Planar16;
  else if (h.BitsPerPixel == 2 && h.Planes == 1)
    kind = TPcxKind::Packed2;
  else if (h.BitsPerPixel == 4 && h.Planes == 1)
    kind = TPcxKind::Packed4;
  else if (h.BitsPerPixel == 8 && h.Planes == 1)
    kind = TPcxKind::Indexed8;
  else if (h.BitsPerPixel == 8 && h.Planes == 3)
    kind = TPcxKind::Rgb;
  else if (h.BitsPerPixel == 8 && h.Planes == 4)
    kind = TPcxKind::Rgba;
  else
    return ipUnsupported;
  return ipOk;
}

uint16_t OutputBits(TPcxKind kind) {
  switch (kind) {
    case TPcxKind::Mono:
      return 1;
    case TPcxKind::Indexed8:
      return 8;
    case TPcxKind::Rgb:
    case TPcxKind::Rgba:
      return 24;
    default:
      return 4;
  }
}

// The run-length stream, decoded a scan line at a time; a run may carry
// over into the next line.
class TPcxDecoder {
 public:
  TPcxDecoder(TByteSource& source, bool encoded) : in_(source), encoded_(encoded) {}
  int32_t Line(uint8_t* line, size_t size) {
    size_t filled = 0;
    if (pending_) {
      const size_t n = pending_ < size ? pending_ : size;
      std::memset(line, value_, n);
      filled = n;
      pending_ -= uint32_t(n);
    }
    while (filled < size) {
      size_t available = 0;
      const uint8_t* in = in_.Buffered(available);
      if (!in) return ipEndOfFile;
      if (!encoded_) {
        const size_t n = available < size - filled ? available : size - filled;
        std::memcpy(line + filled, in, n);
        in_.Consume(n);
        filled += n;
        continue;
      }
      // Tokens that lie wholly in the buffer, decoded in place.
      const uint8_t* p = in;
      const uint8_t* const end = in + available;
      while (filled < size && end - p >= 2) {
        const uint8_t b = *p++;
        if (b < 0xC0) {
          line[filled++] = b;
          continue;
        }
        const uint8_t v = *p++;
        const size_t count = b & 0x3F;
        const size_t n = count < size - filled ? count : size - filled;
        for (size_t k = 0; k < n; ++k) line[filled + k] = v;
        filled += n;
        if (n < count) {
          pending_ = uint32_t(count - n);
          value_ = v;
        }
      }
      in_.Consume(size_t(p - in));
      if (filled == size || p == end) continue;
      // The buffer's last byte starts a token that may end in the next one.
      uint8_t b = 0;
      if (!in_.Next(b)) return ipEndOfFile;
      if (b < 0xC0) {
        line[filled++] = b;
        continue;
      }
      const size_t count = b & 0x3F;
      if (!in_.Next(value_)) return ipEndOfFile;
      const size_t n = count < size - filled ? count : size - filled;
      std::memset(line + filled, value_, n);
      filled += n;
      pending_ = uint32_t(count - n);
    }
    return ipOk;
  }
  // A run still open after the last line would write past the picture.
  bool RunPending() const { return pending_ != 0; }
  uint64_t Position() const { return in_.Position(); }

 private:
  TByteReader in_;
  bool encoded_;
  uint32_t pending_ = 0;
  uint8_t value_ = 0;
};

void ConvertLine(TPcxKind kind, const uint8_t* line, size_t bytesPerLine, uint32_t width, int planes,
                 uint8_t* row) {
  switch (kind) {
    case TPcxKind::Mono:
      std::memcpy(row, line, (width + 7) / 8);
      break;
    case TPcxKind::Packed4:
      std::memcpy(row, line, (width + 1) / 2);
      break;
    case TPcxKind::Indexed8:
      std::memcpy(row, line, width);
      break;
    case TPcxKind::Packed2:
      for (uint32_t x = 0; x < width; ++x) {
        const uint8_t v = uint8_t((line[x >> 2] >> (6 - 2 * (x & 3))) & 3);
        row[x >> 1] = (x & 1) ? uint8_t(row[x >> 1] | v) : uint8_t(v << 4);
      }
      break;
    case TPcxKind::Planar16: {
      const uint8_t* p[4] = {line, line + bytesPerLine, line + 2 * bytesPerLine, line + 3 * bytesPerLine};
      BitPlanesToNibbles(p, planes, row, width);
      break;
    }
    case TPcxKind::Rgb: {
      const uint8_t *r = line, *g = line + bytesPerLine, *b = line + 2 * bytesPerLine;
      for (uint32_t x = 0; x < width; ++x, row += 3) row[0] = b[x], row[1] = g[x], row[2] = r[x];
      break;
    }
    case TPcxKind::Rgba: {
      const uint8_t *r = line, *g = line + bytesPerLine, *b = line + 2 * bytesPerLine,
                    *a = line + 3 * bytesPerLine;
      for (uint32_t x = 0; x < width; ++x, row += 3)
        row[0] = OnWhite(b[x], a[x]), row[1] = OnWhite(g[x], a[x]), row[2] = OnWhite(r[x], a[x]);
      break;
    }
  }
}

// The 256-colour palette behind the pixels of an 8-bit picture.
int32_t ReadTrailingPalette(TByteSource& source, const TPcxHeader& header, uint64_t dataEnd,
                            TDibBuilder& picture) {
  const uint64_t size = source.Size();
  if (size >= dataEnd + 1 + kPcxPaletteBytes) {
    uint8_t palette[1 + kPcxPaletteBytes];
    if (!source.Seek(size - sizeof palette) || !source.ReadExact(palette, sizeof palette)) return ipEndOfFile;
    if (palette[0] == kPcxPaletteMarker) {
      for (uint32_t i = 0; i < 256; ++i)
        picture.SetTableEntry(i, palette[1 + 3 * i], palette[2 + 3 * i], palette[3 + 3 * i]);
      return ipOk;
    }
  }
  if (header.Version < 5) {
    picture.SetGrayTable(256);
    return ipOk;
  }
  // A marker right behind the pixels means the palette was cut off.
  uint8_t marker = 0;
  if (source.Seek(dataEnd) && source.Read(&marker, 1) == 1 && marker == kPcxPaletteMarker) return ipEndOfFile;
  return ipBadFormat;
}

}  // namespace

bool SniffPcx(const uint8_t* head, size_t size) {
  if (size < 1 || head[0] != kPcxManufacturer) return false;
  if (size >= 2 && head[1] != 0 && head[1] != 2 && head[1] != 3 && head[1] != 4 && head[1] != 5) return false;
  if (size >= 3 && head[2] > 1) return false;
  if (size >= 4 && head[3] != 1 && head[3] != 2 && head[3] != 4 && head[3] != 8) return false;
  return true;
}

int32_t ReadPcx(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture) {
  TPcxHeader header;
  if (!source.ReadExact(&header, sizeof header)) return ipEndOfFile;
  if (!SniffPcx(reinterpret_cast<const uint8_t*>(&header), 4)) return ipUnknownFormat;
  TPcxKind kind;
  if (const int32_t code = Classify(header, kind); code != ipOk) return code;
  if (header.XMax < header.XMin || header.YMax < header.YMin) return ipBadFormat;
  const uint32_t width = uint32_t(header.XMax - header.XMin) + 1;
  const uint32_t height = uint32_t(header.YMax - header.YMin) + 1;
  const size_t bytesPerLine = header.BytesPerLine;
  if (bytesPerLine < (uint64_t(width) * header.BitsPerPixel + 7) / 8) return ipBadFormat;
  if (const int32_t code = PictureSizeCode(width, height); code != ipOk) return code;
  const uint64_t lineBytes = uint64_t(header.Planes) * bytesPerLine;
  const uint64_t total = lineBytes * height;
  // Two bytes give at most 63: a file too short for the picture is refused
  // before anything is allocated for it.
  const uint64_t data = source.Size() - sizeof header;
  if (header.Encoding ? data * 63 < total * 2 : data < total) return ipEndOfFile;

  if (const int32_t code = picture.Create(width, height, OutputBits(kind)); code != ipOk) return code;
  picture.SetResolution(PelsPerMetreFromDpi(header.HDpi), PelsPerMetreFromDpi(header.VDpi));
  const uint8_t* map = header.Colormap;
  if (kind == TPcxKind::Mono && std::memcmp(map, map + 3, 3) == 0) {
    // Many writers leave the header palette of a two-colour picture empty.
    picture.SetTableEntry(0, 0, 0, 0);
    picture.SetTableEntry(1, 255, 255, 255);
  } else if (kind != TPcxKind::Indexed8) {
    for (uint32_t i = 0; i < 16; ++i)
      picture.SetTableEntry(i, header.Colormap[3 * i], header.Colormap[3 * i + 1],
                            header.Colormap[3 * i + 2]);
  }

  std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
  TPcxDecoder decoder(source, header.Encoding == 1);
  for (uint32_t y = 0; y < height; ++y) {
    if (const int32_t code = decoder.Line(line.data(), line.size()); code != ipOk) return code;
    ConvertLine(kind, line.data(), bytesPerLine, width, header.Planes, picture.Row(y));
    if (!progress.Step(y + 1, height)) return ipCancelled;
  }
  if (decoder.RunPending()) return ipBadFormat;
  if (kind == TPcxKind::Indexed8) return ReadTrailingPalette(source, header, decoder.Position(), picture);
  return ipOk;
}

}  // namespace imaging
