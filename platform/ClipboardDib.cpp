/*
 * Converts between a bitmap in memory (header, colour table, pixels) and the bytes of a BMP file.
 * Writing puts a file header in front of the parts. Reading first checks and normalises the
 * header, then finds the table and the pixels, and only when all of it fits the data allocates a
 * global block and fills it. The result is uniform whatever the file held: a 40-byte header,
 * 4-byte table entries and rows from the bottom up. Sizes are computed in 64 bits and compared
 * with the 32-bit limit before they are narrowed.
 */
#include "platform/ClipboardDib.h"

#include <cstring>
#include <new>

#include "platform/DibLayout.h"

namespace platform {

namespace {

constexpr uint16_t kBmpSignature = 0x4D42;  // "BM"
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kLargestHeaderSize = 124;  // BITMAPV5HEADER
constexpr uint64_t kMaxDibBytes = UINT32_MAX;

template <class T>
T ReadAt(const uint8_t* data, size_t offset) {
  // Copied rather than read through a pointer, because header fields in the file start at offset
  // 14 and need not be aligned. The caller checks that the bytes exist.
  T value;
  std::memcpy(&value, data + offset, sizeof value);
  return value;
}

bool ValidDepth(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// What the header block of the file says, before the pixels are looked at.
struct TFoundHeader {
  BITMAPINFOHEADER Header{};
  uint64_t HeaderBytes = 0;  // the header itself as stored
  uint32_t EntryBytes = 4;   // one colour-table entry as stored
  // Set when the stored height was negative; Header then already holds the positive height.
  bool TopDown = false;
};

TBmpReadStatus ReadHeader(const uint8_t* data, size_t size, TFoundHeader& found) {
  const size_t start = sizeof(BITMAPFILEHEADER);
  // The file header and the size field of the next header are needed first, 18 bytes in all. This
  // also keeps the subtraction below from wrapping.
  if (size < start + sizeof(uint32_t)) return TBmpReadStatus::Invalid;
  if (ReadAt<uint16_t>(data, 0) != kBmpSignature) return TBmpReadStatus::Invalid;
  const uint32_t headerSize = ReadAt<uint32_t>(data, start);
  if (headerSize > size - start) return TBmpReadStatus::Invalid;
  BITMAPINFOHEADER& h = found.Header;
  if (headerSize == kCoreHeaderSize) {
    // OS/2 1.x: 16-bit sizes and 3-byte colour-table entries.
    h.biSize = 40;
    h.biWidth = ReadAt<uint16_t>(data, start + 4);
    h.biHeight = ReadAt<uint16_t>(data, start + 6);
    h.biPlanes = ReadAt<uint16_t>(data, start + 8);
    h.biBitCount = ReadAt<uint16_t>(data, start + 10);
    h.biCompression = BI_RGB;
    found.EntryBytes = 3;
  } else if (headerSize >= sizeof(BITMAPINFOHEADER) && headerSize <= kLargestHeaderSize) {
    // Later headers only add fields behind the first 40 bytes.
    std::memcpy(&h, data + start, sizeof h);
    // Only 40 bytes are kept, so the size must say so. HeaderBytes remembers the stored size,
    // which is needed to find the colour table.
    h.biSize = 40;
  } else {
    return TBmpReadStatus::Invalid;
  }
  found.HeaderBytes = headerSize;
  // INT32_MIN is refused because it has no positive counterpart, and the negation below would
  // overflow.
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || !ValidDepth(h.biBitCount))
    return TBmpReadStatus::Invalid;
  if (h.biHeight < 0) {
    found.TopDown = true;
    h.biHeight = -h.biHeight;
  }
  // Tested last, so that an Unsupported result comes with a checked header that BmpFileToDib can
  // pass on.
  if (h.biCompression != BI_RGB) return TBmpReadStatus::Unsupported;
  return TBmpReadStatus::Ok;
}

}  // namespace

std::optional<std::array<uint8_t, sizeof(BITMAPFILEHEADER)>> BmpFileHeaderFor(uint64_t dibHeaderSize,
                                                                              uint64_t pixelSize) {
  const uint64_t offset = sizeof(BITMAPFILEHEADER) + dibHeaderSize;
  // Both parts are compared with the limit before the sum is, so the sum cannot wrap unnoticed. A
  // 40-byte header with 100 bytes of pixels gives an offset of 54 and a file size of 154.
  if (dibHeaderSize > kMaxDibBytes || pixelSize > kMaxDibBytes || offset + pixelSize > kMaxDibBytes)
    return std::nullopt;
  BITMAPFILEHEADER header{};
  header.bfType = kBmpSignature;
  header.bfSize = uint32_t(offset + pixelSize);
  header.bfOffBits = uint32_t(offset);
  std::array<uint8_t, sizeof(BITMAPFILEHEADER)> bytes;
  std::memcpy(bytes.data(), &header, sizeof header);
  return bytes;
}

bool DibToBmpFile(const uint8_t* dibHeader, size_t dibHeaderSize, const uint8_t* pixels, size_t pixelSize,
                  std::vector<uint8_t>& file) {
  // dibHeaderSize must count the colour table too, since the pixel offset is derived from it.
  // Sizes beyond the limit leave file as it was, while a failed allocation empties it.
  const auto fileHeader = BmpFileHeaderFor(dibHeaderSize, pixelSize);
  if (!fileHeader) return false;
  try {
    file.resize(fileHeader->size() + dibHeaderSize + pixelSize);
  } catch (const std::bad_alloc&) {
    file.clear();
    return false;
  }
  std::memcpy(file.data(), fileHeader->data(), fileHeader->size());
  // A part of size zero is skipped because memcpy must not be given a null pointer even for no
  // bytes.
  if (dibHeaderSize) std::memcpy(file.data() + fileHeader->size(), dibHeader, dibHeaderSize);
  if (pixelSize) std::memcpy(file.data() + fileHeader->size() + dibHeaderSize, pixels, pixelSize);
  return true;
}

TBmpReadResult BmpFileToDib(const uint8_t* data, size_t size) {
  TBmpReadResult result;
  if (!data) return result;
  TFoundHeader found;
  result.Status = ReadHeader(data, size, found);
  if (result.Status != TBmpReadStatus::Ok) {
    if (result.Status == TBmpReadStatus::Unsupported) result.Header = found.Header;
    return result;
  }
  BITMAPINFOHEADER h = found.Header;
  // Back to Invalid for the return on an oversized colour table; the later exits set their own
  // status.
  result.Status = TBmpReadStatus::Invalid;

  // Only palette pictures keep a colour table; the optional table of
  // true-colour pictures means nothing to us and is dropped.
  uint64_t entries = 0;
  if (h.biBitCount <= 8) {
    const uint64_t full = uint64_t(1) << h.biBitCount;
    // A count of 0 stands for the full table. At 4 bits, 0 gives 16 entries, 10 gives 10, and 20
    // is refused.
    entries = h.biClrUsed == 0 ? full : h.biClrUsed;
    if (entries > full) return result;
  }
  const uint64_t tableStart = sizeof(BITMAPFILEHEADER) + found.HeaderBytes;
  const uint64_t tableEnd = tableStart + entries * found.EntryBytes;
  // Cut short: the bytes that are missing would be memory of nobody's.
  result.Header = h;
  // From here on the result carries the header even when reading fails.
  if (tableEnd > size) {
    result.Status = TBmpReadStatus::Truncated;
    return result;
  }

  const uint64_t rowSize = DibRowSize(h);
  const uint64_t height = uint64_t(h.biHeight);
  // The row size is tested by itself first, which keeps the product with the height within 64
  // bits.
  if (rowSize > kMaxDibBytes || rowSize * height > kMaxDibBytes) {
    result.Status = TBmpReadStatus::TooLarge;
    return result;
  }
  const uint64_t imageSize = rowSize * height;
  const uint64_t headerSize = sizeof(BITMAPINFOHEADER) + 4 * entries;
  if (headerSize + imageSize > kMaxDibBytes) {
    result.Status = TBmpReadStatus::TooLarge;
    return result;
  }
  // The pixels start where the file header says when that is plausible;
  // some writers leave it wrong, and then the rows follow the table.
  const uint64_t offBits = ReadAt<uint32_t>(data, 10);
  uint64_t pixelStart;
  // The order of the tests matters: size - offBits is formed only once offBits is known not to
  // exceed size. For a 2 by 2 picture of 24 bits in a 70-byte file, the table ends at 54 and the
  // pixels take 16 bytes. An offset of 54 is used as it is, while 0 falls back to 54.
  if (offBits >= tableEnd && offBits <= size && imageSize <= size - offBits)
    pixelStart = offBits;
  else if (imageSize <= size - tableEnd)
    pixelStart = tableEnd;
  else {
    result.Status = TBmpReadStatus::Truncated;
    return result;
  }

  // Movable memory is what the clipboard expects of a block handed to it.
  TGlobalBlockPtr block(GlobalAlloc(GMEM_MOVEABLE, size_t(headerSize + imageSize)));
  if (!block) {
    result.Status = TBmpReadStatus::NoMemory;
    return result;
  }
  auto* out = static_cast<uint8_t*>(GlobalLock(block.get()));
  // These fields are set from the computed values, so they describe the block and not what the
  // file claimed.
  h.biPlanes = 1;
  h.biSizeImage = uint32_t(imageSize);
  h.biClrUsed = uint32_t(entries);
  h.biClrImportant = 0;
  std::memcpy(out, &h, sizeof h);
  for (uint64_t i = 0; i < entries; ++i) {
    const uint8_t* in = data + tableStart + i * found.EntryBytes;
    // Entries are stored as blue, green, red, with or without a fourth byte. Reading three bytes
    // serves both kinds, and the fourth is written as 0.
    const RGBQUAD quad{in[0], in[1], in[2], 0};
    std::memcpy(out + sizeof h + 4 * i, &quad, sizeof quad);
  }
  uint8_t* pixels = out + headerSize;
  const uint8_t* source = data + pixelStart;
  // The height was already made positive, so the rows have to be turned over to match it: of three
  // rows, source row 0 goes to row 2.
  if (found.TopDown) {
    for (uint64_t y = 0; y < height; ++y)
      std::memcpy(pixels + (height - 1 - y) * rowSize, source + y * rowSize, size_t(rowSize));
  } else if (imageSize) {
    std::memcpy(pixels, source, size_t(imageSize));
  }
  // The lock is released before the block passes to the result, and pixels must not be used after
  // this.
  GlobalUnlock(block.get());
  result.Header = h;
  result.Dib = std::move(block);
  result.Status = TBmpReadStatus::Ok;
  return result;
}

}  // namespace platform
