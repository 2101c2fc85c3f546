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

// A region of a kernel file whose every function is compiled for an
// instruction set ("ssse3", "avx2"): templates shared by several kernels
// (included inside the region, after every other header) are compiled for
// the set of the file that uses them. Library headers stay outside, so that
// no library function is compiled for it.
#define TINTORA_PRAGMA(...) _Pragma(#__VA_ARGS__)
#if defined(__clang__)
#define TINTORA_TARGET_BEGIN(set) \
  TINTORA_PRAGMA(clang attribute push(__attribute__((target(set))), apply_to = function))
#define TINTORA_TARGET_END TINTORA_PRAGMA(clang attribute pop)
#else
#define TINTORA_TARGET_BEGIN(set) TINTORA_PRAGMA(GCC push_options) TINTORA_PRAGMA(GCC target(set))
#define TINTORA_TARGET_END TINTORA_PRAGMA(GCC pop_options)
#endif
