#include "imaging/JpegBandReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "imaging/ImagingLimits.h"
#include "imaging/JpegGlue.h"
#include "platform/WorkerPool.h"

namespace imaging {

namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kSof0 = 0xC0, kSof1 = 0xC1, kSos = 0xDA, kEoi = 0xD9, kRst0 = 0xD0;
// Bands per free thread: each band also decodes the intervals beside it, so
// every band more costs two intervals. A picture whose workers are all busy
// elsewhere (in a batch) is still cut into a few bands, for those that come
// free while it is decoded.
constexpr uint32_t kBandsPerThread = 2;
constexpr uint32_t kLeastBands = 4;
// Headers larger than this (metadata, mostly) go to the usual reader: every
// band's file carries them.
constexpr size_t kMostHeaderBytes = size_t(1) << 20;

// Where the parts of the file lie (offsets from its first byte): the frame
// header, the scan header, and the entropy-coded data of every interval
// without the markers between them.
struct TFileLayout {
  size_t Frame = 0;
  size_t Scan = 0;
  size_t Data = 0;
  std::vector<size_t> Begin, End;  // interval i: [Begin[i], End[i])
};

bool IsOtherFrame(uint8_t marker) {
  return marker >= 0xC2 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The headers up to the scan's data: a baseline or extended frame of 8-bit
// samples and nothing but marker segments.
bool FindHeaders(const std::vector<uint8_t>& file, TFileLayout& layout) {
  const size_t size = file.size();
  size_t at = 2;
  while (at + 4 <= size && at <= kMostHeaderBytes) {
    if (file[at] != kMarker) return false;
    const uint8_t marker = file[at + 1];
    const size_t length = size_t(file[at + 2]) << 8 | file[at + 3];
    if (length < 2 || at + 2 + length > size || IsOtherFrame(marker)) return false;
    if (marker == kSof0 || marker == kSof1) {
      if (layout.Frame != 0 || length < 8 || file[at + 4] != 8) return false;
      layout.Frame = at;
    }
    if (marker == kSos) {
      layout.Scan = at;
      layout.Data = at + 2 + length;
      return layout.Frame != 0;
    }
    at += 2 + length;
  }
  return false;
}

// The intervals of the entropy-coded data: each ends at the restart marker
// that comes next in turn, the last at the end marker. A 0xFF byte inside
// the data is followed by a stuffed 0; anything else (fill bytes, markers
// out of turn, a missing end) is not this layout.
bool FindIntervals(const std::vector<uint8_t>& file, size_t intervals, TFileLayout& layout) {
  const uint8_t* bytes = file.data();
  const size_t size = file.size();
  layout.Begin.assign(1, layout.Data);
  layout.End.clear();
  size_t at = layout.Data;
  while (at < size) {
    const void* found = std::memchr(bytes + at, kMarker, size - at);
    if (!found) return false;
    const size_t ff = size_t(static_cast<const uint8_t*>(found) - bytes);
    if (ff + 1 >= size) return false;
    const uint8_t next = bytes[ff + 1];
    at = ff + 2;
    if (next == 0) continue;
    const size_t done = layout.End.size();
    if (next == kEoi) {
      layout.End.push_back(ff);
      return layout.End.size() == intervals;
    }
    if (next != kRst0 + done % 8 || done + 1 >= intervals) return false;
    layout.End.push_back(ff);
    layout.Begin.push_back(at);
  }
  return false;
}

// One band's own file: the headers with the height of its intervals
// [first, end), then their data, the markers between them numbered from 0.
std::vector<uint8_t> BandFile(const std::vector<uint8_t>& file, const TFileLayout& layout, size_t first,
                              size_t end, uint32_t height) {
  size_t bytes = layout.Data + 2;
  for (size_t i = first; i < end; ++i) bytes += layout.End[i] - layout.Begin[i] + 2;
  std::vector<uint8_t> band;
  band.reserve(bytes);
  band.insert(band.end(), file.begin(), file.begin() + ptrdiff_t(layout.Data));
  band[layout.Frame + 5] = uint8_t(height >> 8);
  band[layout.Frame + 6] = uint8_t(height);
  for (size_t i = first; i < end; ++i) {
    band.insert(band.end(), file.begin() + ptrdiff_t(layout.Begin[i]),
                file.begin() + ptrdiff_t(layout.End[i]));
    band.push_back(kMarker);
    band.push_back(i + 1 < end ? uint8_t(kRst0 + (i - first) % 8) : kEoi);
  }
  return band;
}

struct TBandRead {
  TJpegErrors errors;
  TJpegSource source;
};

// Rows of a band's file in picture rows: the file's row 0 is picture row
// `top`; rows [keep, keepEnd) of the picture are the band's own.
struct TBandRows {
  TDibBuilder* picture;
  uint8_t* scratch;  // a row for those decoded and dropped
  uint32_t top;
  uint32_t keep;
  uint32_t keepEnd;
};

int32_t DecodeBandRows(jpeg_decompress_struct* c, TBandRead& read, const TJpegScan& scan, uint32_t rows,
                       const TBandRows& band) {
  if (setjmp(read.errors.jump)) return JpegErrorCode(read.errors, c->err->msg_code);
  jpeg_create_decompress(c);
  c->src = &read.source.manager;
  if (jpeg_read_header(c, TRUE) != JPEG_HEADER_OK) return ipBadFormat;
  // As the usual reader decodes.
  c->out_color_space = scan.Gray ? JCS_GRAYSCALE : JCS_EXT_BGR;
  c->dct_method = JDCT_ISLOW;
  c->mem->max_memory_to_use = long(Limits().MaxLibraryAlloc);
  jpeg_start_decompress(c);
  if (c->output_width != scan.Width || c->output_height != rows ||
      c->output_components != (scan.Gray ? 1 : 3))
    return ipBadFormat;
  JSAMPROW pointers[16];
  while (c->output_scanline < rows) {
    const uint32_t y = c->output_scanline;
    const uint32_t want = std::min<uint32_t>(16, rows - y);
    for (uint32_t i = 0; i < want; ++i) {
      const uint32_t row = band.top + y + i;
      pointers[i] = row >= band.keep && row < band.keepEnd ? band.picture->Row(row) : band.scratch;
    }
    if (jpeg_read_scanlines(c, pointers, want) == 0) return ipEndOfFile;
  }
  jpeg_abort_decompress(c);
  return ipOk;
}

int32_t DecodeBand(const std::vector<uint8_t>& file, const TJpegScan& scan, uint32_t rows,
                   const TBandRows& band) {
  auto read = std::make_unique<TBandRead>();
  TMemorySource memory(file.data(), file.size());
  std::vector<JOCTET> input(64 * 1024);
  TJpegDecompress c(new jpeg_decompress_struct{});
  c->err = InitJpegErrors(read->errors);
  InitJpegSource(read->source);
  read->source.source = &memory;
  read->source.buffer = input.data();
  read->source.size = input.size();
  return DecodeBandRows(c.get(), *read, scan, rows, band);
}

uint64_t IntervalRows(const TJpegScan& scan) {
  return uint64_t(scan.RestartInterval) / ((scan.Width + scan.McuWidth - 1) / scan.McuWidth) * scan.McuHeight;
}

}  // namespace

bool JpegIntervalsAreRows(const TJpegScan& scan) {
  if (scan.Width == 0 || scan.McuWidth == 0 || scan.McuHeight == 0 || scan.RestartInterval == 0) return false;
  const uint32_t mcusPerRow = (scan.Width + scan.McuWidth - 1) / scan.McuWidth;
  return scan.RestartInterval % mcusPerRow == 0 && IntervalRows(scan) < scan.Height;
}

int32_t ReadJpegBands(const TByteSource& source, uint64_t start, const TJpegScan& scan, uint32_t bands,
                      TProgressReporter& progress, TDibBuilder& picture) {
  if (!JpegIntervalsAreRows(scan) || source.Size() <= start) return kJpegNotBanded;
  const uint64_t rowsPerInterval = IntervalRows(scan);
  const size_t intervals = size_t((scan.Height + rowsPerInterval - 1) / rowsPerInterval);
  // The whole file in memory, if it is no larger than the picture could
  // make it (else it holds something else besides).
  const uint64_t size = source.Size() - start;
  if (size > uint64_t(scan.Width) * scan.Height * 4 + kMostHeaderBytes) return kJpegNotBanded;
  TFileLayout layout;
  std::vector<uint8_t> file;
  try {
    file.resize(size_t(size));
  } catch (const std::bad_alloc&) {
    return ipNoMemory;
  }
  if (source.ReadAt(start, file.data(), file.size()) != file.size()) return kJpegNotBanded;
  if (!FindHeaders(file, layout) || !FindIntervals(file, intervals, layout)) return kJpegNotBanded;

  if (bands == 0) bands = std::max(kLeastBands, uint32_t(std::max(1, FreeEngineThreads())) * kBandsPerThread);
  const size_t perBand = (intervals + bands - 1) / bands;
  const int32_t count = int32_t((intervals + perBand - 1) / perBand);
  std::vector<int32_t> results(size_t(count), ipOk);
  const TBandFunc work = [&](int32_t first, int32_t end) {
    std::vector<uint8_t> scratch(size_t(scan.Width) * (scan.Gray ? 1 : 3));
    for (int32_t k = first; k < end; ++k) {
      const size_t own = size_t(k) * perBand, ownEnd = std::min(intervals, own + perBand);
      const size_t from = own > 0 ? own - 1 : 0, to = std::min(intervals, ownEnd + 1);
      const uint32_t top = uint32_t(from * rowsPerInterval);
      const uint32_t bottom = uint32_t(std::min<uint64_t>(scan.Height, to * rowsPerInterval));
      const TBandRows rows{&picture, scratch.data(), top, uint32_t(own * rowsPerInterval),
                           uint32_t(std::min<uint64_t>(scan.Height, ownEnd * rowsPerInterval))};
      try {
        results[size_t(k)] =
            DecodeBand(BandFile(file, layout, from, to, bottom - top), scan, bottom - top, rows);
      } catch (const std::bad_alloc&) {
        results[size_t(k)] = ipNoMemory;
      }
    }
  };
  TRowJob job(count, 1, work);
  const TPooledJob pooled(job);
  for (int32_t k = 0; k < count; ++k) {
    WaitForBand(job, k);
    if (results[size_t(k)] == ipNoMemory) return ipNoMemory;
    if (results[size_t(k)] != ipOk) return kJpegNotBanded;
    const uint64_t done = std::min<uint64_t>(scan.Height, uint64_t(k + 1) * perBand * rowsPerInterval);
    if (!progress.Step(done, scan.Height)) return ipCancelled;
  }
  return ipOk;
}

}  // namespace imaging
