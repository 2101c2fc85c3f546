// Reads the first page of a TIFF through libtiff: strips or tiles, pixels
// interleaved or in separate planes, any compression libtiff decodes. Gray
// and palette pictures of 1, 2, 4, 8 (and gray of 16) bits keep a table;
// RGB and CMYK of 8 or 16 bits become 24 bits, alpha put onto white. Every
// other layout libtiff can turn into RGBA (YCbCr, Lab, odd depths) goes
// through its RGBA interface; the rest is refused as not supported.
#include <cstring>
#include <vector>

#include "imaging/ImagingLimits.h"
#include "imaging/Resolution.h"
#include "imaging/RowKernels.h"
#include "imaging/Tiff.h"
#include "imaging/TiffGlue.h"
#include "imaging/TiffPlainStrips.h"

namespace imaging {

namespace {

enum class TTiffKind { Gray, Palette, Rgb, Cmyk, Rgba };

struct TTiffLayout {
  uint32_t width = 0, height = 0;
  uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISBLACK, planar = PLANARCONFIG_CONTIG;
  TTiffKind kind = TTiffKind::Gray;
  int alpha = -1;  // sample index of the alpha, or -1
  bool premultiplied = false;
  bool tiled = false;
  uint32_t bandRows = 0;  // rows per strip, or tile length
  uint32_t tileWidth = 0;
  uint64_t rowBytes = 0;       // one row of interleaved samples
  uint64_t planeRowBytes = 0;  // one row of one plane
};

int32_t Fail(const TTiffState& state) { return state.ErrorCode(); }

// Beyond this a band of strip rows is read a row at a time instead.
constexpr uint64_t kMostBandBytes = uint64_t(4) << 20;

bool Reasonable(uint64_t bytes) { return bytes > 0 && bytes <= Limits().MaxLibraryAlloc; }

int32_t ReadLayout(TIFF* tiff, TTiffState& state, TTiffLayout& layout) {
  uint32_t width = 0, height = 0;
  if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height))
    return ipBadFormat;
  if (width == 0 || height == 0) return ipBadFormat;
  if (const int32_t code = PictureSizeCode(width, height); code != ipOk) return code;
  layout.width = width;
  layout.height = height;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &layout.planar);
  if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout.photometric))
    layout.photometric = layout.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
  uint16_t compression = COMPRESSION_NONE, sampleFormat = SAMPLEFORMAT_UINT;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
  if (!TIFFIsCODECConfigured(compression)) return ipUnsupported;
  if (sampleFormat != SAMPLEFORMAT_UINT && sampleFormat != SAMPLEFORMAT_VOID) return ipUnsupported;
  if (layout.samples == 0) return ipBadFormat;

  // JPEG-compressed YCbCr is decoded to RGB by libtiff's JPEG codec itself.
  if (compression == COMPRESSION_JPEG && layout.photometric == PHOTOMETRIC_YCBCR) {
    if (!TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB)) return Fail(state);
    layout.photometric = PHOTOMETRIC_RGB;
  }
  const uint16_t bits = layout.bits;
  int colourSamples = 0;
  switch (layout.photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
      colourSamples = 1;
      layout.kind = TTiffKind::Gray;
      if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) layout.kind = TTiffKind::Rgba;
      break;
    case PHOTOMETRIC_PALETTE:
      colourSamples = 1;
      layout.kind = TTiffKind::Palette;
      if (bits != 1 && bits != 2 && bits != 4 && bits != 8) layout.kind = TTiffKind::Rgba;
      break;
    case PHOTOMETRIC_RGB:
      colourSamples = 3;
      layout.kind = bits == 8 || bits == 16 ? TTiffKind::Rgb : TTiffKind::Rgba;
      break;
    case PHOTOMETRIC_SEPARATED: {
      uint16_t inks = INKSET_CMYK;
      TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &inks);
      colourSamples = 4;
      layout.kind = (bits == 8 || bits == 16) && inks == INKSET_CMYK ? TTiffKind::Cmyk : TTiffKind::Rgba;
      break;
    }
    default:
      layout.kind = TTiffKind::Rgba;
      break;
  }
  if (layout.kind != TTiffKind::Rgba) {
    if (layout.samples < colourSamples) return ipUnsupported;
    uint16_t extraCount = 0;
    uint16_t* extraTypes = nullptr;
    TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
    if (layout.samples > colourSamples && extraCount > 0 && extraTypes &&
        (extraTypes[0] == EXTRASAMPLE_ASSOCALPHA || extraTypes[0] == EXTRASAMPLE_UNASSALPHA)) {
      layout.alpha = colourSamples;
      layout.premultiplied = extraTypes[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    // Below 8 bits only one sample a pixel is read here; a palette has no alpha.
    if (bits < 8 && layout.samples != 1) layout.kind = TTiffKind::Rgba;
    if (layout.kind == TTiffKind::Palette && layout.samples != 1) return ipUnsupported;
  }
  if (layout.kind == TTiffKind::Rgba) {
    char message[1024];
    if (!TIFFRGBAImageOK(tiff, message)) return ipUnsupported;
  }

  layout.tiled = TIFFIsTiled(tiff) != 0;
  if (layout.tiled) {
    uint32_t tileWidth = 0, tileLength = 0;
    if (!TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth) ||
        !TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength) || tileWidth == 0 || tileLength == 0)
      return ipBadFormat;
    // Tiles must start on whole bytes for the rows to be pieced together.
    if ((uint64_t(tileWidth) * bits * (layout.planar == PLANARCONFIG_CONTIG ? layout.samples : 1)) % 8)
      return ipUnsupported;
    layout.tileWidth = tileWidth;
    layout.bandRows = tileLength;
  } else {
    uint32_t rowsPerStrip = height;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    if (rowsPerStrip == 0) return ipBadFormat;
    layout.bandRows = rowsPerStrip < height ? rowsPerStrip : height;
  }
  const uint64_t planeSamples = layout.planar == PLANARCONFIG_CONTIG ? layout.samples : 1;
  layout.planeRowBytes = (uint64_t(width) * planeSamples * bits + 7) / 8;
  layout.rowBytes = (uint64_t(width) * layout.samples * bits + 7) / 8;
  return ipOk;
}

