// Baseline JPEG files whose restart intervals are whole MCU rows (this
// program writes its large files so: JpegBands.h) are decoded side by side:
// each band of intervals becomes a file of its own (the headers with the
// band's height, its intervals with their markers numbered from 0) that a
// worker thread decodes straight into the band's rows of the picture. A
// band's file also holds the interval above it and the one below, which
// are decoded and dropped, so that the chroma upsampling at the band's
// edges sees the rows it sees in one piece: the pixels equal those of the
// file decoded in one piece. A file whose markers do not lie as its headers
// say, or a band that fails, is left to the usual reader.
#pragma once

#include <cstdint>

#include "imaging/ByteSource.h"
#include "imaging/DibBuilder.h"
#include "imaging/ProgressReporter.h"

namespace imaging {

// What the file's headers say about its one scan.
struct TJpegScan {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t McuWidth = 8;  // pixels of an MCU
  uint32_t McuHeight = 8;
  uint32_t RestartInterval = 0;  // MCUs
  bool Gray = false;             // decoded as gray, else as blue, green, red
};

// Whether the scan's intervals are whole MCU rows, at least two of them.
bool JpegIntervalsAreRows(const TJpegScan& scan);

// What ReadJpegBands answers when the file is not laid out as it claims or
// a band failed, before anything but pixels of the picture changed.
constexpr int32_t kJpegNotBanded = -1;  // no result code of the library

// Decodes the file that starts at `start` of the source into the picture
// (created with the scan's size) in `bands` bands, 0 for as many as suit
// the worker threads. ipOk, ipCancelled, ipNoMemory or kJpegNotBanded.
int32_t ReadJpegBands(const TByteSource& source, uint64_t start, const TJpegScan& scan, uint32_t bands,
                      TProgressReporter& progress, TDibBuilder& picture);

}  // namespace imaging
