#include "imaging/TiffGlue.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <mutex>

#include "imaging/ImagingLimits.h"

namespace imaging {

namespace {

bool Contains(const char* text, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (std::strstr(text, word)) return true;
  return false;
}

// The message text says which failure it is; libtiff has no codes.
int OnError(TIFF*, void* user, const char*, const char* format, va_list args) {
  auto& state = *static_cast<TTiffState*>(user);
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  state.error = true;
  if (Contains(text, {"memory", "Memory", "allocat", "Allocat"})) state.noMemory = true;
  if (Contains(text, {"can not handle", "not supported", "unsupported", "Unsupported"}))
    state.unsupported = true;
  if (Contains(text,
               {"Read error", "Seek error", "Cannot read", "end of file", "past end", "Not enough data"}))
    state.endOfData = true;
  return 1;  // handled: nothing reaches stderr
}

// Warnings stay quiet; those of a decoder that threw data away or ran
// short mark the picture as damaged.
int OnWarning(TIFF*, void* user, const char*, const char* format, va_list args) {
  auto& state = *static_cast<TTiffState*>(user);
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  if (Contains(text, {"overrun", "Discarding", "Not enough data", "Premature", "Corrupt"}))
    state.damaged = true;
  return 1;
}

// Anything that still goes to the process-wide handlers is dropped too.
void SilenceGlobalHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
}

struct TOptionsFree {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
using TOptions = std::unique_ptr<TIFFOpenOptions, TOptionsFree>;

TOptions MakeOptions(TTiffState& state) {
  TOptions options(TIFFOpenOptionsAlloc());
  if (!options) return options;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(Limits().MaxLibraryAlloc));
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnError, &state);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), OnWarning, &state);
  return options;
}

// The position a seek asks for.
uint64_t SeekTarget(toff_t offset, int whence, uint64_t position, uint64_t size) {
  if (whence == SEEK_CUR) return position + offset;
  if (whence == SEEK_END) return size + offset;
  return offset;
}

// The client procedures over a byte source.
tmsize_t SourceRead(thandle_t h, void* buffer, tmsize_t size) {
  if (size <= 0) return 0;
  return tmsize_t(static_cast<TByteSource*>(h)->Read(buffer, size_t(size)));
}
tmsize_t NoWrite(thandle_t, void*, tmsize_t) { return -1; }
toff_t SourceSeek(thandle_t h, toff_t offset, int whence) {
  auto* source = static_cast<TByteSource*>(h);
  uint64_t target = SeekTarget(offset, whence, source->Position(), source->Size());
  // libtiff seeks past the end before it finds out a strip is not there;
  // the position stays and the read that follows comes up short.
  if (target > source->Size()) target = source->Size();
  source->Seek(target);
  return source->Position();
}
int NoClose(thandle_t) { return 0; }
toff_t SourceSize(thandle_t h) { return static_cast<TByteSource*>(h)->Size(); }
// Memory sources are handed to libtiff as a mapping, so it copies nothing.
int SourceMap(thandle_t h, void** base, toff_t* size) {
  auto* memory = dynamic_cast<TMemorySource*>(static_cast<TByteSource*>(h));
  if (!memory) return 0;
  *base = const_cast<uint8_t*>(memory->Data());
  *size = memory->Size();
  return 1;
}
void NoUnmap(thandle_t, void*, toff_t) {}

// And over a byte sink.
tmsize_t SinkRead(thandle_t h, void* buffer, tmsize_t size) {
  auto* sink = static_cast<TByteSink*>(h);
  if (size <= 0) return 0;
  const size_t got = sink->ReadAt(sink->Position(), buffer, size_t(size));
  sink->Seek(sink->Position() + got);
  return tmsize_t(got);
}
tmsize_t SinkWrite(thandle_t h, void* buffer, tmsize_t size) {
  if (size < 0) return -1;
  return static_cast<TByteSink*>(h)->Write(buffer, size_t(size)) ? size : -1;
}
toff_t SinkSeek(thandle_t h, toff_t offset, int whence) {
  auto* sink = static_cast<TByteSink*>(h);
  return sink->Seek(SeekTarget(offset, whence, sink->Position(), sink->Size())) ? sink->Position()
                                                                                : toff_t(-1);
}
toff_t SinkSize(thandle_t h) { return static_cast<TByteSink*>(h)->Size(); }
int NoMap(thandle_t, void**, toff_t*) { return 0; }

}  // namespace

TTiff OpenTiffForReading(TByteSource& source, TTiffState& state) {
  SilenceGlobalHandlers();
  TOptions options = MakeOptions(state);
  if (!options) {
    state.noMemory = true;
    return nullptr;
  }
  return TTiff(TIFFClientOpenExt("picture", "r", &source, SourceRead, NoWrite, SourceSeek, NoClose,
                                 SourceSize, SourceMap, NoUnmap, options.get()));
}

TTiff OpenTiffForWriting(TByteSink& sink, TTiffState& state) {
  SilenceGlobalHandlers();
  TOptions options = MakeOptions(state);
  if (!options) {
    state.noMemory = true;
    return nullptr;
  }
  return TTiff(TIFFClientOpenExt("picture", "wl", &sink, SinkRead, SinkWrite, SinkSeek, NoClose, SinkSize,
                                 NoMap, NoUnmap, options.get()));
}

}  // namespace imaging
