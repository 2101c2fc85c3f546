#include "imaging/PngBandReader.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

#include "imaging/ImportExport.h"
#include "imaging/PngFilter.h"
#include "imaging/RowKernels.h"
#include "platform/WorkerPool.h"

namespace imaging {

namespace {

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Where a band's IDAT chunk lies: its data and the CRC behind them.
struct TBandChunk {
  uint64_t Data = 0;
  uint32_t Length = 0;
  uint32_t Rows = 0;
};

// How a band came out.
enum class TBandState : uint8_t { Ok, NotBanded, Damaged, NoMemory };

// Undoes the filter of one row in place; `above` is the row before it
// unfiltered, nullptr for none (then only None and Sub may stand there).
bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* above, size_t bytes, size_t bpp) {
  switch (type) {
    case 0:
      return true;
    case 1:
      for (size_t i = bpp; i < bytes; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
      return true;
    case 2:
      if (!above) return false;
      for (size_t i = 0; i < bytes; ++i) row[i] = uint8_t(row[i] + above[i]);
      return true;
    case 3:
      if (!above) return false;
      for (size_t i = 0; i < bytes; ++i)
        row[i] = uint8_t(row[i] + ((i >= bpp ? row[i - bpp] : 0) + above[i]) / 2);
      return true;
    case 4:
      if (!above) return false;
      for (size_t i = 0; i < bytes; ++i)
        row[i] = uint8_t(
            row[i] + PaethPredictor(i >= bpp ? row[i - bpp] : 0, above[i], i >= bpp ? above[i - bpp] : 0));
      return true;
  }
  return false;
}

class TBandInflater {
 public:
  TBandInflater(const TByteSource& source, uint32_t width, int pixelBytes, TDibBuilder& picture)
      : source_(source),
        width_(width),
        bpp_(size_t(pixelBytes)),
        rowBytes_(size_t(width) * bpp_),
        picture_(picture) {}

  // Band k: chunk CRC, inflate, Adler-32, unfilter into the picture rows
  // from `firstRow` on. The first band's data start with the zlib header,
  // the last one's end with the stream's Adler-32.
  TBandState Read(const TBandChunk& chunk, uint32_t firstRow, bool first, bool last, uLong& adler,
                  uint32_t& stored) const {
    std::vector<uint8_t> data(size_t(chunk.Length) + 4);
    if (source_.ReadAt(chunk.Data, data.data(), data.size()) != data.size()) return TBandState::Damaged;
    static constexpr uint8_t kIdat[4] = {'I', 'D', 'A', 'T'};
    uLong crc = crc32_z(crc32(0, nullptr, 0), kIdat, 4);
    crc = crc32_z(crc, data.data(), chunk.Length);
    if (uint32_t(crc) != BigEndian32(data.data() + chunk.Length)) return TBandState::Damaged;
    const uint8_t* in = data.data();
    size_t inBytes = chunk.Length;
    if (first) {
      // Deflate with a window of at most 32 KB and no preset dictionary.
      if (inBytes < 2 || (in[0] & 0x0F) != 8 || (in[0] >> 4) > 7 || (in[1] & 0x20) ||
          (uint32_t(in[0]) * 256 + in[1]) % 31 != 0)
        return TBandState::Damaged;
      in += 2, inBytes -= 2;
    }
    if (last) {
      if (inBytes < 4) return TBandState::Damaged;
      stored = BigEndian32(in + inBytes - 4);
      inBytes -= 4;
    }
    const size_t filtered = rowBytes_ + 1;
    const size_t expected = size_t(chunk.Rows) * filtered;
    std::vector<uint8_t> rows(expected + 1);  // one byte more shows a band that runs on
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return TBandState::NoMemory;
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = uInt(inBytes);
    z.next_out = rows.data();
    z.avail_out = uInt(rows.size());
    const int result = inflate(&z, Z_SYNC_FLUSH);
    const size_t made = rows.size() - z.avail_out;
    const bool ended = result == Z_STREAM_END;
    inflateEnd(&z);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return TBandState::Damaged;
    // The band is ours when its data give exactly its rows, the last band
    // ending the stream and no other.
    if (made != expected || z.avail_in != 0 || ended != last) return TBandState::NotBanded;
    adler = adler32_z(adler32(0, nullptr, 0), rows.data(), expected);
    for (uint32_t r = 0; r < chunk.Rows; ++r) {
      uint8_t* row = rows.data() + size_t(r) * filtered;
      const uint8_t* above = r > 0 ? row - filtered + 1 : nullptr;
      if (row[0] > 4) return TBandState::Damaged;
      if (!Unfilter(row[0], row + 1, above, rowBytes_, bpp_)) return TBandState::NotBanded;
      uint8_t* target = picture_.Row(firstRow + r);
      if (bpp_ == 3)
        RgbToBgr(row + 1, target, width_);
      else
        std::memcpy(target, row + 1, rowBytes_);
    }
    return TBandState::Ok;
  }

 private:
  const TByteSource& source_;
  const uint32_t width_;
  const size_t bpp_, rowBytes_;
  TDibBuilder& picture_;
};

}  // namespace

bool ParsePngBandLayout(const uint8_t* data, size_t size, TPngBandLayout& layout) {
  if (size != 8) return false;
  const TPngBandLayout read{BigEndian32(data), BigEndian32(data + 4)};
  if (read.BandRows == 0 || read.Bands == 0) return false;
  layout = read;
  return true;
}

int32_t ReadPngBands(const TByteSource& source, uint64_t idat, uint32_t width, uint32_t height,
                     int pixelBytes, const TPngBandLayout& layout, TProgressReporter& progress,
                     TDibBuilder& picture) {
  if (pixelBytes != 1 && pixelBytes != 3) return kPngNotBanded;
  if (layout.BandRows == 0 || layout.Bands == 0) return kPngNotBanded;
  if (uint64_t(layout.Bands) != (uint64_t(height) + layout.BandRows - 1) / layout.BandRows)
    return kPngNotBanded;
  // One IDAT chunk per band, no more, each no larger than its rows could
  // make deflated; found before anything is allocated or read.
  const uint64_t filtered = uint64_t(width) * uint64_t(pixelBytes) + 1;
  std::vector<TBandChunk> chunks(layout.Bands);
  uint64_t at = idat;
  for (uint32_t k = 0; k <= layout.Bands; ++k) {
    uint8_t head[8];
    if (source.ReadAt(at, head, sizeof head) != sizeof head) return kPngNotBanded;
    const bool isIdat = std::memcmp(head + 4, "IDAT", 4) == 0;
    if (k == layout.Bands) {
      if (isIdat) return kPngNotBanded;
      break;
    }
    const uint32_t length = BigEndian32(head);
    const uint32_t rows = std::min(layout.BandRows, height - k * layout.BandRows);
    const uint64_t raw = rows * filtered;
    if (!isIdat || raw > (uint64_t(1) << 30) || length > raw + raw / 64 + 1024 ||
        at + 12 + length > source.Size())
      return kPngNotBanded;
    chunks[k] = {at + 8, length, rows};
    at += 12 + uint64_t(length);
  }

  const TBandInflater inflater(source, width, pixelBytes, picture);
  std::vector<TBandState> states(layout.Bands, TBandState::Ok);
  std::vector<uLong> adlers(layout.Bands);
  uint32_t stored = 0;
  const TBandFunc work = [&](int32_t first, int32_t end) {
    for (int32_t k = first; k < end; ++k) {
      const uint32_t band = uint32_t(k);
      try {
        states[band] = inflater.Read(chunks[band], band * layout.BandRows, band == 0,
                                     band + 1 == layout.Bands, adlers[band], stored);
      } catch (const std::bad_alloc&) {
        states[band] = TBandState::NoMemory;
      }
    }
  };
  TRowJob job(int32_t(layout.Bands), 1, work);
  const TPooledJob pooled(job);
  uLong adler = adler32(0, nullptr, 0);
  for (uint32_t k = 0; k < layout.Bands; ++k) {
    WaitForBand(job, int32_t(k));
    switch (states[k]) {
      case TBandState::Ok:
        break;
      case TBandState::NotBanded:
        return kPngNotBanded;
      case TBandState::Damaged:
        return ipBadFormat;
      case TBandState::NoMemory:
        return ipNoMemory;
    }
    adler = adler32_combine(adler, adlers[k], z_off_t(uint64_t(chunks[k].Rows) * filtered));
    if (!progress.Step(uint64_t(k) * layout.BandRows + chunks[k].Rows, height)) return ipCancelled;
  }
  return uint32_t(adler) == stored ? ipOk : ipBadFormat;
}

}  // namespace imaging