// libtiff fills an offset table that is shorter than the picture needs
// with zeros, and reading there would give the file's own header as
// pixels. No strip or tile with data can start inside the header.
int32_t CheckPieceOffsets(TIFF* tiff, const TTiffLayout& layout) {
  const uint32_t pieces = layout.tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
  const uint64_t header = TIFFIsBigTIFF(tiff) ? 16 : 8;
  for (uint32_t i = 0; i < pieces; ++i)
    if (TIFFGetStrileOffset(tiff, i) < header && TIFFGetStrileByteCount(tiff, i) > 0) return ipBadFormat;
  return ipOk;
}

// Reads rows [y, y + n) of one plane (sample `plane` when the planes are
// separate) into `out`, `layout.planeRowBytes` a row.
class TPlaneReader {
 public:
  // `byRow`: strips are read one row at a time (n is then 1).
  TPlaneReader(TIFF* tiff, TTiffState& state, const TTiffLayout& layout, bool byRow)
      : tiff_(tiff), state_(state), layout_(layout), byRow_(byRow) {}

  int32_t Prepare() {
    if (!layout_.tiled) return ipOk;
    const tmsize_t size = TIFFTileSize(tiff_);
    if (size <= 0 || !Reasonable(uint64_t(size))) return size <= 0 ? Fail(state_) : ipNoMemory;
    tile_.resize(size_t(size));
    tileRowBytes_ = uint64_t(TIFFTileRowSize(tiff_));
    return tileRowBytes_ == 0 ? Fail(state_) : ipOk;
  }

