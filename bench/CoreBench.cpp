#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchSupport.h"
#include "tests/support/Pictures.h"

static void BM_ComputeLimits(benchmark::State& state) {
  auto picture = MakePhotoLikePicture(kBenchWidth, kBenchHeight, 7);
  for (auto _ : state) {
    picture->ComputeLimits();
    benchmark::DoNotOptimize(picture->WhiteLimit);
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_ComputeLimits)->Unit(benchmark::kMillisecond);
