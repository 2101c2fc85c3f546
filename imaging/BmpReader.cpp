// Reads BMP files: OS/2 core headers (12 bytes), the 40-byte info header and
// its V2 to V5 successors; 1, 4, 8, 16, 24 and 32 bits; RLE4 and RLE8; bit
// field masks; bottom-up and top-down rows. Palette pictures keep their
// depth and table; 16- and 32-bit ones become 24-bit.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "imaging/Bmp.h"
#include "imaging/ByteReader.h"
#include "imaging/ImagingLimits.h"
#include "imaging/RowKernels.h"
#include "platform/WorkerPool.h"

namespace imaging {

namespace {

// Turns a BMP stream into a picture held by a TDibBuilder. ReadBmp drives the work: ReadLayout
// parses and checks the headers into a TBmpLayout, the picture is created from it, ReadTable fills
// the colour table for depths up to 8, and one of three row readers decodes the pixels. The row
// readers start from the source's current position, so the seek to pixelOffset has to come after
// the table is read. Failures travel up as ip codes, and a progress step that returns false ends
// the read with ipCancelled.
constexpr uint32_t kAlphaBitfields = 6;
constexpr uint32_t kBiJpeg = 4;
constexpr uint32_t kBiPng = 5;

// Built byte by byte, low byte first, so neither the host's byte order nor the alignment of p
// matters.
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// What the headers say, checked.
struct TBmpLayout {
  uint32_t width = 0;
  uint32_t height = 0;
  bool topDown = false;
  uint16_t bits = 0;
  // A core header has no compression field, so this default stands for it.
  uint32_t compression = BI_RGB;
  uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  bool core = false;                 // OS/2 header: 3-byte table entries
  int32_t xPelsPerMetre = 0;
  int32_t yPelsPerMetre = 0;
  uint64_t tableStart = 0;
  // Stays 0 above 8 bits, which puts the table's end at its start.
  uint64_t tableEntries = 0;
  uint64_t pixelOffset = 0;
};

// One channel of a bit-field mask: where it lies and how to make 8 bits of it.
struct TChannel {
  uint32_t mask = 0;
  int shift = 0;
  int width = 0;
  // Wider channels drop their low bits: 1023 in 10 bits becomes 1023 >> 2 = 255. Narrower ones are
  // scaled with rounding so that full strength reaches 255: with 5 bits, 31 gives 7920 / 31 = 255
  // and 16 gives 4095 / 31 = 132. A width of 0 would divide by zero; MakeChannel refuses the empty
  // mask that would cause it.
  uint8_t Value(uint32_t pixel) const {
    const uint32_t v = (pixel & mask) >> shift;
    if (width == 8) return uint8_t(v);
    if (width > 8) return uint8_t(v >> (width - 8));
    const uint32_t most = (1u << width) - 1;
    return uint8_t((v * 255 + most / 2) / most);
  }
};

// For 0x07E0 at 16 bits this yields shift 5 and width 6. On failure the channel is left untouched.
bool MakeChannel(uint32_t mask, uint16_t bits, TChannel& channel) {
  if (mask == 0) return false;
  // Shifting a 32-bit value by 32 is undefined, so that depth skips a test no mask could fail
  // anyway.
  if (bits < 32 && (mask >> bits) != 0) return false;
  const int shift = std::countr_zero(mask);
  // Adding 1 to an unbroken run of ones carries past it: 0x3F & 0x40 is 0, while 0x05 & 0x06 is 4.
  // A full 32-bit mask wraps to 0 and passes.
  const uint32_t run = mask >> shift;
  if ((run & (run + 1)) != 0) return false;  // not one contiguous run of bits
  channel = {mask, shift, std::popcount(mask)};
  return true;
}

// Reads forward from the source's current position. The layout may be half filled when the result
// is not ipOk, so it must not be used then.
int32_t ReadLayout(TByteSource& source, TBmpLayout& layout) {
  uint8_t file[14];
  if (!source.ReadExact(file, sizeof file)) return ipEndOfFile;
  if (file[0] != 'B' || file[1] != 'M') return ipUnknownFormat;
  const uint32_t offBits = Get32(file + 10);
  uint8_t info[124] = {};
  if (!source.ReadExact(info, 4)) return ipEndOfFile;
  const uint32_t infoSize = Get32(info);
  if (infoSize == 64 || (infoSize >= 16 && infoSize < 40 && infoSize != 12))
    return ipUnsupported;  // OS/2 2.x
  if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 &&
      infoSize != 124)
    return ipBadFormat;
  // The sizes let through above are at most 124, so this fits info; fields a shorter header lacks
  // stay 0.
  if (!source.ReadExact(info + 4, infoSize - 4)) return ipEndOfFile;

  // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
  int64_t width, height;
  if (infoSize == 12) {
    layout.core = true;
    width = Get16(info + 4);
    height = Get16(info + 6);
    layout.bits = Get16(info + 10);
  } else {
    width = int32_t(Get32(info + 4));
    height = int32_t(Get32(info + 8));
    layout.bits = Get16(info + 14);
    layout.compression = Get32(info + 16);
    layout.xPelsPerMetre = int32_t(Get32(info + 24));
    layout.yPelsPerMetre = int32_t(Get32(info + 28));
  }
  const uint16_t bits = layout.bits;
  if (bits == 0 || bits == 2 || bits == 64) return ipUnsupported;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return ipBadFormat;
  if (width <= 0 || height == 0) return ipBadFormat;
  layout.topDown = height < 0;
  if (height < 0) height = -height;

  switch (layout.compression) {
    case BI_RGB:
      break;
    case BI_RLE8:
      // Run-length data goes with one depth and with bottom-up rows, the order in which ReadRle
      // fills the picture.
      if (bits != 8 || layout.topDown) return ipBadFormat;
      break;
    case BI_RLE4:
      if (bits != 4 || layout.topDown) return ipBadFormat;
      break;
    case BI_BITFIELDS:
    case kAlphaBitfields:
      if (bits != 16 && bits != 32) return ipBadFormat;
      break;
    case kBiJpeg:
    case kBiPng:
      return ipUnsupported;
    default:
      return ipBadFormat;
  }
  if (const int32_t code = PictureSizeCode(uint64_t(width), uint64_t(height)); code != ipOk) return code;
  layout.width = uint32_t(width);
  layout.height = uint32_t(height);

  uint64_t afterHeader = 14 + uint64_t(infoSize);
  if (layout.compression == BI_BITFIELDS || layout.compression == kAlphaBitfields) {
    if (infoSize == 40) {
      // The masks follow the 40-byte header.
      const size_t count = layout.compression == kAlphaBitfields ? 4 : 3;
      uint8_t masks[16];
      if (!source.ReadExact(masks, count * 4)) return ipEndOfFile;
      for (size_t i = 0; i < count; ++i) layout.masks[i] = Get32(masks + 4 * i);
      afterHeader += count * 4;
    } else {
      // Longer headers hold the masks inside themselves, so afterHeader does not move. An alpha
      // mask exists from 56 bytes on.
      for (size_t i = 0; i < 3; ++i) layout.masks[i] = Get32(info + 40 + 4 * i);
      if (infoSize >= 56) layout.masks[3] = Get32(info + 52);
    }
  } else if (bits == 16) {
    // Five bits for each colour; the top bit belongs to no channel.
    layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
  } else if (bits == 32) {
    // The fourth byte gets no alpha mask, so its content is ignored.
    layout.masks[0] = 0xFF0000, layout.masks[1] = 0xFF00, layout.masks[2] = 0xFF;
  }

