// The pixel routines of the core on the 24-megapixel picture; compare each
// with BM_Memcpy24MP of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/ChannelLimits.h"
#include "core/CpuFeatures.h"
#include "core/GrayKernel.h"
#include "core/KernelLevel.h"
#include "core/Measurements.h"
#include "core/PixelRoutines.h"
#include "core/RowGather.h"
#include "core/TurnKernels.h"
#include "tests/support/Pictures.h"

namespace {

// A picture of the benchmark picture's size for routines that write one.
std::unique_ptr<TDIBImage> BlankLike(const TDIBImage& source) {
  auto picture = std::make_unique<TDIBImage>();
  picture->CreateLike(source);
  std::memset(picture->Bits, 0, picture->ImageSize());
  return picture;
}

std::unique_ptr<TDIBImage> CopyOf(const TDIBImage& source) {
  auto picture = BlankLike(source);
  std::memcpy(picture->Bits, source.Bits, source.ImageSize());
  return picture;
}

void BM_ComputeLimits(benchmark::State& state) {
  auto picture = CopyOf(BenchPicture());
  for (auto _ : state) {
    picture->ComputeLimits();
    benchmark::DoNotOptimize(picture->WhiteLimit);
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_ComputeLimits)->Unit(benchmark::kMillisecond);

// The plain full-histogram algorithm, for scale.
void BM_ComputeLimitsPlain(benchmark::State& state) {
  const TDIBImage& picture = BenchPicture();
  for (auto _ : state) {
    RGBTRIPLE black, white;
    ChannelLimitsPlain({picture.Bits, picture.RowSize(), picture.Width(), picture.Height()}, black, white);
    benchmark::DoNotOptimize(white);
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_ComputeLimitsPlain)->Unit(benchmark::kMillisecond);

// Rotate with its allocation of the new picture (what the menu action costs).
void BM_Rotate(benchmark::State& state) {
  const TDIBImage& picture = BenchPicture();
  for (auto _ : state) {
    std::unique_ptr<TDIBImage> target;
    benchmark::DoNotOptimize(Rotate(picture, target, int(state.range(0)), {}));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_Rotate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// An 8-bit picture of the benchmark's size (a third of the bytes), its
// green channel.
const TDIBImage& GrayBenchPicture() {
  static const std::unique_ptr<TDIBImage> picture = [] {
    const TDIBImage& colour = BenchPicture();
    BITMAPINFOHEADER header = colour.Header();
    header.biBitCount = 8;
    header.biSizeImage = 0;
    auto gray = std::make_unique<TDIBImage>();
    gray->CreateFromHeader(header);
    for (int32_t y = 0; y < colour.Height(); ++y)
      for (int32_t x = 0; x < colour.Width(); ++x) gray->StoredRow(y)[x] = colour.StoredRow(y)[3 * x + 1];
    return gray;
  }();
  return *picture;
}

// The pixel work of a rotation into a picture that already exists, so that
// it compares with the memcpy of the same bytes into an existing buffer;
// range(1) is the kernel level (0 scalar .. 3 AVX-512 VBMI), range(2) the
// bits of a pixel (24, or 8 for the gray picture).
void BM_RotatePixels(benchmark::State& state) {
  if (!UseBenchKernelLevel(state, state.range(1))) return;
  const TDIBImage& picture = state.range(2) == 8 ? GrayBenchPicture() : BenchPicture();
  const int bytes = int(state.range(2)) / 8;
  std::unique_ptr<TDIBImage> target;
  Rotate(picture, target, int(state.range(0)), {});
  const int32_t W = picture.Width(), H = picture.Height();
  const TRowBlock from{picture.Bits, picture.RowSize()};
  const TRowBlock to{target->Bits, target->RowSize()};
  for (auto _ : state) {
    if (state.range(0) == 1) {
      for (int32_t y = 0; y < H; ++y) ReverseRow(from.Row(y), to.Row(H - 1 - y), W, bytes);
    } else {
      for (int32_t x0 = 0; x0 < W; x0 += kTurnStrip)
        TurnColumns(from, W, H, x0, std::min(W, x0 + kTurnStrip), to, state.range(0) == 0, bytes);
    }
    benchmark::ClobberMemory();
  }
  SetKernelLevel(BestKernelLevel());
  state.SetBytesProcessed(state.iterations() * int64_t(picture.ImageSize()));
}
BENCHMARK(BM_RotatePixels)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}, {24, 8}})
    ->ArgNames({"mode", "level", "bits"})
    ->Unit(benchmark::kMillisecond);

// Quarter and half turns of an 8-bit picture of the same size (a third of
// the bytes), with the allocation of the new picture.
void BM_Rotate8(benchmark::State& state) {
  const TDIBImage* picture = &GrayBenchPicture();
  for (auto _ : state) {
    std::unique_ptr<TDIBImage> target;
    benchmark::DoNotOptimize(Rotate(*picture, target, int(state.range(0)), {}));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(picture->ImageSize()));
}
BENCHMARK(BM_Rotate8)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Resize to range(0) / 100 of the size; bytes counted are the new picture's.
void BM_Resize(benchmark::State& state) {
  const TDIBImage& picture = BenchPicture();
  const int32_t w = int32_t(int64_t(picture.Width()) * state.range(0) / 100);
  const int32_t h = int32_t(int64_t(picture.Height()) * state.range(0) / 100);
  int64_t bytes = 0;
  for (auto _ : state) {
    std::unique_ptr<TDIBImage> target;
    benchmark::DoNotOptimize(Resize(picture, w, h, target, {}));
    bytes = target->ImageSize();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_Resize)->Arg(75)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond);

// The row gathers of a resize to range(0) / 100 of the width into rows that
// exist, at kernel level range(1) (0 scalar .. 3 AVX-512 VBMI): the pixel
// work beside the memcpy of the same bytes.
void BM_ResizeRows(benchmark::State& state) {
  if (!UseBenchKernelLevel(state, state.range(1))) return;
  const TDIBImage& picture = BenchPicture();
  const int32_t W = picture.Width(), H = picture.Height();
  const int32_t w = int32_t(int64_t(W) * state.range(0) / 100);
  std::vector<uint32_t> offsets(static_cast<size_t>(w));
  for (int32_t x = 0; x < w; ++x)
    offsets[size_t(x)] = 3 * uint32_t(std::min<int64_t>(int64_t(x) * W / w, W - 1));
  std::vector<uint8_t> target(3 * size_t(w) * size_t(H));
  const TGatherPlan plan(offsets, 3 * size_t(W));
  for (auto _ : state) {
    for (int32_t y = 0; y < H; ++y) {
      uint8_t* row = target.data() + 3 * size_t(w) * size_t(y);
      if (plan.Usable())
        plan.Row(picture.StoredRow(y), row);
      else
        GatherRow(picture.StoredRow(y), row, offsets.data(), w, 3, y < H - 1);
    }
    benchmark::ClobberMemory();
  }
  SetKernelLevel(BestKernelLevel());
  state.SetBytesProcessed(state.iterations() * int64_t(target.size()));
}
BENCHMARK(BM_ResizeRows)
    ->ArgsProduct({{75, 125}, {0, 1, 2, 3}})
    ->ArgNames({"percent", "level"})
    ->Unit(benchmark::kMillisecond);

void BM_ConvertToGray(benchmark::State& state) {
  const TDIBImage& picture = BenchPicture();
  auto target = BlankLike(picture);
  const TMatrix noMask;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertToGray(picture, *target, noMask, {}));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_ConvertToGray)->Unit(benchmark::kMillisecond);

// The gray kernels one by one: 0 plain, 1 SSSE3, 2 AVX2.
void BM_GrayKernel(benchmark::State& state) {
  const TDIBImage& picture = BenchPicture();
  auto target = BlankLike(picture);
  using TKernel = void (*)(const uint8_t*, uint8_t*, int32_t);
  const TKernel kernels[] = {GrayRowPlain, GrayRowSsse3, GrayRowAvx2};
  const TKernel kernel = kernels[state.range(0)];
  if ((state.range(0) == 1 && !CpuHasSsse3()) || (state.range(0) == 2 && !CpuHasAvx2())) {
    state.SkipWithError("not on this processor");
    return;
  }
  for (auto _ : state) {
    for (int32_t y = 0; y < picture.Height(); ++y)
      kernel(picture.StoredRow(y), target->StoredRow(y), picture.Width());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_GrayKernel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// range(0) = 1: exclude pixels with a channel at 255 or 0, as the correction does.
void BM_FindExtremes(benchmark::State& state) {
  const TDIBImage& picture = BenchPicture();
  const TMatrix noMask;
  const bool exclude = state.range(0) != 0;
  for (auto _ : state) {
    RGBTRIPLE white{}, black{};
    FindExtremes(picture, std::nullopt, noMask, 100, 100, exclude, exclude, white, black);
    benchmark::DoNotOptimize(white);
    benchmark::DoNotOptimize(black);
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_FindExtremes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// range(0) = 1: only the pixels of the dominant channel ordering.
void BM_Histograms(benchmark::State& state) {
  const TDIBImage& picture = BenchPicture();
  for (auto _ : state) {
    THistogram blue, green, red;
    Histograms(picture, std::nullopt, state.range(0) != 0, true, blue, green, red);
    benchmark::DoNotOptimize(blue.data());
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
}
BENCHMARK(BM_Histograms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
