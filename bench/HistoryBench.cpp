// The undo history on the 24-megapixel picture: the copy a step in place
// keeps (compare with BM_Memcpy24MP), Undo and Redo (a swap of pictures),
// and a long run of steps against a budget of a few steps, which must stay
// within the budget: the counters give the most the histories held, the
// budget and the growth of the process's peak memory over the run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "bench/BenchSupport.h"
#include "core/Document.h"
#include "core/PictureCopy.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

double PeakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// A document with a copy of the benchmark picture, its history on `budget`.
std::unique_ptr<TDocument> BenchDocument(const std::shared_ptr<TUndoBudget>& budget) {
  auto document = std::make_unique<TDocument>();
  document->Image = CopyPicture(BenchPicture());
  document->FileName = "bench.tif";
  document->MarkSaved();
  document->History.SetBudget(budget);
  return document;
}

// One change in place as the runner records it: the copy, then a change of
// the picture (one row here; the operation is not what is measured).
void StepInPlace(TDocument& document, uint8_t value) {
  std::unique_ptr<TDIBImage> before = document.History.CopyForStep(*document.Image);
  std::memset(document.Image->PictureRow(0), value, size_t(document.Image->Width()) * 3);
  document.History.Record(TUndoKind::CorrectImage, std::move(before), document.Saved, document.FileName,
                          false);
  document.Saved = false;
}

void BM_StepInPlace(benchmark::State& state) {
  auto budget = std::make_shared<TUndoBudget>(uint64_t(1) << 40);
  auto document = BenchDocument(budget);
  uint8_t value = 0;
  for (auto _ : state) {
    StepInPlace(*document, ++value);
    state.PauseTiming();
    document->History.Clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_StepInPlace)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoRedo(benchmark::State& state) {
  auto budget = std::make_shared<TUndoBudget>(uint64_t(1) << 40);
  auto document = BenchDocument(budget);
  StepInPlace(*document, 1);
  for (auto _ : state) {
    document->History.Undo(*document);
    document->History.Redo(*document);
  }
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMicrosecond);

// Arg: the budget in steps of the picture; three times as many steps are made.
void BM_StepsAtTheBudget(benchmark::State& state) {
  const uint64_t step = PictureBytes(BenchPicture());
  const auto steps = uint64_t(state.range(0));
  auto budget = std::make_shared<TUndoBudget>(steps * step + step / 2);
  auto document = BenchDocument(budget);
  const double peakBefore = PeakMegabytes();
  uint64_t mostUsed = 0;
  uint8_t value = 0;
  for (auto _ : state) {
    for (uint64_t i = 0; i < 3 * steps; ++i) {
      StepInPlace(*document, ++value);
      mostUsed = std::max(mostUsed, budget->Used());
    }
  }
  if (mostUsed > budget->Limit()) state.SkipWithError("the histories held more than their budget");
  state.counters["steps_kept"] = double(document->History.UndoCount());
  state.counters["most_used_MB"] = double(mostUsed) / kMegabyte;
  state.counters["budget_MB"] = double(budget->Limit()) / kMegabyte;
  state.counters["peak_growth_MB"] = PeakMegabytes() - peakBefore;
}
BENCHMARK(BM_StepsAtTheBudget)->Arg(2)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
