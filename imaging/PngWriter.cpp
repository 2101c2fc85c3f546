// Writes PNG through libpng: 24-bit pictures as 8-bit RGB, an 8-bit picture
// with the gray ramp as gray, other palette pictures with their palette;
// interlaced (Adam7) or not as the flags say, with pHYs from the DIB. Large
// non-interlaced pictures get their image data from the bands of
// PngBands.h, after libpng has written the chunks before it.
#include <zlib.h>

#include "imaging/Png.h"
#include "imaging/PngBands.h"
#include "imaging/PngGlue.h"
#include "platform/WorkerPool.h"

namespace imaging {

namespace {

// zlib level and row filters (see bench/ImagingBench.cpp): on photographs
// level 3 with the choice of Sub and Paeth per row gives files as small as
// level 6 with all five filters, in a third of the time.
constexpr int kCompressionLevel = 3;
constexpr int kFilters = PNG_FILTER_SUB | PNG_FILTER_PAETH;

void WriteBytes(png_structp png, png_bytep data, size_t size) {
  auto& state = *static_cast<TPngState*>(png_get_mem_ptr(png));
  auto* sink = static_cast<TByteSink*>(state.io);
  if (!sink->Write(data, size)) {
    state.sinkCode = sink->Code() != ipOk ? sink->Code() : ipWriteError;
    png_error(png, "write failed");
  }
}
void FlushBytes(png_structp) {}

// Everything up to the image data; with `banded` that is all.
int32_t WriteImage(png_structp png, png_infop info, TPngState& state, const TDibView& picture,
                   const TWriteOptions& options, bool banded, TProgressReporter& progress) {
  if (setjmp(png_jmpbuf(png))) return state.ErrorCode();
  png_set_write_fn(png, nullptr, WriteBytes, FlushBytes);
  const uint32_t width = picture.Width(), height = picture.Height();
  const uint16_t bits = picture.Bits();
  const int interlace = options.PngInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE;
  if (bits == 24) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
  } else if (picture.IsGrayRamp()) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
  } else {
    png_set_IHDR(png, info, width, height, bits, PNG_COLOR_TYPE_PALETTE, interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Every index the depth can hold has an entry, so no pixel points past it.
    png_color palette[256];
    const uint32_t entries = 1u << bits;
    for (uint32_t i = 0; i < entries; ++i) {
      const RGBQUAD q = picture.Entry(i);
      palette[i] = {q.rgbRed, q.rgbGreen, q.rgbBlue};
    }
    png_set_PLTE(png, info, palette, int(entries));
  }
  if (picture.XPelsPerMetre() > 0 && picture.YPelsPerMetre() > 0)
    png_set_pHYs(png, info, png_uint_32(picture.XPelsPerMetre()), png_uint_32(picture.YPelsPerMetre()),
                 PNG_RESOLUTION_METER);
  png_set_compression_level(png, kCompressionLevel);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilters);
  png_write_info(png, info);
  if (banded) return ipOk;
  if (bits == 24) png_set_bgr(png);
  const int passes = options.PngInterlaced ? png_set_interlace_handling(png) : 1;
  const uint64_t total = uint64_t(passes) * height;
  for (int pass = 0; pass < passes; ++pass)
    for (uint32_t y = 0; y < height; ++y) {
      png_write_row(png, picture.Row(y));
      if (!progress.Step(uint64_t(pass) * height + y + 1, total)) return ipCancelled;
    }
  png_write_end(png, nullptr);
  return ipOk;
}

}  // namespace

int32_t WritePng(const TDibView& picture, const TWriteOptions& options, TByteSink& sink,
                 TProgressReporter& progress) {
  const uint16_t bits = picture.Bits();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return ipUnsupported;
  TPngState state;
  state.io = &sink;
  TPngWrite png = CreatePngWrite(state);
  if (!png) return ipNoMemory;
  TPngInfo info = CreatePngInfo(png.get());
  if (!info) return ipNoMemory;
  const uint32_t bandRows =
      options.PngInterlaced ? 0 : PngBandRows(picture.Width(), picture.Height(), bits, EngineThreads());
  const int32_t code = WriteImage(png.get(), info.get(), state, picture, options, bandRows > 0, progress);
  if (code != ipOk || bandRows == 0) return code;
  return WritePngBands(picture, kCompressionLevel, bandRows, sink, progress);
}

}  // namespace imaging
