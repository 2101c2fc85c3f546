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
