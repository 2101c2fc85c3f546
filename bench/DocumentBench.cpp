// Painting the document window's picture: only the visible part of the
// 24-megapixel picture is ever scaled, at 1:1, at 1:16 (the whole picture
// fits) and at 16:1.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "document/ImageScaler.h"

namespace {

// A full-HD window over the picture at the given zoom.
void BM_ScaleVisiblePart(benchmark::State& state) {
  const int32_t zoom = int32_t(state.range(0));
  const TDIBImage& picture = BenchPicture();
  const int32_t zoomedWidth = zoom > 0 ? picture.Width() * zoom : picture.Width() / -zoom;
  const int32_t zoomedHeight = zoom > 0 ? picture.Height() * zoom : picture.Height() / -zoom;
  const QRect part =
      QRect(zoomedWidth / 3, zoomedHeight / 3, 1920, 1080) & QRect(0, 0, zoomedWidth, zoomedHeight);
  for (auto _ : state) {
    QImage image = ScaleVisiblePart(picture, zoom, part);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(part.width()) * part.height());
}
BENCHMARK(BM_ScaleVisiblePart)->Arg(1)->Arg(-16)->Arg(16)->Arg(-3)->Unit(benchmark::kMillisecond);

}  // namespace
