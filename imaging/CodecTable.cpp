/*
 * Keeps the table of codecs and finds one by extension or by leading bytes. Both lookups walk the
 * same array in order and return a pointer to a static constant, so the caller frees nothing.
 */
#include <array>

#include "imaging/Bmp.h"
#include "imaging/Codec.h"
#include "imaging/FileExtension.h"
#include "imaging/Jpeg.h"
#include "imaging/Pcx.h"
#include "imaging/Png.h"
#include "imaging/Tiff.h"

namespace imaging {

namespace {
constexpr TCodec kBmp{".bmp", SniffBmp, ReadBmp, WriteBmp};
constexpr TCodec kPng{".png", SniffPng, ReadPng, WritePng};
constexpr TCodec kJpeg{".jpg", SniffJpeg, ReadJpeg, WriteJpeg};
constexpr TCodec kTiff{".tif", SniffTiff, ReadTiff, WriteTiff};
constexpr TCodec kPcx{".pcx", SniffPcx, ReadPcx, WritePcx};
// PCX comes last: its magic is the weakest.
constexpr std::array<const TCodec*, 5> kCodecs{&kBmp, &kPng, &kJpeg, &kTiff, &kPcx};
}  // namespace

// The comparison is exact: ".jpeg" finds nothing here until FormatExtension has turned it into
// ".jpg".
const TCodec* CodecForExtension(std::string_view extension) {
  for (const TCodec* codec : kCodecs)
    if (codec->Extension == extension) return codec;
  return nullptr;
}

bool HasImageExtension(std::string_view fileName) {
  // FormatExtension also lowers the case, so "a.JPEG" counts as an image name.
  return CodecForExtension(FormatExtension(fileName)) != nullptr;
}

const TCodec* CodecForContent(const uint8_t* head, size_t size) {
  for (const TCodec* codec : kCodecs)
    if (codec->Sniff(head, size)) return codec;
  return nullptr;
}

}  // namespace imaging
