// A device-independent bitmap as it travels on the Linux clipboard: the bytes
// of a BMP file ("image/bmp"), that is a 14-byte file header followed by the
// DIB. Writing prefixes a packed DIB with the file header; reading takes BMP
// bytes from any program and gives a packed DIB in the one layout the picture
// object expects: a 40-byte info header, its colour table, bottom-up rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/GlobalMemory.h"
#include "platform/WinTypes.h"

namespace platform {

struct GlobalBlockFree {
  void operator()(GlobalBlock* block) const noexcept { GlobalFree(block); }
};
// An owned moveable block; release() hands it to TDIBImage::AttachGlobal.
using TGlobalBlockPtr = std::unique_ptr<GlobalBlock, GlobalBlockFree>;

// The file header of a BMP file holding a DIB of these sizes (header with
// colour table, pixel block); none when the file would pass 4 GiB.
std::optional<std::array<uint8_t, sizeof(BITMAPFILEHEADER)>> BmpFileHeaderFor(uint64_t dibHeaderSize,
                                                                              uint64_t pixelSize);

// File header + DIB header + pixels in one buffer; false when the sizes do
// not fit a BMP file or the memory cannot be had.
bool DibToBmpFile(const uint8_t* dibHeader, size_t dibHeaderSize, const uint8_t* pixels, size_t pixelSize,
                  std::vector<uint8_t>& file);

enum class TBmpReadStatus : uint8_t {
  Ok,
  Invalid,      // not a BMP file, or its sizes do not agree with its bytes
  Truncated,    // a real header, but fewer table or pixel bytes than it says
  Unsupported,  // a real header, but compressed or bit-field pixels
  TooLarge,     // the DIB would pass 4 GiB
  NoMemory,
};

struct TBmpReadResult {
  TBmpReadStatus Status = TBmpReadStatus::Invalid;
  // The header as found (OS/2 and V4/V5 headers translated), valid for Ok,
  // Unsupported and Truncated, so that the caller can tell the bit depth.
  // The header type is packed as stored; here its fields sit on their
  // natural bounds.
  alignas(4) BITMAPINFOHEADER Header{};
  TGlobalBlockPtr Dib;  // Ok only: the packed DIB
};

// Reads the bytes of a BMP file; every size is checked against the bytes
// present, so nothing larger than the input is ever allocated. Depths 1, 4,
// 8, 16, 24 and 32 without compression are read; top-down rows are turned
// bottom-up. Which depths the caller accepts is the caller's choice.
TBmpReadResult BmpFileToDib(const uint8_t* data, size_t size);

}  // namespace platform