  layout.tableStart = afterHeader;
  const uint64_t entrySize = layout.core ? 3 : 4;
  if (bits <= 8) {
    const uint32_t clrUsed = layout.core ? 0 : Get32(info + 32);
    const uint64_t most = uint64_t(1) << bits;
    // A count of 0 means a full table, and one too large for the depth is treated the same way.
    // With 8 bits, a 40-byte header and pixels at 118, the step below cuts 256 entries to (118 -
    // 54) / 4 = 16.
    uint64_t entries = clrUsed == 0 || clrUsed > most ? most : clrUsed;
    // A table that would run into the pixels ends where they begin.
    if (offBits > afterHeader && (offBits - afterHeader) / entrySize < entries)
      entries = (offBits - afterHeader) / entrySize;
    layout.tableEntries = entries;
  }
  const uint64_t tableEnd = afterHeader + layout.tableEntries * entrySize;
  // An offset that points into the headers or the table is overruled: the pixels are then taken to
  // follow the table directly.
  layout.pixelOffset = offBits >= tableEnd ? offBits : tableEnd;
  if (layout.pixelOffset > source.Size()) return ipEndOfFile;
  return ipOk;
}

// Seeks for itself and leaves the source behind the table. Entries store blue first; the fourth
// byte of the longer form is not used.
int32_t ReadTable(TByteSource& source, const TBmpLayout& layout, TDibBuilder& picture) {
  const size_t entrySize = layout.core ? 3 : 4;
  std::vector<uint8_t> table(size_t(layout.tableEntries) * entrySize);
  if (!source.Seek(layout.tableStart) || !source.ReadExact(table.data(), table.size())) return ipEndOfFile;
  for (size_t i = 0; i < layout.tableEntries; ++i) {
    const uint8_t* e = table.data() + i * entrySize;
    picture.SetTableEntry(uint32_t(i), e[2], e[1], e[0]);
  }
  return ipOk;
}

// Rows stored as the DIB stores them (1, 4, 8 and 24 bits, no compression):
// bands of rows read by positional reads on the worker threads straight
// into the picture, and reported in order.
int32_t ReadDirectRows(TByteSource& source, const TBmpLayout& layout, TProgressReporter& progress,
                       TDibBuilder& picture) {
  const size_t stride = picture.Stride();
  // Bytes of a row that hold pixels: 5 pixels at 4 bits need 3 of the 4 bytes in the stride.
  const size_t used = (size_t(layout.bits) * layout.width + 7) / 8;
  // The positional reads count from here, so the caller must have sought to the pixels.
  const uint64_t start = source.Position();
  const uint32_t height = layout.height;
  // Set by whichever thread meets a short read; the calling thread looks at it after each band.
  std::atomic<bool> cut{false};
  // Band [first, end) of the file's rows; the last row may lack its padding.
  const TBandFunc work = [&](int32_t first, int32_t end) {
    const uint64_t at = start + uint64_t(first) * stride;
    if (!layout.topDown) {
      // File rows and DIB rows are both bottom-up: one read for the band.
      const size_t bytes = stride * size_t(end - first);
      // Picture rows count from the top, so file row `first` is picture row height - 1 - first,
      // and the rest of the band follows it in memory.
      const size_t got = source.ReadAt(at, picture.Row(height - 1 - uint32_t(first)), bytes);
      if (got < bytes && !(uint32_t(end) == height && got >= bytes - stride + used)) cut = true;
      return;
    }
    // File order runs against memory order here, so each row needs a read of its own.
    for (int32_t r = first; r < end; ++r) {
      const size_t got = source.ReadAt(at + uint64_t(r - first) * stride, picture.Row(uint32_t(r)), stride);
      if (got < stride && !(uint32_t(r) + 1 == height && got >= used)) cut = true;
    }
  };
  TRowJob job(int32_t(height), int32_t(ProgressBandRows(height, stride)), work);
  const TPooledJob pooled(job);
  for (int32_t band = 0; band < job.Bands(); ++band) {
    WaitForBand(job, band);
    // The flag may come from a later band, but the file is too short either way.
    if (cut) return ipEndOfFile;
    // The last band may be partial: 100 rows in bands of 64 report 64, then 100.
    const uint32_t rows = std::min<uint32_t>(height, uint32_t(band + 1) * uint32_t(job.BandRows()));
    if (!progress.Step(rows, height)) return ipCancelled;
  }
  return ipOk;
}

// 16- and 32-bit rows through their bit fields.
class TBitfieldRows {
 public:
  // Has to return ipOk before the other methods are used, since they rely on the channels and
  // pixel size set here.
  int32_t Init(const TBmpLayout& layout) {
    for (int c = 0; c < 3; ++c)
      if (!MakeChannel(layout.masks[c], layout.bits, channels_[c])) return ipBadFormat;
    hasAlpha_ = layout.masks[3] != 0;
    if (hasAlpha_ && !MakeChannel(layout.masks[3], layout.bits, channels_[3])) return ipBadFormat;
    const uint32_t all[4] = {layout.masks[0], layout.masks[1], layout.masks[2],
                             hasAlpha_ ? layout.masks[3] : 0};
    // Channels that share a bit are refused; a missing alpha mask counts as 0 and overlaps
    // nothing.
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b)
        if (all[a] & all[b]) return ipBadFormat;
    bytes_ = layout.bits / 8;
    // The common layout of blue, green, red and an unused byte needs no mask arithmetic, so
    // Convert hands it to ColourToBgr.
    plain32_ = bytes_ == 4 && !hasAlpha_ && layout.masks[0] == 0xFF0000 && layout.masks[1] == 0xFF00 &&
               layout.masks[2] == 0xFF;
    return ipOk;
  }
  bool HasAlpha() const { return hasAlpha_; }
  // plain32_ stays false after this, as Init saw an alpha mask, so Convert still goes through the
  // masks.
  void IgnoreAlpha() { hasAlpha_ = false; }
  bool AnyAlpha(const uint8_t* row, size_t width) const {
    for (size_t x = 0; x < width; ++x)
      if (Pixel(row + x * bytes_) & channels_[3].mask) return true;
    return false;
  }
  void Convert(const uint8_t* row, uint8_t* bgr, size_t width) const {
    if (plain32_) return ColourToBgr(row, 4, 2, 1, 0, -1, false, bgr, width);
    for (size_t x = 0; x < width; ++x, row += bytes_, bgr += 3) {
      const uint32_t p = Pixel(row);
      const uint8_t r = channels_[0].Value(p), g = channels_[1].Value(p), b = channels_[2].Value(p);
      if (hasAlpha_) {
        const uint8_t a = channels_[3].Value(p);
        // The 24-bit result cannot carry alpha, so it is worked into the colours here.
        bgr[0] = OnWhite(b, a), bgr[1] = OnWhite(g, a), bgr[2] = OnWhite(r, a);
      } else {
        bgr[0] = b, bgr[1] = g, bgr[2] = r;
      }
    }
  }

