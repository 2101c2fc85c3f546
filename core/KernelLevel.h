// Which pixel kernels run. Every kernel with a vector path has a plain twin
// that gives the same bytes; the level says which instructions the kernels
// may use. It is the best level the processor has, unless the environment
// variable TINTORA_SIMD (scalar, ssse3, avx2 or avx512vbmi) caps it, so that
// every level can be run and measured on one machine. A level the processor
// lacks is never used. A kernel with no twin at a level runs the next lower
// one it has.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TKernelLevel : int {
  Scalar,      // plain C++, the reference every other kernel must equal
  Ssse3,       // 16-byte vectors with byte shuffles (pshufb)
  Avx2,        // 32-byte vectors and gathers
  Avx512Vbmi,  // 64-byte vectors with byte permutes across them (vpermi2b)
};

// The best level this processor runs.
TKernelLevel ProcessorKernelLevel();
// Every level this processor runs, from Scalar up (what the tests go through).
std::vector<TKernelLevel> ProcessorKernelLevels();
// The processor's level, capped by TINTORA_SIMD when it names a level; the
// level a program starts with.
TKernelLevel BestKernelLevel();
// The level the kernels use now.
TKernelLevel ActiveKernelLevel();
// For tests and benchmarks: lowers (or raises) the level, never above the
// processor's. Call it while no kernel runs.
void SetKernelLevel(TKernelLevel level);

inline bool KernelLevelAtLeast(TKernelLevel level) { return int(ActiveKernelLevel()) >= int(level); }

// "scalar", "ssse3", "avx2", "avx512vbmi": the names TINTORA_SIMD takes.
const char* KernelLevelName(TKernelLevel level);
std::optional<TKernelLevel> KernelLevelNamed(std::string_view name);
// What `tintora-cli version` prints: the level in use, and the cap when one
// is set ("avx2 (TINTORA_SIMD=avx2, processor avx512vbmi)").
std::string KernelLevelInUse();
