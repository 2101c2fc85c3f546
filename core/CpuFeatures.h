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
#else
inline bool CpuHasSsse3() { return false; }
inline bool CpuHasAvx2() { return false; }
#endif
