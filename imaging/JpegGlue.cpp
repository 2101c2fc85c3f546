#include "imaging/JpegGlue.h"

#include <jerror.h>

namespace imaging {

namespace {

TJpegErrors& ErrorsOf(j_common_ptr cinfo) { return *reinterpret_cast<TJpegErrors*>(cinfo->err); }

[[noreturn]] void ErrorExit(j_common_ptr cinfo) { std::longjmp(ErrorsOf(cinfo).jump, 1); }

// The decoder's "Corrupt JPEG data" warnings: it met bytes that are no
// valid entropy-coded data, or a marker where data should be, and fills the
// rest of the picture with gray or shifts it. Extra bytes just before the
// end marker come after the whole picture and harm nothing.
bool CorruptData(const jpeg_error_mgr& err) {
  switch (err.msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
      return true;
    case JWRN_EXTRANEOUS_DATA:
      return err.msg_parm.i[1] != JPEG_EOI;
    default:
      return false;
  }
}

// Other warnings are ignored. When the data ended early, libjpeg would go
// on with gray, and the user would get half a picture without a word; only
// a single-scan file may end without its end marker, and only if the
// decoder then needs no more bits (else it warns that it hit the marker).
void EmitMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  TJpegErrors& errors = ErrorsOf(cinfo);
  const int code = cinfo->err->msg_code;
  if (code == JWRN_JPEG_EOF) {
    if (!errors.endMayBeMissing) {
      errors.code = ipEndOfFile;
      ErrorExit(cinfo);
    }
  } else if (CorruptData(*cinfo->err)) {
    errors.code = ipEndOfFile;
    ErrorExit(cinfo);
  }
  ++cinfo->err->num_warnings;
}
void OutputMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
  auto& s = *reinterpret_cast<TJpegSource*>(cinfo->src);
  const size_t got = s.source->Read(s.buffer, s.size);
  if (got == 0) {
    // As libjpeg's own sources do: a fake end marker, and a warning that
    // the error manager judges.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    s.buffer[0] = 0xFF;
    s.buffer[1] = JPEG_EOI;
    s.manager.next_input_byte = s.buffer;
    s.manager.bytes_in_buffer = 2;
    return TRUE;
  }
  s.manager.next_input_byte = s.buffer;
  s.manager.bytes_in_buffer = got;
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr& m = *cinfo->src;
  while (size_t(count) > m.bytes_in_buffer) {
    count -= long(m.bytes_in_buffer);
    FillInputBuffer(cinfo);
  }
  m.next_input_byte += count;
  m.bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr) {}

void InitDestination(j_compress_ptr cinfo) {
  auto& d = *reinterpret_cast<TJpegDestination*>(cinfo->dest);
  d.manager.next_output_byte = d.buffer;
  d.manager.free_in_buffer = d.size;
}

[[noreturn]] void SinkFailed(j_compress_ptr cinfo, const TByteSink& sink) {
  ErrorsOf(reinterpret_cast<j_common_ptr>(cinfo)).code = sink.Code() != ipOk ? sink.Code() : ipWriteError;
  ErrorExit(reinterpret_cast<j_common_ptr>(cinfo));
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  auto& d = *reinterpret_cast<TJpegDestination*>(cinfo->dest);
  if (!d.sink->Write(d.buffer, d.size)) SinkFailed(cinfo, *d.sink);
  d.manager.next_output_byte = d.buffer;
  d.manager.free_in_buffer = d.size;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  auto& d = *reinterpret_cast<TJpegDestination*>(cinfo->dest);
  const size_t used = d.size - d.manager.free_in_buffer;
  if (used && !d.sink->Write(d.buffer, used)) SinkFailed(cinfo, *d.sink);
}

}  // namespace

jpeg_error_mgr* InitJpegErrors(TJpegErrors& errors) {
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = ErrorExit;
  errors.manager.emit_message = EmitMessage;
  errors.manager.output_message = OutputMessage;
  return &errors.manager;
}

int32_t JpegErrorCode(const TJpegErrors& errors, int messageCode) {
  if (errors.code != ipOk) return errors.code;
  switch (messageCode) {
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
    case JERR_TFILE_CREATE:
    case JERR_WIDTH_OVERFLOW:
      return ipNoMemory;
    case JERR_IMAGE_TOO_BIG:
      return ipTooLarge;
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF:
      return ipEndOfFile;
    case JERR_NO_SOI:
      return ipUnknownFormat;
    case JERR_ARITH_NOTIMPL:
    case JERR_NOTIMPL:
    case JERR_CCIR601_NOTIMPL:
    case JERR_CONVERSION_NOTIMPL:
    case JERR_FRACT_SAMPLE_NOTIMPL:
    case JERR_SOF_UNSUPPORTED:
    case JERR_BAD_PRECISION:
      return ipUnsupported;
    default:
      return ipBadFormat;
  }
}

void InitJpegSource(TJpegSource& source) {
  source.manager.init_source = InitSource;
  source.manager.fill_input_buffer = FillInputBuffer;
  source.manager.skip_input_data = SkipInputData;
  source.manager.resync_to_restart = jpeg_resync_to_restart;
  source.manager.term_source = TermSource;
  source.manager.next_input_byte = nullptr;
  source.manager.bytes_in_buffer = 0;
}

void InitJpegDestination(TJpegDestination& destination) {
  destination.manager.init_destination = InitDestination;
  destination.manager.empty_output_buffer = EmptyOutputBuffer;
  destination.manager.term_destination = TermDestination;
}

}  // namespace imaging
