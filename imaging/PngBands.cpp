#include "imaging/PngBands.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "imaging/BandPipeline.h"
#include "imaging/ImportExport.h"
#include "imaging/PngFilter.h"

namespace imaging {

namespace {

// Below this many pixels a picture is written in one piece.
constexpr uint64_t kLeastBandedPixels = uint64_t(1) << 20;
// A band starts deflate's window afresh, which costs a few hundred bytes;
// bands of at least this many filtered bytes pay that from the 12 bytes
// that every 8 KB IDAT chunk of libpng's costs, so the file stays no larger.
constexpr uint64_t kLeastBandBytes = uint64_t(1) << 20;
// Bands per thread, so that a slow band does not leave the others idle.
constexpr uint32_t kBandsPerThread = 4;

// libpng's measure of a filtered row: the bytes as signed values, summed
// by size.
uint64_t RowCost(const uint8_t* row, size_t bytes) {
  uint64_t sum = 0;
  for (size_t i = 0; i < bytes; ++i) sum += row[i] < 128 ? row[i] : 256 - row[i];
  return sum;
}

// The rows of the picture as PNG stores them, and their filtering.
class TPngRows {
 public:
  explicit TPngRows(const TDibView& picture)
      : picture_(picture),
        bytes_((size_t(picture.Width()) * picture.Bits() + 7) / 8),
        pixelBytes_(picture.Bits() == 24 ? 3 : 1) {}

  size_t Bytes() const { return bytes_; }
  // Filtered size of a row: the filter byte and the row.
  size_t Filtered() const { return bytes_ + 1; }

  // Row y as stored: red, green, blue for 24 bits.
  void Raw(uint32_t y, uint8_t* out) const {
    const uint8_t* in = picture_.Row(y);
    if (pixelBytes_ == 1) {
      std::memcpy(out, in, bytes_);
      return;
    }
    for (size_t x = 0; x < bytes_; x += 3) out[x] = in[x + 2], out[x + 1] = in[x + 1], out[x + 2] = in[x];
  }

  // Filters rows [y0, y1) into out (Filtered() bytes each), the first as
  // the first row of a picture is: with nothing above it, Paeth gives the
  // Sub bytes and Sub is chosen. `above`, `row` and `paeth` are scratch rows.
  void Filter(uint32_t y0, uint32_t y1, uint8_t* out, std::vector<uint8_t>& above, std::vector<uint8_t>& row,
              std::vector<uint8_t>& paeth) const {
    std::fill(above.begin(), above.end(), uint8_t(0));
    const size_t bpp = pixelBytes_;
    for (uint32_t y = y0; y < y1; ++y, out += Filtered()) {
      Raw(y, row.data());
      uint8_t* sub = out + 1;
      for (size_t i = 0; i < bytes_; ++i) {
        const int a = i >= bpp ? row[i - bpp] : 0, b = above[i], c = i >= bpp ? above[i - bpp] : 0;
        sub[i] = uint8_t(row[i] - a);
        paeth[i] = uint8_t(row[i] - PaethPredictor(a, b, c));
      }
      // The Paeth row only where it is strictly cheaper, as libpng decides.
      if (RowCost(paeth.data(), bytes_) < RowCost(sub, bytes_)) {
        out[0] = 4;
        std::memcpy(sub, paeth.data(), bytes_);
      } else {
        out[0] = 1;
      }
      std::swap(above, row);
    }
  }

