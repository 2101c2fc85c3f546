// Writes baseline JPEG through libjpeg-turbo at quality q x 10 %: 24-bit
// pictures straight from the DIB rows (blue, green, red, handed over top
// row first), an 8-bit gray-ramp picture as gray, other palette pictures
// expanded to colour a row at a time. The JFIF header carries the dpi.
// Large pictures are encoded in bands on several threads (JpegBands).
#include <memory>
#include <vector>

#include "imaging/Jpeg.h"
#include "imaging/JpegBands.h"
#include "imaging/JpegGlue.h"
#include "imaging/Resolution.h"
#include "imaging/RowKernels.h"
#include "platform/WorkerPool.h"

namespace imaging {

namespace {

constexpr size_t kOutputBuffer = 256 * 1024;

struct TJpegWrite {
  TJpegErrors errors;
  TJpegDestination destination;
};

int32_t CreateCompress(jpeg_compress_struct* c, TJpegWrite& write) {
  c->err = InitJpegErrors(write.errors);
  if (setjmp(write.errors.jump)) return JpegErrorCode(write.errors, c->err->msg_code);
  jpeg_create_compress(c);
  InitJpegDestination(write.destination);
  c->dest = &write.destination.manager;
  return ipOk;
}

// Rows [y0, y1) of the picture as a JPEG of their own.
int32_t Compress(jpeg_compress_struct* c, TJpegWrite& write, const TDibView& picture, int quality,
                 uint8_t* expanded, uint32_t y0, uint32_t y1, bool restartRows, TProgressReporter& progress) {
  if (setjmp(write.errors.jump)) return JpegErrorCode(write.errors, c->err->msg_code);
  const uint32_t width = picture.Width(), height = y1 - y0;
  const bool gray = picture.IsGrayRamp();
  c->image_width = width;
  c->image_height = height;
  c->input_components = gray ? 1 : 3;
  c->in_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGR;
  jpeg_set_defaults(c);
  jpeg_set_quality(c, quality * 10, TRUE);
  c->dct_method = JDCT_ISLOW;
  if (restartRows) c->restart_in_rows = 1;
  const uint16_t xDpi = DpiFromPelsPerMetre(picture.XPelsPerMetre());
  const uint16_t yDpi = DpiFromPelsPerMetre(picture.YPelsPerMetre());
  if (xDpi > 0 && yDpi > 0) {
    c->density_unit = 1;
    c->X_density = xDpi;
    c->Y_density = yDpi;
  }
  jpeg_start_compress(c, TRUE);
  JSAMPROW pointers[16];
  while (c->next_scanline < height) {
    const uint32_t y = y0 + c->next_scanline;
    uint32_t n = height - c->next_scanline < 16 ? height - c->next_scanline : 16;
    if (expanded) {
      n = 1;
      IndicesToBgr(picture.Row(y), picture.Bits(), picture.FullTable(), expanded, width);
      pointers[0] = expanded;
    } else {
      // libjpeg only reads the rows it is given.
      for (uint32_t i = 0; i < n; ++i) pointers[i] = const_cast<JSAMPROW>(picture.Row(y + i));
    }
    if (jpeg_write_scanlines(c, pointers, n) == 0) return ipWriteError;
    if (!progress.Step(c->next_scanline, height)) return ipCancelled;
  }
  jpeg_finish_compress(c);
  return ipOk;
}

}  // namespace

int32_t WriteJpegRows(const TDibView& picture, int quality, uint32_t y0, uint32_t y1, TByteSink& sink,
                      size_t bufferSize, TProgressReporter& progress, bool restartRows) {
  auto write = std::make_unique<TJpegWrite>();
  std::vector<JOCTET> output(bufferSize);
  std::vector<uint8_t> expanded;
  if (picture.Bits() != 24 && !picture.IsGrayRamp()) expanded.resize(size_t(picture.Width()) * 3);
  TJpegCompress c(new jpeg_compress_struct{});
  write->destination.sink = &sink;
  write->destination.buffer = output.data();
  write->destination.size = output.size();
  if (const int32_t code = CreateCompress(c.get(), *write); code != ipOk) return code;
  return Compress(c.get(), *write, picture, quality, expanded.empty() ? nullptr : expanded.data(), y0, y1,
                  restartRows, progress);
}

int32_t WriteJpeg(const TDibView& picture, const TWriteOptions& options, TByteSink& sink,
                  TProgressReporter& progress) {
  const uint16_t bits = picture.Bits();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return ipUnsupported;
  if (options.JpegQuality < 1 || options.JpegQuality > 9) return ipBadParameters;
  const TJpegBandPlan plan =
      PlanJpegBands(picture.Width(), picture.Height(), picture.IsGrayRamp(), unsigned(EngineThreads()));
  if (plan.BandRows > 0) return WriteJpegBands(picture, options.JpegQuality, plan, sink, progress);
  return WriteJpegRows(picture, options.JpegQuality, 0, picture.Height(), sink, kOutputBuffer, progress);
}

}  // namespace imaging
