/*
 * Detects the best kernel level once and keeps the level in use in one atomic, which starts at the
 * best.
 */
#include "engine/KernelLevel.h"

#include <atomic>

#include "core/CpuFeatures.h"

namespace {

TKernelLevel DetectLevel() { return CpuHasAvx512Vbmi() ? TKernelLevel::Avx512Vbmi : TKernelLevel::Scalar; }

std::atomic<TKernelLevel>& Active() {
  static std::atomic<TKernelLevel> level{BestKernelLevel()};
  return level;
}

}  // namespace

TKernelLevel BestKernelLevel() {
  static const TKernelLevel best = DetectLevel();
  return best;
}

TKernelLevel ActiveKernelLevel() { return Active().load(std::memory_order_relaxed); }

void SetKernelLevel(TKernelLevel level) {
  // A request above the best level is lowered to it, so unsupported kernels are not selected.
  Active().store(int(level) <= int(BestKernelLevel()) ? level : BestKernelLevel(), std::memory_order_relaxed);
}
