#include "engine/KernelLevel.h"

#include <atomic>

namespace {

TKernelLevel DetectLevel() {
#if defined(__x86_64__) && defined(__GNUC__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vbmi"))
    return TKernelLevel::Avx512Vbmi;
#endif
  return TKernelLevel::Scalar;
}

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
  Active().store(int(level) <= int(BestKernelLevel()) ? level : BestKernelLevel(), std::memory_order_relaxed);
}
