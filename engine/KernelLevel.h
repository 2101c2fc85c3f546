// Which pixel kernels this processor can run, chosen once at run time.
#pragma once

enum class TKernelLevel {
  Scalar,      // plain C++, the reference every other kernel must equal
  Avx512Vbmi,  // AVX-512 byte permutes (vpermi2b): table look-ups 64 bytes at a time
};

// The best level the processor supports.
TKernelLevel BestKernelLevel();
// The level the routines use: the best one unless lowered for tests and
// benchmarks. A level the processor lacks is never used.
TKernelLevel ActiveKernelLevel();
void SetKernelLevel(TKernelLevel level);