  int32_t Read(uint32_t y, uint32_t n, uint16_t plane, uint8_t* out) {
    const uint64_t bytes = layout_.planeRowBytes * n;
    if (byRow_) return TIFFReadScanline(tiff_, out, y, plane) < 0 ? Fail(state_) : ipOk;
    if (!layout_.tiled) {
      const uint32_t strip = TIFFComputeStrip(tiff_, y, plane);
      const tmsize_t got = TIFFReadEncodedStrip(tiff_, strip, out, tmsize_t(bytes));
      if (got < 0) return Fail(state_);
      if (uint64_t(got) < bytes) return ipEndOfFile;
      return ipOk;
    }
    const uint64_t pixelBits =
        uint64_t(layout_.bits) * (layout_.planar == PLANARCONFIG_CONTIG ? layout_.samples : 1);
    for (uint32_t x = 0; x < layout_.width; x += layout_.tileWidth) {
      const uint32_t index = TIFFComputeTile(tiff_, x, y, 0, plane);
      if (TIFFReadEncodedTile(tiff_, index, tile_.data(), tmsize_t(tile_.size())) < 0) return Fail(state_);
      const uint64_t offset = uint64_t(x) * pixelBits / 8;
      const uint64_t left = layout_.planeRowBytes - offset;
      const size_t copy = size_t(tileRowBytes_ < left ? tileRowBytes_ : left);
      for (uint32_t r = 0; r < n; ++r)
        std::memcpy(out + r * layout_.planeRowBytes + offset, tile_.data() + r * tileRowBytes_, copy);
    }
    return ipOk;
  }

 private:
  TIFF* tiff_;
  TTiffState& state_;
  const TTiffLayout& layout_;
  const bool byRow_;
  std::vector<uint8_t> tile_;
  uint64_t tileRowBytes_ = 0;
};

// One plane of 8- or 16-bit samples into its place among the interleaved ones.
void Interleave(const uint8_t* plane, uint8_t* band, size_t pixels, size_t sampleBytes, size_t samples,
                size_t index) {
  uint8_t* out = band + index * sampleBytes;
  const size_t step = samples * sampleBytes;
  if (sampleBytes == 1) {
    for (size_t i = 0; i < pixels; ++i, out += step) *out = plane[i];
  } else {
    for (size_t i = 0; i < pixels; ++i, out += step) std::memcpy(out, plane + 2 * i, 2);
  }
}

// The table of a gray or palette picture.
int32_t FillTable(TIFF* tiff, const TTiffLayout& layout, TDibBuilder& picture) {
  if (layout.kind == TTiffKind::Gray) {
    // With alpha the samples are inverted before they go onto white.
    const bool inverted = layout.photometric == PHOTOMETRIC_MINISWHITE && layout.alpha < 0;
    picture.SetGrayTable(layout.bits >= 8 || layout.alpha >= 0 ? 256 : 1u << layout.bits, inverted);
    return ipOk;
  }
  uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
  if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue)
    return ipBadFormat;
  const uint32_t entries = 1u << layout.bits;
  // Some writers put 8-bit values in the 16-bit map.
  bool eightBit = true;
  for (uint32_t i = 0; i < entries; ++i)
    if (red[i] > 255 || green[i] > 255 || blue[i] > 255) eightBit = false;
  for (uint32_t i = 0; i < entries; ++i) {
    if (eightBit)
      picture.SetTableEntry(i, uint8_t(red[i]), uint8_t(green[i]), uint8_t(blue[i]));
    else
      picture.SetTableEntry(i, Reduce16(red[i]), Reduce16(green[i]), Reduce16(blue[i]));
  }
  return ipOk;
}

// One row of interleaved samples into the DIB row.
void ConvertRow(const TTiffLayout& layout, uint8_t* samples, uint8_t* scratch, uint8_t* row) {
  const size_t width = layout.width;
  const size_t spp = layout.samples;
  if (layout.bits == 16) {
    Reduce16To8(reinterpret_cast<const uint16_t*>(samples), scratch, width * spp);
    samples = scratch;
  }
  const bool eightOrMore = layout.bits >= 8;
  if (layout.kind == TTiffKind::Rgb) {
    ColourToBgr(samples, spp, 0, 1, 2, layout.alpha, layout.premultiplied, row, width);
  } else if (layout.kind == TTiffKind::Cmyk) {
    CmykToBgr(samples, spp, row, width, false);
  } else if (layout.alpha >= 0) {
    if (layout.photometric == PHOTOMETRIC_MINISWHITE)
      for (size_t x = 0; x < width; ++x) samples[x * spp] = uint8_t(255 - samples[x * spp]);
    GrayAlphaToGray(samples, spp, layout.premultiplied, row, width);
  } else if (layout.bits == 2) {
    Unpack2To8(samples, row, width);
  } else if (eightOrMore) {
    if (spp == 1)
      std::memcpy(row, samples, width);
    else
      for (size_t x = 0; x < width; ++x) row[x] = samples[x * spp];
  } else {
    std::memcpy(row, samples, (width * layout.bits + 7) / 8);
  }
}