 private:
  uint32_t Pixel(const uint8_t* p) const { return bytes_ == 2 ? Get16(p) : Get32(p); }
  TChannel channels_[4];
  bool hasAlpha_ = false;
  bool plain32_ = false;
  size_t bytes_ = 2;
};

int32_t ReadBitfieldRows(TByteSource& source, const TBmpLayout& layout, TProgressReporter& progress,
                         TDibBuilder& picture) {
  TBitfieldRows rows;
  if (const int32_t code = rows.Init(layout); code != ipOk) return code;
  // Rows are padded to 4 bytes: 3 pixels at 16 bits use 6 bytes and take up 8.
  const size_t fileStride = ((size_t(layout.bits) * layout.width + 31) / 32) * 4;
  const size_t used = size_t(layout.bits / 8) * layout.width;
  std::vector<uint8_t> row(fileStride);
  if (rows.HasAlpha()) {
    // Many writers give an alpha mask and leave every alpha 0: such a
    // picture is opaque, not empty.
    bool any = false;
    for (uint32_t r = 0; r < layout.height && !any; ++r) {
      if (source.Read(row.data(), fileStride) < used) return ipEndOfFile;
      any = rows.AnyAlpha(row.data(), layout.width);
    }
    if (!any) rows.IgnoreAlpha();
    // The search for alpha has moved the source; the main pass must start again at the first
    // stored row.
    if (!source.Seek(layout.pixelOffset)) return ipEndOfFile;
  }
  for (uint32_t r = 0; r < layout.height; ++r) {
    const size_t got = source.Read(row.data(), fileStride);
    // The last row may end without its padding; a short row anywhere else means the data was cut
    // off.
    if (got < fileStride && !(r + 1 == layout.height && got >= used)) return ipEndOfFile;
    rows.Convert(row.data(), picture.Row(layout.topDown ? r : layout.height - 1 - r), layout.width);
    if (!progress.Step(r + 1, layout.height)) return ipCancelled;
  }
  return ipOk;
}

