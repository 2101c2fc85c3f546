// Writes a TIFF through libtiff, uncompressed or PackBits, in whole strips
// of at most half a megabyte: 24-bit pictures as 8-bit RGB, an 8-bit picture
// with the gray ramp as gray, other palette pictures with a colour map.
// The resolution goes out in dots per inch. The strips are made (and packed)
// on the worker threads and handed to libtiff as raw strips, in order.
#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/BandPipeline.h"
#include "imaging/Resolution.h"
#include "imaging/RowKernels.h"
#include "imaging/Tiff.h"
#include "imaging/TiffGlue.h"

namespace imaging {

namespace {

constexpr uint64_t kStripBytes = 512 * 1024;

// PackBits of one row (runs never cross rows): repeats of 2 to 128 bytes
// as a count and the byte, everything else as literals of up to 128 bytes,
// which end before a repeat of 3.
void PackBitsRow(const uint8_t* in, size_t n, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < 128 && in[i + run] == in[i]) ++run;
    if (run >= 2) {
      out.push_back(uint8_t(257 - run));
      out.push_back(in[i]);
      i += run;
      continue;
    }
    const size_t start = i;
    while (i < n && i - start < 128 && !(i + 2 < n && in[i] == in[i + 1] && in[i] == in[i + 2])) ++i;
    out.push_back(uint8_t(i - start - 1));
    out.insert(out.end(), in + start, in + i);
  }
}

bool SetTags(TIFF* tiff, const TDibView& picture, const TWriteOptions& options, uint32_t rowsPerStrip) {
  const uint16_t bits = picture.Bits();
  const bool colour = bits == 24;
  const bool gray = picture.IsGrayRamp();
  bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, picture.Width()) &&
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, picture.Height()) &&
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, colour ? 8 : bits) &&
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, colour ? 3 : 1) &&
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                         colour ? PHOTOMETRIC_RGB
                         : gray ? PHOTOMETRIC_MINISBLACK
                                : PHOTOMETRIC_PALETTE) &&
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
            TIFFSetField(tiff, TIFFTAG_COMPRESSION,
                         options.TiffPackBits ? COMPRESSION_PACKBITS : COMPRESSION_NONE) &&
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
  const uint16_t xDpi = DpiFromPelsPerMetre(picture.XPelsPerMetre());
  const uint16_t yDpi = DpiFromPelsPerMetre(picture.YPelsPerMetre());
  if (ok && xDpi > 0 && yDpi > 0)
    ok = TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(xDpi)) &&
         TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(yDpi)) &&
         TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  if (ok && !colour && !gray) {
    const uint32_t entries = 1u << bits;
    std::vector<uint16_t> map(3 * size_t(entries));
    for (uint32_t i = 0; i < entries; ++i) {
      const RGBQUAD q = picture.Entry(i);
      map[i] = uint16_t(q.rgbRed * 257), map[entries + i] = uint16_t(q.rgbGreen * 257);
      map[2 * entries + i] = uint16_t(q.rgbBlue * 257);
    }
    ok = TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + entries, map.data() + 2 * entries);
  }
  return ok;
}

}  // namespace

int32_t WriteTiff(const TDibView& picture, const TWriteOptions& options, TByteSink& sink,
                  TProgressReporter& progress) {
  const uint16_t bits = picture.Bits();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return ipUnsupported;
  const uint32_t width = picture.Width(), height = picture.Height();
  const size_t rowBytes = (size_t(width) * bits + 7) / 8;
  // Strips of at most half a megabyte, and a hundred of them at least.
  uint32_t rowsPerStrip = ProgressBandRows(height, rowBytes);
  if (rowsPerStrip > kStripBytes / rowBytes) rowsPerStrip = uint32_t(kStripBytes / rowBytes);
  if (rowsPerStrip == 0) rowsPerStrip = 1;
  TTiffState state;
  TTiff tiff = OpenTiffForWriting(sink, state);
  if (!tiff) return sink.Code() != ipOk ? sink.Code() : state.noMemory ? ipNoMemory : ipWriteError;
  if (!SetTags(tiff.get(), picture, options, rowsPerStrip))
    return state.noMemory ? ipNoMemory : ipBadParameters;

  const size_t count = (height + rowsPerStrip - 1) / rowsPerStrip;
  TBandPipeline<std::vector<uint8_t>> strips(count, [&](size_t k, std::vector<uint8_t>& strip) {
    const uint32_t y = uint32_t(k) * rowsPerStrip;
    const uint32_t n = height - y < rowsPerStrip ? height - y : rowsPerStrip;
    std::vector<uint8_t> row(options.TiffPackBits ? rowBytes : 0);
    if (options.TiffPackBits)
      strip.reserve(rowBytes * n + rowBytes * n / 128 + n);
    else
      strip.resize(rowBytes * n);
    for (uint32_t r = 0; r < n; ++r) {
      uint8_t* out = options.TiffPackBits ? row.data() : strip.data() + size_t(r) * rowBytes;
      if (bits == 24)
        RgbToBgr(picture.Row(y + r), out, width);  // the same swap turns BGR into RGB
      else
        std::memcpy(out, picture.Row(y + r), rowBytes);
      if (options.TiffPackBits) PackBitsRow(out, rowBytes, strip);
    }
    return int32_t(ipOk);
  });
  const int32_t code = strips.Run([&](size_t k, std::vector<uint8_t>& strip) -> int32_t {
    if (TIFFWriteRawStrip(tiff.get(), uint32_t(k), strip.data(), tmsize_t(strip.size())) < 0)
      return sink.Code() != ipOk ? sink.Code() : state.noMemory ? ipNoMemory : ipWriteError;
    const uint64_t rows = std::min<uint64_t>(height, uint64_t(k + 1) * rowsPerStrip);
    return progress.Step(rows, height) ? ipOk : ipCancelled;
  });
  if (code != ipOk) return code;
  if (!TIFFFlush(tiff.get())) return sink.Code() != ipOk ? sink.Code() : ipWriteError;
  return sink.Code();
}

}  // namespace imaging
