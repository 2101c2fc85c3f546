// Reads JPEG through libjpeg-turbo: baseline and progressive, gray, YCbCr
// and RGB, CMYK and YCCK (Adobe's inverted CMYK too). Colour is decoded
// straight into the DIB rows as blue, green, red, the rows handed over in
// reverse so that the picture lands bottom-up without a copy. Large files
// whose restart intervals are whole MCU rows are decoded in bands on the
// worker threads (JpegBandReader.h).
#include <vector>

#include "imaging/ImagingLimits.h"
#include "imaging/Jpeg.h"
#include "imaging/JpegBandReader.h"
#include "imaging/JpegGlue.h"
#include "imaging/Resolution.h"
#include "imaging/RowKernels.h"
#include "platform/WorkerPool.h"

namespace imaging {

namespace {

// Progressive files with more scans than this are refused: each scan may
// cost a pass over the whole picture.
constexpr int kMostScans = 1000;
constexpr size_t kInputBuffer = 256 * 1024;
// Below this many pixels a file is decoded in one piece.
constexpr uint64_t kLeastBandedPixels = uint64_t(1) << 20;

struct TJpegRead {
  TJpegErrors errors;
  TJpegSource source;
  jpeg_progress_mgr monitor;
};

TJpegRead& ReadOf(j_common_ptr cinfo) { return *reinterpret_cast<TJpegRead*>(cinfo->err); }

void Monitor(j_common_ptr cinfo) {
  TJpegRead& read = ReadOf(cinfo);
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMostScans) {
    read.errors.code = ipBadFormat;
    cinfo->err->error_exit(cinfo);
  }
  const jpeg_progress_mgr& m = *cinfo->progress;
  if (m.total_passes <= 0 || m.pass_limit <= 0) return;
  // Input passes of a progressive file and the output pass share the scale.
  const double pass =
      double(m.pass_counter < m.pass_limit ? m.pass_counter : m.pass_limit) / double(m.pass_limit);
  const int percent = int(100.0 * (m.completed_passes + pass) / m.total_passes);
  if (!read.errors.progress->Report(percent)) {
    read.errors.code = ipCancelled;
    cinfo->err->error_exit(cinfo);
  }
}

enum class TJpegOutput { Gray, Bgr, Cmyk };

int32_t CreateDecompress(jpeg_decompress_struct* c, TJpegRead& read) {
  c->err = InitJpegErrors(read.errors);
  if (setjmp(read.errors.jump)) return JpegErrorCode(read.errors, c->err->msg_code);
  jpeg_create_decompress(c);
  InitJpegSource(read.source);
  c->src = &read.source.manager;
  return ipOk;
}

int32_t ReadHeader(jpeg_decompress_struct* c, TJpegRead& read, TJpegOutput& output) {
  if (setjmp(read.errors.jump)) return JpegErrorCode(read.errors, c->err->msg_code);
  if (jpeg_read_header(c, TRUE) != JPEG_HEADER_OK) return ipBadFormat;
  // Sizes are checked before libjpeg allocates anything for the picture.
  if (const int32_t code = PictureSizeCode(c->image_width, c->image_height); code != ipOk) return code;
  switch (c->jpeg_color_space) {
    case JCS_GRAYSCALE:
      output = TJpegOutput::Gray;
      c->out_color_space = JCS_GRAYSCALE;
      break;
    case JCS_YCbCr:
    case JCS_RGB:
      output = TJpegOutput::Bgr;
      c->out_color_space = JCS_EXT_BGR;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      output = TJpegOutput::Cmyk;
      c->out_color_space = JCS_CMYK;
      break;
    default:
      return ipUnsupported;
  }
  c->dct_method = JDCT_ISLOW;
  c->mem->max_memory_to_use = long(Limits().MaxLibraryAlloc);
  jpeg_calc_output_dimensions(c);
  return ipOk;
}

// A progressive file that ends after a whole scan is still legal JPEG, but
// the scans that should follow are missing and the picture comes out
// coarse: every coefficient must have reached its full precision.
bool AllCoefficientsComplete(const jpeg_decompress_struct* c) {
  if (!c->coef_bits) return false;
  for (int component = 0; component < c->num_components; ++component)
    for (int k = 0; k < DCTSIZE2; ++k)
      if (c->coef_bits[component][k] != 0) return false;
  return true;
}

struct TJpegRows {
  TDibBuilder* picture;
  uint8_t* cmykRow;  // one row of four samples, for CMYK pictures
  bool inverted;
};

int32_t ReadRows(jpeg_decompress_struct* c, TJpegRead& read, const TJpegRows& rows) {
  if (setjmp(read.errors.jump)) return JpegErrorCode(read.errors, c->err->msg_code);
  c->progress = &read.monitor;
  jpeg_start_decompress(c);
  // A progressive file has been read whole by now.
  if (c->progressive_mode && !AllCoefficientsComplete(c)) return ipEndOfFile;
  const uint32_t width = c->output_width, height = c->output_height;
  if (width != rows.picture->Width() || height != rows.picture->Height()) return ipBadFormat;
  read.errors.endMayBeMissing = !c->progressive_mode && c->comps_in_scan == c->num_components;
  JSAMPROW pointers[16];
  while (c->output_scanline < height) {
    const uint32_t y = c->output_scanline;
    JDIMENSION n = 0;
    if (rows.cmykRow) {
      pointers[0] = rows.cmykRow;
      n = jpeg_read_scanlines(c, pointers, 1);
      if (n == 1) CmykToBgr(rows.cmykRow, 4, rows.picture->Row(y), width, rows.inverted);
    } else {
      const uint32_t want = height - y < 16 ? height - y : 16;
      for (uint32_t i = 0; i < want; ++i) pointers[i] = rows.picture->Row(y + i);
      n = jpeg_read_scanlines(c, pointers, want);
    }
    if (n == 0) return ipEndOfFile;
  }
  // The rest of the file (normally just the end marker) is not needed.
  jpeg_abort_decompress(c);
  return ipOk;
}

}  // namespace