// RLE8 and RLE4: runs, absolute runs, end of line, deltas, end of bitmap.
// Anything that would step past the row or the picture is damage.
int32_t ReadRle(TByteSource& source, const TBmpLayout& layout, TProgressReporter& progress,
                TDibBuilder& picture) {
  const bool four = layout.compression == BI_RLE4;
  const uint32_t width = layout.width, height = layout.height;
  TByteReader in(source);
  // Between codes x can reach width and y can reach height. The row pointer then stays on the last
  // row, so each branch that writes checks both first.
  uint32_t x = 0, y = 0;  // y counts stored rows from the bottom
  uint8_t* row = picture.Row(height - 1);
  auto put = [&](uint8_t value) {
    if (four) {
      uint8_t& byte = row[x >> 1];
      // Two pixels share a byte, the even x in the high half, so the neighbour's half is kept.
      byte = (x & 1) ? uint8_t((byte & 0xF0) | (value & 15)) : uint8_t((byte & 0x0F) | (value << 4));
    } else {
      row[x] = value;
    }
    ++x;
  };
  auto nextRow = [&]() -> bool {
    x = 0;
    ++y;
    if (y < height) row = picture.Row(height - 1 - y);
    return progress.Step(y, height);
  };
  for (;;) {
    uint8_t count, value;
    // A stream without an end-of-bitmap code is accepted once every row has been ended.
    if (!in.Next(count) || !in.Next(value)) return y >= height ? ipOk : ipEndOfFile;
    if (count > 0) {
      if (y >= height || x + count > width) return ipBadFormat;
      // A 4-bit run alternates the two halves of value, counted from the start of the run and not
      // from x: 3 pixels of 0xAB give A, B, A.
      for (uint32_t i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 15 : value >> 4) : value);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        if (y >= height) return ipBadFormat;
        if (!nextRow()) return ipCancelled;
        break;
      case 1:  // end of bitmap
        return ipOk;
      case 2: {  // delta
        uint8_t dx, dy;
        if (!in.Next(dx) || !in.Next(dy)) return ipEndOfFile;
        if (x + dx > width || y + dy >= height) return ipBadFormat;
        x += dx;
        for (uint32_t i = 0; i < dy; ++i) {
          // nextRow sets x to 0, but a delta moves up and keeps its column. The pixels it passes
          // over are not written.
          const uint32_t keep = x;
          if (!nextRow()) return ipCancelled;
          x = keep;
        }
        break;
      }
      default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
        const uint32_t pixels = value;
        if (y >= height || x + pixels > width) return ipBadFormat;
        // Five 4-bit pixels take 3 bytes, so a padding byte follows; four take 2 and none does.
        const uint32_t bytes = four ? (pixels + 1) / 2 : pixels;
        uint8_t b = 0;
        for (uint32_t i = 0; i < pixels; ++i) {
          if (!four || (i & 1) == 0)
            if (!in.Next(b)) return ipEndOfFile;
          put(four ? ((i & 1) ? b & 15 : b >> 4) : b);
        }
        if ((bytes & 1) && !in.Skip(1)) return ipEndOfFile;
        break;
      }
    }
  }
}

}  // namespace

bool SniffBmp(const uint8_t* head, size_t size) { return size >= 2 && head[0] == 'B' && head[1] == 'M'; }

int32_t ReadBmp(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture) {
  TBmpLayout layout;
  if (const int32_t code = ReadLayout(source, layout); code != ipOk) return code;
  const uint64_t fileStride = ((uint64_t(layout.bits) * layout.width + 31) / 32) * 4;
  // The length of run-length data cannot be told from the dimensions, so such files skip the size
  // check; ReadRle finds a short one as it decodes.
  const bool rle = layout.compression == BI_RLE4 || layout.compression == BI_RLE8;
  if (!rle) {
    // Refuse a picture the file cannot hold before allocating for it.
    const uint64_t lastRow = (uint64_t(layout.bits) * layout.width + 7) / 8;
    // The last row counts without padding, as the row readers accept that. An 8-bit picture of 5
    // by 2 pixels at offset 1078 needs 1078 + 8 + 5 = 1091 bytes.
    if (layout.pixelOffset + fileStride * (layout.height - 1) + lastRow > source.Size()) return ipEndOfFile;
  }
  const uint16_t outBits = layout.bits <= 8 ? layout.bits : 24;
  if (const int32_t code = picture.Create(layout.width, layout.height, outBits); code != ipOk) return code;
  picture.SetResolution(layout.xPelsPerMetre, layout.yPelsPerMetre);
  if (layout.bits <= 8)
    if (const int32_t code = ReadTable(source, layout, picture); code != ipOk) return code;
  if (!source.Seek(layout.pixelOffset)) return ipEndOfFile;
  if (rle) return ReadRle(source, layout, progress, picture);
  if (layout.bits == 16 || layout.bits == 32) return ReadBitfieldRows(source, layout, progress, picture);
  return ReadDirectRows(source, layout, progress, picture);
}

}  // namespace imaging
