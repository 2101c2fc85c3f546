/*
 * Limits the library's percentage to 0..100 before scaling it; without a progress function the
 * library simply goes on.
 */
#include "shell/LibraryProgress.h"

#include <algorithm>

int32_t LibraryProgress(int32_t percent, int32_t /*reserved*/, void* context) {
  const auto* progress = static_cast<const TProgressFunc*>(context);
  if (!progress) return 0;
  const float fraction = float(std::clamp(percent, int32_t(0), int32_t(100))) * 0.01f;
  return ReportProgress(*progress, fraction) ? 0 : -1;
}