int32_t ReadSamples(TIFF* tiff, TTiffState& state, const TTiffLayout& layout, TProgressReporter& progress,
                    TDibBuilder& picture) {
  const bool separate = layout.planar == PLANARCONFIG_SEPARATE && layout.samples > 1;
  if (separate && layout.bits < 8) return ipUnsupported;
  // Strips of many rows (a whole picture in one strip, say) are read a row
  // at a time, so that the reader never holds a second picture. Separate
  // planes keep their bands: by rows libtiff would decode each strip anew
  // for every row of every plane.
  const bool byRow = !layout.tiled && !separate && layout.rowBytes * layout.bandRows > kMostBandBytes;
  const uint32_t bandRows = byRow ? 1 : layout.bandRows;
  const uint64_t bandBytes = layout.rowBytes * bandRows;
  if (!Reasonable(bandBytes)) return ipNoMemory;
  std::vector<uint8_t> band(static_cast<size_t>(bandBytes));
  std::vector<uint8_t> plane(separate ? size_t(layout.planeRowBytes * bandRows) : 0);
  std::vector<uint8_t> scratch(layout.bits == 16 ? size_t(layout.width) * layout.samples : 0);
  TPlaneReader reader(tiff, state, layout, byRow);
  if (const int32_t code = reader.Prepare(); code != ipOk) return code;
  for (uint32_t y = 0; y < layout.height; y += bandRows) {
    const uint32_t n = layout.height - y < bandRows ? layout.height - y : bandRows;
    if (!separate) {
      if (const int32_t code = reader.Read(y, n, 0, band.data()); code != ipOk) return code;
    } else {
      for (uint16_t s = 0; s < layout.samples; ++s) {
        if (const int32_t code = reader.Read(y, n, s, plane.data()); code != ipOk) return code;
        Interleave(plane.data(), band.data(), size_t(layout.width) * n, layout.bits / 8, layout.samples, s);
      }
    }
    for (uint32_t r = 0; r < n; ++r)
      ConvertRow(layout, band.data() + r * layout.rowBytes, scratch.data(), picture.Row(y + r));
    if (!progress.Step(y + n, layout.height)) return ipCancelled;
  }
  return ipOk;
}

// Through libtiff's RGBA interface, a strip or a tile row at a time; its
// rasters come bottom-up and premultiplied.
int32_t ReadRgba(TIFF* tiff, TTiffState& state, const TTiffLayout& layout, TProgressReporter& progress,
                 TDibBuilder& picture) {
  const uint32_t rasterWidth = layout.tiled ? layout.tileWidth : layout.width;
  const uint64_t rasterBytes = uint64_t(rasterWidth) * layout.bandRows * 4;
  if (!Reasonable(rasterBytes)) return ipNoMemory;
  std::vector<uint32_t> raster(static_cast<size_t>(rasterBytes / 4));
  const auto* bytes = reinterpret_cast<const uint8_t*>(raster.data());
  for (uint32_t y = 0; y < layout.height; y += layout.bandRows) {
    const uint32_t n = layout.height - y < layout.bandRows ? layout.height - y : layout.bandRows;
    if (!layout.tiled) {
      if (!TIFFReadRGBAStrip(tiff, y, raster.data())) return Fail(state);
      // The strip's last row comes first.
      for (uint32_t r = 0; r < n; ++r)
        ColourToBgr(bytes + size_t(n - 1 - r) * rasterWidth * 4, 4, 0, 1, 2, 3, true, picture.Row(y + r),
                    layout.width);
    } else {
      for (uint32_t x = 0; x < layout.width; x += layout.tileWidth) {
        if (!TIFFReadRGBATile(tiff, x, y, raster.data())) return Fail(state);
        const uint32_t columns = layout.width - x < layout.tileWidth ? layout.width - x : layout.tileWidth;
        // A tile's raster is a whole tile, bottom-up, even at the picture's edge.
        for (uint32_t r = 0; r < n; ++r)
          ColourToBgr(bytes + size_t(layout.bandRows - 1 - r) * rasterWidth * 4, 4, 0, 1, 2, 3, true,
                      picture.Row(y + r) + size_t(x) * 3, columns);
      }
    }
    if (!progress.Step(y + n, layout.height)) return ipCancelled;
  }
  return ipOk;
}