bool SniffJpeg(const uint8_t* head, size_t size) {
  static constexpr uint8_t kSoi[3] = {0xFF, 0xD8, 0xFF};
  for (size_t i = 0; i < 3 && i < size; ++i)
    if (head[i] != kSoi[i]) return false;
  return size >= 1;
}

namespace {

// The scan of a file that may go in bands: one baseline scan of all
// components, decoded to gray or colour at full size, with restart
// intervals.
bool BandScan(const jpeg_decompress_struct* c, TJpegOutput output, TJpegScan& scan) {
  if (c->progressive_mode || c->arith_code || c->data_precision != 8 || c->restart_interval == 0 ||
      c->comps_in_scan != c->num_components || output == TJpegOutput::Cmyk ||
      c->output_width != c->image_width || c->output_height != c->image_height)
    return false;
  scan.Width = c->image_width;
  scan.Height = c->image_height;
  // One component goes in blocks of its own, several in MCUs of the
  // largest sampling factors.
  scan.McuWidth = c->num_components == 1 ? 8 : 8 * uint32_t(c->max_h_samp_factor);
  scan.McuHeight = c->num_components == 1 ? 8 : 8 * uint32_t(c->max_v_samp_factor);
  scan.RestartInterval = c->restart_interval;
  scan.Gray = output == TJpegOutput::Gray;
  return JpegIntervalsAreRows(scan);
}

int32_t ReadJpegOnce(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture, bool bands) {
  const uint64_t start = source.Position();
  // Declared before the struct that points into them, so destroyed after it.
  auto read = std::make_unique<TJpegRead>();
  std::vector<JOCTET> input(kInputBuffer);
  std::vector<uint8_t> cmyk;
  TJpegDecompress c(new jpeg_decompress_struct{});
  read->errors.progress = &progress;
  read->monitor.progress_monitor = Monitor;
  read->source.source = &source;
  read->source.buffer = input.data();
  read->source.size = input.size();
  if (const int32_t code = CreateDecompress(c.get(), *read); code != ipOk) return code;

  TJpegOutput output = TJpegOutput::Bgr;
  if (const int32_t code = ReadHeader(c.get(), *read, output); code != ipOk) return code;
  const uint16_t bits = output == TJpegOutput::Gray ? 8 : 24;
  if (!picture.Created()) {
    if (const int32_t code = picture.Create(c->output_width, c->output_height, bits); code != ipOk)
      return code;
  } else if (picture.Width() != c->output_width || picture.Height() != c->output_height) {
    return ipBadFormat;
  }
  if (output == TJpegOutput::Gray) picture.SetGrayTable(256);
  if (c->density_unit == 1)
    picture.SetResolution(PelsPerMetreFromDpi(c->X_density), PelsPerMetreFromDpi(c->Y_density));
  else if (c->density_unit == 2)
    picture.SetResolution(PelsPerMetreFromDotsPerCm(c->X_density), PelsPerMetreFromDotsPerCm(c->Y_density));

  TJpegScan scan;
  if (bands && EngineThreads() > 1 && uint64_t(c->image_width) * c->image_height >= kLeastBandedPixels &&
      BandScan(c.get(), output, scan))
    return ReadJpegBands(source, start, scan, 0, progress, picture);
  if (output == TJpegOutput::Cmyk) cmyk.resize(size_t(c->output_width) * 4);
  const TJpegRows rows{&picture, cmyk.empty() ? nullptr : cmyk.data(), c->saw_Adobe_marker != 0};
  return ReadRows(c.get(), *read, rows);
}

}  // namespace

int32_t ReadJpeg(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture) {
  const uint64_t start = source.Position();
  const int32_t code = ReadJpegOnce(source, progress, picture, true);
  if (code != kJpegNotBanded) return code;
  // Not as the headers claimed, or damaged: the usual reader from the start.
  if (!source.Seek(start)) return ipEndOfFile;
  return ReadJpegOnce(source, progress, picture, false);
}

}  // namespace imaging
