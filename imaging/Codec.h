// The one interface every file format implements: a sniffer of its magic
// bytes, a reader that fills a DIB builder from a byte source, and a writer
// that puts a checked DIB into a byte sink. All three answer with the
// library's result codes and never throw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "imaging/ByteSink.h"
#include "imaging/ByteSource.h"
#include "imaging/DibBuilder.h"
#include "imaging/DibView.h"
#include "imaging/ProgressReporter.h"

namespace imaging {

// What the writing flags ask of a codec.
struct TWriteOptions {
  bool TiffPackBits = false;
  bool PngInterlaced = false;
  int JpegQuality = 8;  // 1..9: 10 % .. 90 %
};

// How many leading bytes a sniffer gets (fewer when the file is shorter).
constexpr size_t kSniffBytes = 16;

struct TCodec {
  std::string_view Extension;  // lower case, with the dot
  bool (*Sniff)(const uint8_t* head, size_t size);
  int32_t (*Read)(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture);
  int32_t (*Write)(const TDibView& picture, const TWriteOptions& options, TByteSink& sink,
                   TProgressReporter& progress);
};

// The codec of a lower-cased extension, or nullptr.
const TCodec* CodecForExtension(std::string_view extension);
// The first codec whose sniffer knows the bytes, or nullptr.
const TCodec* CodecForContent(const uint8_t* head, size_t size);

}  // namespace imaging
