#include "bench/BenchSupport.h"

#include <cstring>
#include <memory>
#include <vector>

#include "tests/support/Pictures.h"

const TDIBImage& BenchPicture() {
  static const std::unique_ptr<TDIBImage> picture = MakePhotoLikePicture(kBenchWidth, kBenchHeight, 7);
  return *picture;
}

int64_t BenchPictureBytes() { return int64_t(BenchPicture().ImageSize()); }

// Every benchmark program carries the baseline: a memcpy of the same bytes.
static void BM_Memcpy24MP(benchmark::State& state) {
  const TDIBImage& picture = BenchPicture();
  std::vector<uint8_t> target(picture.ImageSize());
  for (auto _ : state) {
    std::memcpy(target.data(), picture.Bits, target.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_Memcpy24MP)->Unit(benchmark::kMillisecond);
