/*
 * Supplies the picture that benchmarks share, the switch to a chosen kernel level and a memcpy
 * baseline. The picture is made on the first request and then kept, so callers fetch it before
 * their timed loop.
 */
#include "bench/BenchSupport.h"

#include <cstring>
#include <memory>
#include <vector>

#include "core/KernelLevel.h"
#include "tests/support/Pictures.h"

const TDIBImage& BenchPicture() {
  static const std::unique_ptr<TDIBImage> picture = MakePhotoLikePicture(kBenchWidth, kBenchHeight, 7);
  return *picture;
}

int64_t BenchPictureBytes() { return int64_t(BenchPicture().ImageSize()); }

bool UseBenchKernelLevel(benchmark::State& state, int64_t level) {
  // Tested before anything is set, so a refused level leaves the current one in place.
  if (level > int64_t(ProcessorKernelLevel())) {
    state.SkipWithError("not on this processor");
    return false;
  }
  SetKernelLevel(TKernelLevel(level));
  state.SetLabel(KernelLevelName(TKernelLevel(level)));
  return true;
}

// Every benchmark program carries the baseline: a memcpy of the same bytes.
static void BM_Memcpy24MP(benchmark::State& state) {
  const TDIBImage& picture = BenchPicture();
  // The vector zero-fills itself, so its pages are already touched when timing starts.
  std::vector<uint8_t> target(picture.ImageSize());
  for (auto _ : state) {
    std::memcpy(target.data(), picture.Bits, target.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_Memcpy24MP)->Unit(benchmark::kMillisecond);
