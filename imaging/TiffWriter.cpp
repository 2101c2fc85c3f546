// Writes a TIFF through libtiff, uncompressed or PackBits, in whole strips
// of at most half a megabyte: 24-bit pictures as 8-bit RGB, an 8-bit picture
// with the gray ramp as gray, other palette pictures with a colour map.
// The resolution goes out in dots per inch.
#include <cstring>
#include <vector>

#include "imaging/Resolution.h"
#include "imaging/RowKernels.h"
#include "imaging/Tiff.h"
#include "imaging/TiffGlue.h"

namespace imaging {

namespace {

constexpr uint64_t kStripBytes = 512 * 1024;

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

  std::vector<uint8_t> strip(rowBytes * (rowsPerStrip < height ? rowsPerStrip : height));
  uint32_t index = 0;
  for (uint32_t y = 0; y < height; y += rowsPerStrip, ++index) {
    const uint32_t n = height - y < rowsPerStrip ? height - y : rowsPerStrip;
    for (uint32_t r = 0; r < n; ++r) {
      uint8_t* out = strip.data() + size_t(r) * rowBytes;
      if (bits == 24)
        RgbToBgr(picture.Row(y + r), out, width);  // the same swap turns BGR into RGB
      else
        std::memcpy(out, picture.Row(y + r), rowBytes);
    }
    if (TIFFWriteEncodedStrip(tiff.get(), index, strip.data(), tmsize_t(rowBytes * n)) < 0)
      return sink.Code() != ipOk ? sink.Code() : state.noMemory ? ipNoMemory : ipWriteError;
    if (!progress.Step(y + n, height)) return ipCancelled;
  }
  if (!TIFFFlush(tiff.get())) return sink.Code() != ipOk ? sink.Code() : ipWriteError;
  return sink.Code();
}

}  // namespace imaging
