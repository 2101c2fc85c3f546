// The panorama window's view over the arrangement of PanoramaBench.cpp (four
// 24-megapixel pictures in two rows and two columns): repainting a full-HD
// view at 1:8, where the whole arrangement is in sight, goal at most 10 ms;
// and what dragging a picture repaints, its old and its new place only.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/BenchSupport.h"
#include "panorama/PanoramaPainter.h"

namespace {

constexpr int32_t kOverlap = 100;
constexpr QSize kView(1920, 1080);

void NeedApplication() {
  static int argc = 1;
  static char name[] = "tintora_bench_panorama_view";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
  }
}

TPanoramaData FourPictures() {
  std::vector<TPanoramaSource> sources(4, TPanoramaSource{"bench", &BenchPicture()});
  TPanoramaData panorama;
  panorama.SetImages(sources);
  for (int32_t i = 0; i < 4; ++i) {
    panorama.Images[size_t(i)].X = (i % 2) * (kBenchWidth - kOverlap);
    panorama.Images[size_t(i)].Y = (i / 2) * (kBenchHeight - kOverlap);
  }
  return panorama;
}

void BM_PaintWholeViewAt1to8(benchmark::State& state) {
  NeedApplication();
  const TPanoramaData panorama = FourPictures();
  QImage view(kView, QImage::Format_RGB32);
  const TZoomView zoom{-8, 0, 0};
  for (auto _ : state) {
    QPainter painter(&view);
    PaintPanorama(painter, panorama, zoom, QRegion(QRect(QPoint(0, 0), kView)));
    painter.end();
    benchmark::DoNotOptimize(view.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kView.width() * kView.height());
}
BENCHMARK(BM_PaintWholeViewAt1to8)->Unit(benchmark::kMillisecond);

// A drag of the top picture by 300 x 200 view pixels at 1:8: the repaint
// covers the picture's old and new place, not the view.
void BM_PaintAfterDragAt1to8(benchmark::State& state) {
  NeedApplication();
  TPanoramaData panorama = FourPictures();
  const TZoomView zoom{-8, 0, 0};
  const QRect before = ViewRect(zoom, panorama.Images[0].PlacedFrame());
  panorama.MoveBy(0, 300 * 8, 200 * 8);
  const QRect after = ViewRect(zoom, panorama.Images[0].PlacedFrame());
  const QRegion repainted = QRegion(before.adjusted(-1, -1, 1, 1)) + QRegion(after.adjusted(-1, -1, 1, 1));
  QImage view(kView, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&view);
    painter.setClipRegion(repainted);
    PaintPanorama(painter, panorama, zoom, repainted);
    painter.end();
    benchmark::DoNotOptimize(view.constBits());
  }
  state.counters["repainted_share_of_view"] =
      double(before.width() * before.height() + after.width() * after.height()) /
      (kView.width() * kView.height());
}
BENCHMARK(BM_PaintAfterDragAt1to8)->Unit(benchmark::kMillisecond);

}  // namespace
