// What the JPEG reader and writer share of libjpeg-turbo: the structs held
// with their deleters, an error manager that leaves by longjmp with a
// result code, and source and destination managers over our byte source
// and sink. As with libpng, each stretch of libjpeg calls runs in a
// function whose locals need no destruction.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

#include "imaging/ByteSink.h"
#include "imaging/ByteSource.h"
#include "imaging/ImportExport.h"
#include "imaging/ProgressReporter.h"

namespace imaging {

// The error manager first, so that libjpeg's pointer to it is ours too.
struct TJpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  int32_t code = ipOk;  // set before the jump; a library error otherwise
  TProgressReporter* progress = nullptr;
  // A single-scan file may lack only its end marker: the data ran out
  // after the last entropy-coded byte the scan needed.
  bool endMayBeMissing = false;
};

// Installs the error manager (silent: no message reaches stderr).
jpeg_error_mgr* InitJpegErrors(TJpegErrors& errors);
// The result code for the error the jump came from.
int32_t JpegErrorCode(const TJpegErrors& errors, int messageCode);

struct TJpegDecompressDeleter {
  void operator()(jpeg_decompress_struct* c) const {
    jpeg_destroy_decompress(c);
    delete c;
  }
};
struct TJpegCompressDeleter {
  void operator()(jpeg_compress_struct* c) const {
    jpeg_destroy_compress(c);
    delete c;
  }
};
using TJpegDecompress = std::unique_ptr<jpeg_decompress_struct, TJpegDecompressDeleter>;
using TJpegCompress = std::unique_ptr<jpeg_compress_struct, TJpegCompressDeleter>;

// Source and destination managers; the buffer belongs to the caller.
struct TJpegSource {
  jpeg_source_mgr manager;
  TByteSource* source;
  JOCTET* buffer;
  size_t size;
};
struct TJpegDestination {
  jpeg_destination_mgr manager;
  TByteSink* sink;
  JOCTET* buffer;
  size_t size;
};
void InitJpegSource(TJpegSource& source);
void InitJpegDestination(TJpegDestination& destination);

}  // namespace imaging
