// Large pictures are written as JPEG on several threads: the picture is cut
// into bands of whole MCU rows, each band is compressed on its own with a
// restart interval at every MCU row, and the bands' entropy-coded data are
// joined into one baseline file whose restart intervals are its MCU rows
// (the markers numbered anew). Every block is coded as it would be in one
// piece (an interval starts its DC prediction afresh), so the file decodes
// to the same pixels as a file written in one piece, and a reader can start
// at any MCU row (JpegBandReader.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/ByteSink.h"
#include "imaging/DibView.h"
#include "imaging/ProgressReporter.h"

namespace imaging {

struct TJpegBandPlan {
  uint32_t BandRows = 0;  // picture rows per band, a multiple of the MCU height; 0: write in one piece
  uint32_t Interval = 0;  // MCUs per row: the restart interval
};

// How to cut a width x height picture (gray: one component, 8 x 8 MCUs;
// else 16 x 16) for `threads` threads; small pictures are not cut.
TJpegBandPlan PlanJpegBands(uint32_t width, uint32_t height, bool gray, unsigned threads);
// The same for a given number of MCU rows per band (tests cut small pictures).
TJpegBandPlan JpegBandsOf(uint32_t width, uint32_t height, bool gray, uint32_t mcuRowsPerBand,
                          unsigned threads);

// Writes the picture as the plan cuts it, the bands compressed on the worker
// threads. Progress is reported on the calling thread as the bands reach
// the sink, in order.
int32_t WriteJpegBands(const TDibView& picture, int quality, const TJpegBandPlan& plan, TByteSink& sink,
                       TProgressReporter& progress);

// Rows [y0, y1) of the picture as a complete JPEG file of their own, with a
// restart interval at every MCU row when `restartRows`.
int32_t WriteJpegRows(const TDibView& picture, int quality, uint32_t y0, uint32_t y1, TByteSink& sink,
                      size_t bufferSize, TProgressReporter& progress, bool restartRows = false);

}  // namespace imaging