// Uncompressed strips of 8-bit RGB whose bytes all lie in the file go the
// short way (TiffPlainStrips.h).
bool PlainRgbStrips(TIFF* tiff, const TTiffLayout& layout, uint64_t fileSize, TPlainStrips& plain) {
  uint16_t compression = COMPRESSION_NONE, fillOrder = FILLORDER_MSB2LSB;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &fillOrder);
  if (layout.kind != TTiffKind::Rgb || layout.bits != 8 || layout.samples != 3 || layout.alpha >= 0 ||
      layout.planar != PLANARCONFIG_CONTIG || layout.tiled || compression != COMPRESSION_NONE ||
      fillOrder != FILLORDER_MSB2LSB)
    return false;
  plain = {layout.width, layout.height, layout.bandRows, {}};
  const uint32_t strips = TIFFNumberOfStrips(tiff);
  std::vector<uint64_t> counts(strips);
  plain.Offsets.resize(strips);
  for (uint32_t i = 0; i < strips; ++i) {
    plain.Offsets[i] = TIFFGetStrileOffset(tiff, i);
    counts[i] = TIFFGetStrileByteCount(tiff, i);
  }
  return PlainStripsFit(plain, counts, fileSize);
}

void ReadResolution(TIFF* tiff, TDibBuilder& picture) {
  float x = 0, y = 0;
  uint16_t unit = RESUNIT_INCH;
  if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) || !TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y)) return;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (unit == RESUNIT_INCH)
    picture.SetResolution(PelsPerMetreFromDpi(x), PelsPerMetreFromDpi(y));
  else if (unit == RESUNIT_CENTIMETER)
    picture.SetResolution(PelsPerMetreFromDotsPerCm(x), PelsPerMetreFromDotsPerCm(y));
}

}  // namespace

bool SniffTiff(const uint8_t* head, size_t size) {
  static constexpr uint8_t kIntel[4] = {'I', 'I', 42, 0}, kIntelBig[4] = {'I', 'I', 43, 0};
  static constexpr uint8_t kMotorola[4] = {'M', 'M', 0, 42}, kMotorolaBig[4] = {'M', 'M', 0, 43};
  if (size == 0) return false;
  const size_t n = size < 4 ? size : 4;
  return std::memcmp(head, kIntel, n) == 0 || std::memcmp(head, kMotorola, n) == 0 ||
         std::memcmp(head, kIntelBig, n) == 0 || std::memcmp(head, kMotorolaBig, n) == 0;
}

int32_t ReadTiff(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture) {
  TTiffState state;
  TTiff tiff = OpenTiffForReading(source, state);
  if (!tiff) return Fail(state);
  TTiffLayout layout;
  if (const int32_t code = ReadLayout(tiff.get(), state, layout); code != ipOk) return code;
  if (const int32_t code = CheckPieceOffsets(tiff.get(), layout); code != ipOk) return code;
  const bool table = layout.kind == TTiffKind::Gray || layout.kind == TTiffKind::Palette;
  uint16_t outBits = 24;
  if (table) outBits = layout.bits >= 8 || layout.bits == 2 || layout.alpha >= 0 ? 8 : layout.bits;
  if (const int32_t code = picture.Create(layout.width, layout.height, outBits); code != ipOk) return code;
  ReadResolution(tiff.get(), picture);
  if (table)
    if (const int32_t code = FillTable(tiff.get(), layout, picture); code != ipOk) return code;
  TPlainStrips plain;
  if (PlainRgbStrips(tiff.get(), layout, source.Size(), plain))
    return ReadPlainStrips(source, plain, progress, picture);
  const int32_t code = layout.kind == TTiffKind::Rgba
                           ? ReadRgba(tiff.get(), state, layout, progress, picture)
                           : ReadSamples(tiff.get(), state, layout, progress, picture);
  if (code == ipOk && state.damaged) return ipBadFormat;
  return code;
}

}  // namespace imaging
