// Which vector instructions this processor has, asked once. SSE2 is part of
// x86-64; everything newer is used only behind these checks, and every fast
// kernel has a plain twin that gives the same bytes.
#pragma once

#if defined(__x86_64__)
#define TINTORA_X86 1
#else
#define TINTORA_X86 0
#endif

#if TINTORA_X86
inline bool CpuHasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
inline bool CpuHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
// Byte permutes across 64 bytes (AVX-512 VBMI with the byte-mask forms).
inline bool CpuHasAvx512Vbmi() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi");
  return has;
}
#else
inline bool CpuHasSsse3() { return false; }
inline bool CpuHasAvx2() { return false; }
inline bool CpuHasAvx512Vbmi() { return false; }
#endif
