// The panorama's composition: four 24-megapixel pictures in two rows and
// two columns, overlapping by 100 pixels, composed into one picture of
// about 94 megapixels. Compare BM_BuildPanorama with BM_MemcpyPanoramaResult,
// a memcpy of the result's bytes in the same run; the goal is at most 2 x.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/BenchSupport.h"
#include "panorama/BuildPanorama.h"

namespace {

constexpr int32_t kOverlap = 100;

TPanoramaData FourPictures() {
  const TDIBImage& picture = BenchPicture();
  std::vector<TPanoramaSource> sources(4, TPanoramaSource{"bench", &picture});
  TPanoramaData panorama;
  panorama.SetImages(sources);
  for (int32_t i = 0; i < 4; ++i) {
    panorama.Images[size_t(i)].X = (i % 2) * (kBenchWidth - kOverlap);
    panorama.Images[size_t(i)].Y = (i / 2) * (kBenchHeight - kOverlap);
  }
  return panorama;
}

int64_t ResultBytes() {
  const TRect e = FourPictures().FrameExtent();
  return int64_t(DibImageSize(MakeHeader24(e.Width(), e.Height())));
}

// With the allocation of the result, as Image > Panorama pays it.
void BM_BuildPanorama(benchmark::State& state) {
  const TPanoramaData panorama = FourPictures();
  for (auto _ : state) {
    std::unique_ptr<TDIBImage> result;
    benchmark::DoNotOptimize(BuildPanorama(panorama, result));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * ResultBytes());
}
BENCHMARK(BM_BuildPanorama)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the result's bytes copied into a buffer that already exists.
void BM_MemcpyPanoramaResult(benchmark::State& state) {
  std::unique_ptr<TDIBImage> result;
  BuildPanorama(FourPictures(), result);
  std::vector<uint8_t> target(result->ImageSize());
  for (auto _ : state) {
    std::memcpy(target.data(), result->Bits, target.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * ResultBytes());
}
BENCHMARK(BM_MemcpyPanoramaResult)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
