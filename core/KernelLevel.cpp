/*
 * Detects the processor's level once, starts from the lower of it and the environment's cap, and
 * keeps the level in use in one atomic. Function-local statics do this on first use, so callers in
 * other static initialisers get a valid level too.
 */
#include "core/KernelLevel.h"

#include <atomic>
#include <cstdlib>

#include "core/CpuFeatures.h"

namespace {

// Indexed by the enum's value, so the order must match TKernelLevel.
constexpr const char* kNames[] = {"scalar", "ssse3", "avx2", "avx512vbmi"};

TKernelLevel DetectLevel() {
  if (CpuHasAvx512Vbmi()) return TKernelLevel::Avx512Vbmi;
  if (CpuHasAvx2()) return TKernelLevel::Avx2;
  if (CpuHasSsse3()) return TKernelLevel::Ssse3;
  return TKernelLevel::Scalar;
}

TKernelLevel Lower(TKernelLevel a, TKernelLevel b) { return int(a) <= int(b) ? a : b; }

// The cap from the environment, read once; an unknown name caps nothing.
std::optional<TKernelLevel> EnvironmentCap() {
  static const std::optional<TKernelLevel> cap = [] {
    const char* value = std::getenv("TINTORA_SIMD");
    return value ? KernelLevelNamed(value) : std::nullopt;
  }();
  return cap;
}

std::atomic<TKernelLevel>& Active() {
  static std::atomic<TKernelLevel> level{BestKernelLevel()};
  return level;
}

}  // namespace

TKernelLevel ProcessorKernelLevel() {
  static const TKernelLevel level = DetectLevel();
  return level;
}

std::vector<TKernelLevel> ProcessorKernelLevels() {
  std::vector<TKernelLevel> levels;
  // Relies on the enumerators running from 0 without gaps: Avx2 (2) yields levels 0, 1 and 2.
  for (int level = 0; level <= int(ProcessorKernelLevel()); ++level) levels.push_back(TKernelLevel(level));
  return levels;
}

TKernelLevel BestKernelLevel() {
  const std::optional<TKernelLevel> cap = EnvironmentCap();
  return cap ? Lower(*cap, ProcessorKernelLevel()) : ProcessorKernelLevel();
}

// Relaxed order is enough because the level publishes no other data.
TKernelLevel ActiveKernelLevel() { return Active().load(std::memory_order_relaxed); }

void SetKernelLevel(TKernelLevel level) {
  // Only the processor limits the level here, so a call can go above the cap from TINTORA_SIMD.
  Active().store(Lower(level, ProcessorKernelLevel()), std::memory_order_relaxed);
}

const char* KernelLevelName(TKernelLevel level) { return kNames[int(level)]; }

std::optional<TKernelLevel> KernelLevelNamed(std::string_view name) {
  for (int level = 0; level < int(std::size(kNames)); ++level)
    if (name == kNames[level]) return TKernelLevel(level);
  return std::nullopt;
}

std::string KernelLevelInUse() {
  std::string line = KernelLevelName(ActiveKernelLevel());
  // Shows the variable's text as set, even when it names no level and so caps nothing.
  if (const char* value = std::getenv("TINTORA_SIMD"))
    line += std::string(" (TINTORA_SIMD=") + value + ", processor " +
            KernelLevelName(ProcessorKernelLevel()) + ")";
  return line;
}
