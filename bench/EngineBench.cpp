// The correction engine on the 24-megapixel picture: ApplyCorrection with one
// curve set (one thread and all threads), with gamma, and one pass of the
// filter with the 1600 boxes of a 40 x 40 colour region. Compare each with
// BM_Memcpy24MP of the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>

#include "bench/BenchSupport.h"
#include "core/Document.h"
#include "core/KernelLevel.h"
#include "engine/ApplyCorrection.h"
#include "engine/BoxMembership.h"
#include "engine/LayerBoxes.h"
#include "engine/LayerFill.h"
#include "engine/LayerMask.h"
#include "engine/RowPool.h"

namespace {

// Stands in for the user interface that the engine context requires: questions get a fixed answer,
// progress always says go on, and messages are dropped, so no run waits for a person.
class TQuietHost : public TOperationHost {
 public:
  void ShowError(TCommonText) override {}
  void ShowInformation(TCommonText) override {}
  void ShowWarning(TCommonText) override {}
  bool AskWarningYesNo(TCommonText) override { return true; }
  TBackgroundChoice AskBackground(TConfigRecord&) override { return TBackgroundChoice::Usual; }
  void SetBusy(bool) override {}
  void BeginBusy(TCommonText, bool) override {}
  void EndBusy() override {}
  bool ProgressStep(float) override { return true; }
  TDocument* OpenInNewWindow(std::unique_ptr<TDIBImage>) override { return nullptr; }
  std::string NextUntitledName() override { return {}; }
  void DocumentChanged(TDocument&) override {}
  void DocumentReplaced(TDocument&) override {}
};

// One curve set, with a different input range for each channel; index 0 is blue, 1 green and 2
// red. The gamma table is filled only when gamma is on.
TCorrectionParams StretchParams(bool gamma) {
  TCorrectionParams params;
  TChannelCurves curves;
  LinearCurve(curves[0], 12, 0, 230, 255);
  LinearCurve(curves[1], 20, 0, 240, 255);
  LinearCurve(curves[2], 5, 0, 250, 255);
  params.CurveList.push_back(curves);
  params.GammaOn = gamma;
  if (gamma) GammaFactors(params.GammaTable, 1.6f);
  return params;
}

// Shared body of the ApplyCorrection benchmarks. Kernel level and thread count are settings
// outside the benchmark state, so both are set before the first correction and reset after the
// loop. The caller must pass a level the processor has, as nothing here checks it.
void RunApply(benchmark::State& state, bool gamma, TKernelLevel level, int threads) {
  SetKernelLevel(level);
  const TDIBImage& picture = BenchPicture();
  TDIBImage target;
  target.CreateLike(picture);
  const TCorrectionParams params = StretchParams(gamma);
  SetEngineThreads(threads);
  ApplyCorrection(picture, target, params, nullptr);  // the target's pages are touched once
  for (auto _ : state) {
    ApplyCorrection(picture, target, params, [](float) { return true; });
    benchmark::DoNotOptimize(target.Bits);
  }
  // Without these two resets the next benchmark would inherit this one's threads and level;
  // BM_FilterPass, for one, sets no level of its own.
  SetEngineThreads(0);
  SetKernelLevel(BestKernelLevel());
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}

void BM_ApplyCorrection(benchmark::State& state) {
  RunApply(state, false, BestKernelLevel(), int(state.range(0)));
}
void BM_ApplyCorrectionGamma(benchmark::State& state) {
  RunApply(state, true, BestKernelLevel(), int(state.range(0)));
}
// One thread at kernel level range(0) (0 scalar .. 3 AVX-512 VBMI), without
// and with gamma (range(1)).
void BM_ApplyCorrectionAt(benchmark::State& state) {
  // Returning here keeps RunApply from setting a level the processor lacks. On success RunApply
  // sets the same level again, and the label stays.
  if (!UseBenchKernelLevel(state, state.range(0))) return;
  RunApply(state, state.range(1) != 0, TKernelLevel(state.range(0)), 1);
}

int MachineThreads() {
  // hardware_concurrency may answer 0 when the count is unknown; 1 is used then.
  return int(std::thread::hardware_concurrency() ? std::thread::hardware_concurrency() : 1);
}

// Pass 1 of "Filter" into a new picture, the picture allocation left out:
// the boxes, the area mask, the layer mask, the runs and the graying.
void BM_FilterPass(benchmark::State& state) {
  const TDIBImage& source = BenchPicture();
  TDocument document;
  document.Image = std::make_unique<TDIBImage>();
  document.Image->CreateLike(source);
  // The document owns its image, so it gets a copy and the shared picture stays untouched.
  std::memcpy(document.Image->Bits, source.Bits, source.ImageSize());
  auto region = std::make_unique<TRefRegion>();
  region->Kind = rkColor;
  // 40 x 40 pixels, well inside the 6000 x 4000 picture: 3040 - 3000 = 40 each way, hence the 1600
  // boxes, which the "boxes" counter lets you confirm.
  region->Rect = {3000, 2000, 3040, 2040};
  document.Regions.Add(std::move(region));
  TDIBImage target;
  target.CreateLike(source);
  TConfigRecord config;
  TQuietHost host;
  TSavedParameters saved;
  TEngineContext context{config, host, saved, false};
  SetEngineThreads(int(state.range(0)));
  for (auto _ : state) {
    // Boxes, mask and membership are made anew in each iteration, so their cost is part of the
    // measured pass.
    TBoxList boxes;
    BuildPixelBoxes(context, document, boxes);
    TMatrix mask;
    mask.Init(source.Width(), source.Height());
    FillMaskFromAreas(document, mask);
    // The cast comes first so that the product, here 24,000,000, is computed in 64 bits.
    const TBoxMembership membership(boxes, int64_t(source.Width()) * source.Height());
    BuildLayerMask(*document.Image, membership, mask, std::nullopt, [](float) { return true; });
    // The order matters: the layer mask must be complete before its runs are cleared, and the
    // graying reads the mask that results.
    mask.ClearRuns(std::nullopt, 2);
    GrayByMax(*document.Image, target, mask, [](float) { return true; });
    benchmark::DoNotOptimize(target.Bits);
    state.counters["boxes"] = double(boxes.size());
  }
  SetEngineThreads(0);
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}

// The layer mask alone (the membership of every pixel in the colour set of
// those boxes) at kernel level range(0) (0 scalar .. 3 AVX-512 VBMI), on
// one thread.
void BM_LayerMaskAt(benchmark::State& state) {
  if (!UseBenchKernelLevel(state, state.range(0))) return;
  const TDIBImage& source = BenchPicture();
  TDocument document;
  auto region = std::make_unique<TRefRegion>();
  region->Kind = rkColor;
  region->Rect = {3000, 2000, 3040, 2040};
  document.Regions.Add(std::move(region));
  document.Image = std::make_unique<TDIBImage>();
  document.Image->CreateLike(source);
  std::memcpy(document.Image->Bits, source.Bits, source.ImageSize());
  TConfigRecord config;
  TQuietHost host;
  TSavedParameters saved;
  TEngineContext context{config, host, saved, false};
  TBoxList boxes;
  BuildPixelBoxes(context, document, boxes);
  // Built once before the loop, so neither the boxes nor the membership counts in the time.
  const TBoxMembership membership(boxes, int64_t(source.Width()) * source.Height());
  SetEngineThreads(1);
  TMatrix mask;
  for (auto _ : state) {
    // BuildLayerMask writes into the mask, so each iteration starts from a freshly filled one; the
    // clock is stopped meanwhile to leave only the membership work.
    state.PauseTiming();
    mask.Init(source.Width(), source.Height());
    mask.FillRect(std::nullopt, true);
    state.ResumeTiming();
    BuildLayerMask(*document.Image, membership, mask, std::nullopt, nullptr);
    benchmark::ClobberMemory();
  }
  SetEngineThreads(0);
  SetKernelLevel(BestKernelLevel());
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}

}  // namespace

// Real time is reported because the work may be spread over several threads, which the CPU time of
// the calling thread would not show. MachineThreads is evaluated at registration, before main
// runs.
BENCHMARK(BM_ApplyCorrection)
    ->Arg(1)
    ->Arg(2)
    ->Arg(MachineThreads())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ApplyCorrectionGamma)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
// Four levels times gamma off and on make eight runs; those above the processor's level are
// reported as skipped.
BENCHMARK(BM_ApplyCorrectionAt)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"level", "gamma"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// DenseRange includes both ends, so levels 0, 1, 2 and 3 run.
BENCHMARK(BM_LayerMaskAt)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterPass)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
