// The picture every benchmark works on, and the memcpy baseline beside it.
#pragma once

#include <benchmark/benchmark.h>

#include "core/DIBImage.h"

constexpr int32_t kBenchWidth = 6000;
constexpr int32_t kBenchHeight = 4000;

// A photograph-like 6000 x 4000 picture, made once per process.
const TDIBImage& BenchPicture();
// Bytes of the picture's pixels, for SetBytesProcessed.
int64_t BenchPictureBytes();

// For a benchmark at kernel level `level` (0 scalar .. 3 AVX-512 VBMI): sets
// the level and names it in the label, or skips the benchmark and answers
// false when the processor lacks it. The level stays until the next call.
bool UseBenchKernelLevel(benchmark::State& state, int64_t level);
