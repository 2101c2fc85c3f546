// The engine's rows on the program's worker threads: only the calling thread
// calls the progress function, once per row, in row order and after that
// row's work is done, so Cancel stops the routine at the next call exactly
// as in a sequential run.
#pragma once

#include <cstdint>

#include "core/Progress.h"
#include "platform/WorkerPool.h"

// Runs work over [0, rows) in bands of about `bytesPerRow`-sized rows on the
// engine's threads, and calls progress((r + 1) / rows) for every row r in
// order once it is done. False when progress cancelled (the bands already
// under way finish first, no later band starts).
bool ParallelRows(int32_t rows, int64_t bytesPerRow, const TBandFunc& work, const TProgressFunc& progress);

// Rows per band for rows of that size, and whether splitting pays at all.
int32_t BandRowsFor(int64_t bytesPerRow);
bool WorthSplitting(int32_t rows, int64_t bytesPerRow);
