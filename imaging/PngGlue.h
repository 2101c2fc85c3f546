// What the PNG reader and writer share of libpng: the structs held with
// their deleters, the error and memory callbacks and the state they report
// into. libpng leaves by longjmp on every error, so each stretch of libpng
// calls runs in a function of its own whose locals need no destruction;
// everything that does lives in the caller's frame.
#pragma once

#include <png.h>

#include <memory>

#include "imaging/ImportExport.h"

namespace imaging {

// Filled by the callbacks, read after a jump.
struct TPngState {
  bool endOfData = false;   // the reader ran out of bytes
  bool noMemory = false;    // an allocation was refused
  int32_t sinkCode = ipOk;  // the writer's sink failed
  void* io = nullptr;       // the byte source or sink
  int32_t ErrorCode() const {
    if (sinkCode != ipOk) return sinkCode;
    if (noMemory) return ipNoMemory;
    if (endOfData) return ipEndOfFile;
    return ipBadFormat;
  }
};

struct TPngReadDeleter {
  void operator()(png_struct* png) const { png_destroy_read_struct(&png, nullptr, nullptr); }
};
struct TPngWriteDeleter {
  void operator()(png_struct* png) const { png_destroy_write_struct(&png, nullptr); }
};
// The info struct is freed through the struct it belongs to, so its
// holder must be declared after (and so destroyed before) that struct's.
struct TPngInfoDeleter {
  png_struct* png;
  void operator()(png_info* info) const { png_destroy_info_struct(png, &info); }
};
using TPngRead = std::unique_ptr<png_struct, TPngReadDeleter>;
using TPngWrite = std::unique_ptr<png_struct, TPngWriteDeleter>;
using TPngInfo = std::unique_ptr<png_info, TPngInfoDeleter>;

// Structs whose errors, warnings and allocations go to `state`; nullptr
// when libpng cannot make them.
TPngRead CreatePngRead(TPngState& state);
TPngWrite CreatePngWrite(TPngState& state);
TPngInfo CreatePngInfo(png_struct* png);

}  // namespace imaging