 private:
  const TDibView& picture_;
  size_t bytes_;
  size_t pixelBytes_;
};

struct TBand {
  std::vector<uint8_t> Deflated;
  uLong Adler = 1;
  size_t Length = 0;  // filtered bytes
};

// Filters and deflates rows [y0, y1) of `rows` (height rows in all) into
// band: a raw deflate stream of its filtered bytes that needs nothing
// before it.
int32_t DeflateBand(const TPngRows& rows, int level, uint32_t y0, uint32_t y1, uint32_t height, TBand& band) {
  const size_t filtered = rows.Filtered();
  std::vector<uint8_t> data(size_t(y1 - y0) * filtered);
  std::vector<uint8_t> above(rows.Bytes()), row(rows.Bytes()), paeth(rows.Bytes());
  rows.Filter(y0, y1, data.data(), above, row, paeth);
  const uint8_t* own = data.data();
  band.Length = size_t(y1 - y0) * filtered;
  band.Adler = adler32_z(adler32(0, nullptr, 0), own, band.Length);

  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return ipNoMemory;
  struct TEnd {
    z_stream& z;
    ~TEnd() { deflateEnd(&z); }
  } end{z};
  const bool last = y1 == height;
  band.Deflated.resize(deflateBound(&z, uLong(band.Length)) + 16);
  z.next_in = const_cast<Bytef*>(own);
  z.avail_in = uInt(band.Length);
  z.next_out = band.Deflated.data();
  z.avail_out = uInt(band.Deflated.size());
  const int result = deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
  if (result != (last ? Z_STREAM_END : Z_OK) || z.avail_in != 0) return ipWriteError;
  band.Deflated.resize(band.Deflated.size() - z.avail_out);
  return ipOk;
}

// The zlib header of a stream with a 32 KB window; FLEVEL as zlib sets it.
void ZlibHeader(int level, uint8_t header[2]) {
  const unsigned flevel = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  const unsigned cmf = 0x78, flg = flevel << 6;
  header[0] = uint8_t(cmf);
  header[1] = uint8_t(flg + 31 - (cmf * 256 + flg) % 31);
}

void BigEndian(uint32_t value, uint8_t out[4]) {
  out[0] = uint8_t(value >> 24), out[1] = uint8_t(value >> 16), out[2] = uint8_t(value >> 8),
  out[3] = uint8_t(value);
}

// A chunk of the given type whose data are the parts one after another.
bool WriteChunk(TByteSink& sink, const char type[5],
                std::initializer_list<std::pair<const uint8_t*, size_t>> parts) {
  size_t length = 0;
  for (const auto& part : parts) length += part.second;
  uint8_t head[8];
  BigEndian(uint32_t(length), head);
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32_z(crc32(0, nullptr, 0), head + 4, 4);
  if (!sink.Write(head, sizeof head)) return false;
  for (const auto& [data, size] : parts) {
    crc = crc32_z(crc, data, size);
    if (size > 0 && !sink.Write(data, size)) return false;
  }
  uint8_t tail[4];
  BigEndian(uint32_t(crc), tail);
  return sink.Write(tail, sizeof tail);
}

}  // namespace

uint32_t PngBandRows(uint32_t width, uint32_t height, uint16_t bits, int threads) {
  if ((bits != 8 && bits != 24) || threads < 2 || uint64_t(width) * height < kLeastBandedPixels) return 0;
  const uint32_t bands = uint32_t(threads) * kBandsPerThread;
  const uint64_t filtered = uint64_t(width) * (bits / 8) + 1;
  const uint64_t rows =
      std::max<uint64_t>((height + bands - 1) / bands, (kLeastBandBytes + filtered - 1) / filtered);
  return rows >= height ? 0 : uint32_t(rows);
}

int32_t WritePngBands(const TDibView& picture, int level, uint32_t bandRows, TByteSink& sink,
                      TProgressReporter& progress) {
  const TPngRows rows(picture);
  const uint32_t height = picture.Height();
  const size_t count = (height + bandRows - 1) / bandRows;
  TBandPipeline<TBand> bands(count, [&](size_t k, TBand& band) {
    const uint32_t y0 = uint32_t(k) * bandRows;
    return DeflateBand(rows, level, y0, std::min(height, y0 + bandRows), height, band);
  });
  auto failed = [&]() -> int32_t { return sink.Code() != ipOk ? sink.Code() : ipWriteError; };
  // One IDAT chunk per band; the first also holds the zlib header, the last
  // the Adler-32 of the whole stream.
  uint8_t header[2];
  ZlibHeader(level, header);
  uint8_t layout[8];
  BigEndian(bandRows, layout);
  BigEndian(uint32_t(count), layout + 4);
  if (!WriteChunk(sink, kPngBandChunk, {{layout, sizeof layout}})) return failed();
  uLong adler = adler32(0, nullptr, 0);
  const int32_t code = bands.Run([&](size_t k, TBand& band) -> int32_t {
    adler = adler32_combine(adler, band.Adler, z_off_t(band.Length));
    uint8_t trailer[4];
    BigEndian(uint32_t(adler), trailer);
    if (!WriteChunk(sink, "IDAT",
                    {{header, k == 0 ? sizeof header : 0},
                     {band.Deflated.data(), band.Deflated.size()},
                     {trailer, k + 1 == count ? sizeof trailer : 0}}))
      return failed();
    if (!progress.Step(std::min<uint64_t>(height, uint64_t(k + 1) * bandRows), height)) return ipCancelled;
    return ipOk;
  });
  if (code != ipOk) return code;
  return WriteChunk(sink, "IEND", {}) ? ipOk : failed();
}

}  // namespace imaging
