#include "imaging/JpegBands.h"

#include <algorithm>
#include <vector>

#include "imaging/BandPipeline.h"

namespace imaging {

namespace {

// Below this many pixels a picture is written in one piece.
constexpr uint64_t kLeastBandedPixels = uint64_t(1) << 20;
// Bands per thread, so that a slow band does not leave the others idle.
constexpr unsigned kBandsPerThread = 4;
constexpr unsigned kMostThreads = 16;
constexpr size_t kBandBuffer = 64 * 1024;

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kSof0 = 0xC0, kSos = 0xDA, kEoi = 0xD9, kRst0 = 0xD0, kDri = 0xDD;

uint32_t McuSize(bool gray) { return gray ? 8 : 16; }

// One band's file as libjpeg wrote it (its restart markers renumbered for
// the joined file).
struct TBandFile {
  TMemorySink Sink;
};

// Numbers the restart markers of entropy-coded data [data, end) from
// `first` on (modulo 8). In such data a 0xFF byte is always followed by a
// stuffed 0 or by a marker.
void RenumberRestarts(std::vector<uint8_t>& file, size_t data, size_t end, uint32_t first) {
  uint32_t n = first;
  for (size_t at = data; at + 1 < end; ++at)
    if (file[at] == kMarker && file[at + 1] >= kRst0 && file[at + 1] <= kRst0 + 7) {
      file[at + 1] = uint8_t(kRst0 + n++ % 8);
      ++at;
    }
}

// Where the parts of a file written by libjpeg lie: its frame header, its
// scan header, and the entropy-coded data between the scan header and the
// end marker.
struct TFileParts {
  size_t Frame = 0;  // the SOF0 marker
  size_t Scan = 0;   // the SOS marker
  size_t Data = 0;   // first byte after the scan header
  size_t End = 0;    // the EOI marker
};

bool FindParts(const std::vector<uint8_t>& file, TFileParts& parts) {
  const size_t size = file.size();
  if (size < 4 || file[0] != kMarker || file[size - 2] != kMarker || file[size - 1] != kEoi) return false;
  parts = {};
  size_t at = 2;
  while (at + 4 <= size && file[at] == kMarker) {
    const uint8_t marker = file[at + 1];
    const size_t length = size_t(file[at + 2]) << 8 | file[at + 3];
    if (marker == kSof0) parts.Frame = at;
    if (marker == kSos) {
      parts.Scan = at;
      parts.Data = at + 2 + length;
      parts.End = size - 2;
      return parts.Frame != 0 && parts.Data <= parts.End;
    }
    at += 2 + length;
  }
  return false;
}

// The first band's headers with the whole picture's height in the frame
// header and the restart interval before the scan header.
std::vector<uint8_t> JoinedHeaders(const std::vector<uint8_t>& first, const TFileParts& parts,
                                   uint32_t height, uint32_t interval) {
  std::vector<uint8_t> headers(first.begin(), first.begin() + ptrdiff_t(parts.Scan));
  headers[parts.Frame + 5] = uint8_t(height >> 8);
  headers[parts.Frame + 6] = uint8_t(height);
  const uint8_t restart[] = {kMarker, kDri, 0, 4, uint8_t(interval >> 8), uint8_t(interval)};
  headers.insert(headers.end(), std::begin(restart), std::end(restart));
  headers.insert(headers.end(), first.begin() + ptrdiff_t(parts.Scan), first.begin() + ptrdiff_t(parts.Data));
  return headers;
}

}  // namespace

TJpegBandPlan JpegBandsOf(uint32_t width, uint32_t height, bool gray, uint32_t mcuRowsPerBand,
                          unsigned threads) {
  const uint32_t mcu = McuSize(gray);
  const uint32_t mcusPerRow = (width + mcu - 1) / mcu;
  // The restart interval is a 16-bit count of MCUs.
  if (mcusPerRow == 0 || mcusPerRow > 65535 || threads < 1) return {};
  const uint64_t bandRows = uint64_t(mcuRowsPerBand) * mcu;
  if (bandRows == 0 || bandRows >= height) return {};
  return {uint32_t(bandRows), mcusPerRow};
}

TJpegBandPlan PlanJpegBands(uint32_t width, uint32_t height, bool gray, unsigned threads) {
  threads = std::min(threads, kMostThreads);
  if (threads < 2 || uint64_t(width) * height < kLeastBandedPixels) return {};
  const uint32_t mcu = McuSize(gray);
  const uint32_t mcuRows = (height + mcu - 1) / mcu;
  const uint32_t bands = threads * kBandsPerThread;
  return JpegBandsOf(width, height, gray, std::max<uint32_t>(1, (mcuRows + bands - 1) / bands), threads);
}

int32_t WriteJpegBands(const TDibView& picture, int quality, const TJpegBandPlan& plan, TByteSink& sink,
                       TProgressReporter& progress) {
  const uint32_t height = picture.Height();
  const size_t count = (height + plan.BandRows - 1) / plan.BandRows;
  const uint32_t mcuRows = plan.BandRows / McuSize(picture.IsGrayRamp());  // intervals of a whole band
  TBandPipeline<TBandFile> bands(count, [&](size_t k, TBandFile& band) -> int32_t {
    const uint32_t y0 = uint32_t(k) * plan.BandRows;
    const uint32_t y1 = std::min(height, y0 + plan.BandRows);
    TProgressReporter silent(nullptr, nullptr);
    const int32_t code = WriteJpegRows(picture, quality, y0, y1, band.Sink, kBandBuffer, silent, true);
    TFileParts parts;
    if (code != ipOk || !FindParts(band.Sink.Bytes(), parts)) return code != ipOk ? code : ipWriteError;
    RenumberRestarts(band.Sink.Bytes(), parts.Data, parts.End, uint32_t(k) * mcuRows);
    return ipOk;
  });
  // The entropy-coded data of each band, ended by a restart marker (the
  // last by the end marker), behind the first band's joined headers.
  return bands.Run([&](size_t k, TBandFile& band) -> int32_t {
    const std::vector<uint8_t>& file = band.Sink.Bytes();
    TFileParts parts;
    if (!FindParts(file, parts)) return ipWriteError;
    if (k == 0) {
      const std::vector<uint8_t> headers = JoinedHeaders(file, parts, height, plan.Interval);
      if (!sink.Write(headers.data(), headers.size())) return sink.Code();
    }
    if (!sink.Write(file.data() + parts.Data, parts.End - parts.Data)) return sink.Code();
    const uint8_t marker[] = {kMarker,
                              k + 1 < count ? uint8_t(kRst0 + (uint32_t(k + 1) * mcuRows - 1) % 8) : kEoi};
    if (!sink.Write(marker, sizeof marker)) return sink.Code();
    if (!progress.Step(std::min<uint64_t>(height, uint64_t(k + 1) * plan.BandRows), height))
      return ipCancelled;
    return ipOk;
  });
}

}  // namespace imaging
