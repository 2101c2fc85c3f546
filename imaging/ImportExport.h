// The graphics import/export library: two calls, each given a parameter
// block, that read a picture file into a packed DIB in a moveable block or
// write one out, choosing the codec by the lower-cased file name extension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/GlobalMemory.h"

// Result codes of the library.
enum : int32_t {
  ipOk = 0,
  ipCancelled = 1,
  ipBadFormat = 2,      // unexpected data format, damaged or of another format
  ipUnknownFormat = 3,  // damaged or of an unrecognised format
  ipCloseError = 4,
  ipOpenError = 5,   // not found
  ipWriteError = 6,  // disk full
  ipEndOfFile = 7,   // unexpected end of file or read error
  ipNoMemory = 8,
  ipUnsupported = 9,  // sub-format not supported
  ipBadParameters = 12,
  ipPatentProtected = 16,
  // Our own: the picture has more pixels than the limit allows (the
  // window program's Options, tintora-cli --max-pixels, or half of the
  // machine's memory), or a side longer than any format holds.
  ipTooLarge = 17,
};

constexpr uint32_t ipBlockSize = 152;   // the block's version check
constexpr uint32_t ipReadFlags = 776;   // hex 308
constexpr uint32_t ipWriteFlags = 778;  // hex 30A, plus the format bits
constexpr uint32_t ipTiffUncompressed = 32;
constexpr uint32_t ipTiffPackBits = 192;
constexpr uint32_t ipPngInterlaced = 65536;
constexpr uint32_t ipJpegQualityShift = 12;  // quality q (1..9) as q << 12

// The metadata of a JPEG, TIFF or PNG file (EXIF, IPTC, XMP and the ICC
// profile) in the library's packed form. Reading fills it; the pixels stay
// as stored, and Orientation tells how they are to be turned upright.
// Writing embeds Packed into JPEG, TIFF and PNG files with the sizes of
// the picture written and the orientation normal; BMP and PCX hold none.
// Metadata never makes a read or a write fail.
enum : int32_t {
  ipMetadataKept = 0,      // all of it (or there was none)
  ipMetadataDamaged = 1,   // a damaged block was dropped, the rest kept
  ipMetadataTooLarge = 2,  // more than 16 MB: all of it dropped
};
struct TIpMetadata {
  std::vector<uint8_t> Packed;  // empty: none
  int32_t Orientation = 1;      // reading: the EXIF orientation 1..8
  int32_t Note = ipMetadataKept;
};

// Percentage 0..100 and an ignored value; 0 goes on, -1 stops the library.
using TIpProgress = int32_t (*)(int32_t percent, int32_t reserved, void* context);

// The parameter block. On a 64-bit machine the fields that carry an address
// are pointer-sized; BlockSize still has to be 152.
struct TIpParams {
  uint32_t BlockSize = 0;
  TIpProgress Progress = nullptr;
  void* ProgressContext = nullptr;  // handed back to Progress
  uint32_t Flags = 0;
  const char* FileName = nullptr;      // zero-terminated
  void* Owner = nullptr;               // owner window of any library window
  platform::HGLOBAL Memory = nullptr;  // out when reading, in when writing
  TIpMetadata* Metadata = nullptr;     // optional: out when reading, in when writing
};

// Reading: BlockSize, FileName, optionally Progress; on success Memory
// receives a packed DIB in a moveable block that the caller owns.
int32_t ipImportInd(TIpParams* params);
// Writing: BlockSize, FileName, Flags (ipWriteFlags plus the format bits),
// Memory (a packed DIB with a 40-byte header, 1, 4, 8 or 24 bits), optionally
// Progress. The file appears only when it is complete; a failed or
// cancelled save leaves an existing file of that name as it was.
int32_t ipExportInd(TIpParams* params);

// The same codecs over bytes in memory (the tests and the fuzzers):
// `extension` such as ".bmp" picks the format as a file name would.
int32_t ipImportMemory(const void* data, size_t size, const char* extension, platform::HGLOBAL* picture,
                       TIpProgress progress = nullptr, void* context = nullptr,
                       TIpMetadata* metadata = nullptr);
int32_t ipExportMemory(platform::HGLOBAL picture, const char* extension, uint32_t flags,
                       std::vector<uint8_t>& bytes, TIpProgress progress = nullptr, void* context = nullptr,
                       const TIpMetadata* metadata = nullptr);
