#pragma once

#include <functional>

// Receives the completed fraction of a long routine (above 0, at most 1) and
// answers false to cancel it. An empty function means "no progress wanted".
using TProgressFunc = std::function<bool(float fraction)>;

// Calls the progress function when there is one; true means "go on".
inline bool ReportProgress(const TProgressFunc& progress, float fraction) {
  return !progress || progress(fraction);
}
