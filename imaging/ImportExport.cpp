#include "imaging/ImportExport.h"

#include <new>

#include "imaging/AtomicFile.h"
#include "imaging/ByteSource.h"
#include "imaging/Codec.h"
#include "imaging/FileExtension.h"
#include "imaging/FileMetadata.h"

using namespace imaging;

namespace {

constexpr uint32_t kTiffCompressionBits = 0xE0;
constexpr uint32_t kJpegQualityBits = 0xF << ipJpegQualityShift;

// The writing options the format bits of the flags ask for.
int32_t OptionsFromFlags(uint32_t flags, TWriteOptions& options) {
  switch (flags & kTiffCompressionBits) {
    case 0:
    case ipTiffUncompressed:
      options.TiffPackBits = false;
      break;
    case ipTiffPackBits:
      options.TiffPackBits = true;
      break;
    default:
      return ipBadParameters;
  }
  options.PngInterlaced = (flags & ipPngInterlaced) != 0;
  const uint32_t quality = (flags & kJpegQualityBits) >> ipJpegQualityShift;
  if (quality > 9) return ipBadParameters;
  options.JpegQuality = quality == 0 ? 8 : int(quality);
  return ipOk;
}

// The codec named by the extension reads the file unless its sniffer does
// not know the bytes; then a codec that does know them reads it, so that a
// picture saved under the wrong extension still opens.
int32_t Import(TByteSource& source, const TCodec* codec, TIpProgress callback, void* context,
               platform::HGLOBAL* picture, TIpMetadata* metadata) {
  if (!codec) return ipUnknownFormat;
  uint8_t head[kSniffBytes];
  const size_t got = source.Read(head, sizeof head);
  if (got == 0 || source.Failed()) return ipEndOfFile;
  if (!codec->Sniff(head, got)) {
    codec = CodecForContent(head, got);
    if (!codec) return ipUnknownFormat;
  }
  if (!source.Seek(0)) return ipEndOfFile;
  TProgressReporter progress(callback, context);
  TDibBuilder builder;
  if (!progress.Report(0)) return ipCancelled;
  int32_t code = codec->Read(source, progress, builder);
  if (progress.Stopped()) return ipCancelled;
  if (code == ipOk && source.Failed()) code = ipEndOfFile;
  if (code != ipOk) return code;
  if (!builder.Created()) return ipBadFormat;
  if (metadata) ReadFileMetadata(source, *codec, *metadata);
  if (!progress.Finish()) return ipCancelled;
  *picture = builder.Release();
  return ipOk;
}

// A picture to write and how: the codec of the extension, the options of
// the flags and the checked DIB.
struct TExportJob {
  const TCodec* codec = nullptr;
  TWriteOptions options;
  TDibView picture;
};

int32_t PrepareExport(platform::HGLOBAL block, std::string_view extension, uint32_t flags, TExportJob& job) {
  job.codec = CodecForExtension(extension);
  if (!job.codec) return ipUnknownFormat;
  if (const int32_t code = OptionsFromFlags(flags, job.options); code != ipOk) return code;
  return job.picture.Open(block);
}

int32_t Export(const TExportJob& job, TByteSink& sink, TIpProgress callback, void* context,
               const TIpMetadata* metadata) {
  TProgressReporter progress(callback, context);
  if (!progress.Report(0)) return ipCancelled;
  int32_t code =
      metadata && !metadata->Packed.empty()
          ? WriteFileWithMetadata(*job.codec, job.picture, job.options, metadata->Packed, sink, progress)
          : job.codec->Write(job.picture, job.options, sink, progress);
  if (progress.Stopped()) return ipCancelled;
  if (code == ipOk) code = sink.Code();
  if (code != ipOk) return code;
  return progress.Finish() ? ipOk : ipCancelled;
}

// The codecs report by result codes; the one exception that can still come
// out of them is a buffer that cannot be had, which is a code too.
template <class F>
int32_t Guarded(F&& work) noexcept {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return ipNoMemory;
  } catch (...) {
    return ipBadFormat;
  }
}

bool ValidBlock(const TIpParams* params) {
  return params && params->BlockSize == ipBlockSize && params->FileName;
}

}  // namespace

int32_t ipImportInd(TIpParams* params) {
  if (!ValidBlock(params)) return ipBadParameters;
  params->Memory = nullptr;
  // An empty name names no file (rather than being a wrong block).
  if (!params->FileName[0]) return ipOpenError;
  const TCodec* codec = CodecForExtension(FormatExtension(params->FileName));
  if (!codec) return ipUnknownFormat;
  return Guarded([&] {
    TFileSource source;
    if (const int32_t code = source.Open(params->FileName); code != ipOk) return code;
    return Import(source, codec, params->Progress, params->ProgressContext, &params->Memory,
                  params->Metadata);
  });
}

int32_t ipExportInd(TIpParams* params) {
  if (!ValidBlock(params) || !params->Memory) return ipBadParameters;
  if (!params->FileName[0]) return ipOpenError;
  // Check the picture and the flags before anything touches the disk.
  TExportJob job;
  const std::string extension = FormatExtension(params->FileName);
  if (const int32_t code = PrepareExport(params->Memory, extension, params->Flags, job); code != ipOk)
    return code;
  return Guarded([&] {
    TAtomicFile file;
    if (const int32_t code = file.Open(params->FileName); code != ipOk) return code;
    const int32_t code =
        Export(job, file.Sink(), params->Progress, params->ProgressContext, params->Metadata);
    if (code != ipOk) return code;
    return file.Commit();
  });
}

int32_t ipImportMemory(const void* data, size_t size, const char* extension, platform::HGLOBAL* picture,
                       TIpProgress progress, void* context, TIpMetadata* metadata) {
  if (!picture || !extension || (!data && size)) return ipBadParameters;
  *picture = nullptr;
  return Guarded([&] {
    TMemorySource source(data, size);
    return Import(source, CodecForExtension(FormatExtension(extension)), progress, context, picture,
                  metadata);
  });
}

int32_t ipExportMemory(platform::HGLOBAL picture, const char* extension, uint32_t flags,
                       std::vector<uint8_t>& bytes, TIpProgress progress, void* context,
                       const TIpMetadata* metadata) {
  if (!picture || !extension) return ipBadParameters;
  return Guarded([&] {
    TExportJob job;
    if (const int32_t code = PrepareExport(picture, FormatExtension(extension), flags, job); code != ipOk)
      return code;
    TMemorySink sink;
    const int32_t code = Export(job, sink, progress, context, metadata);
    if (code == ipOk) bytes = std::move(sink.Bytes());
    return code;
  });
}
