// The progress callback handed to the image file library: it reports a
// percentage (0..100), which goes on to a progress function as a fraction.
#pragma once

#include <cstdint>

#include "core/Progress.h"

// `context` is a `const TProgressFunc*` (or null). Answers 0 to go on and
// -1 to stop the library.
int32_t LibraryProgress(int32_t percent, int32_t reserved, void* context);
