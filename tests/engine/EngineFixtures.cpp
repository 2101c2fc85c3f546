/*
 * Builds the inputs of the engine tests: documents that own a given picture, regions and areas put
 * into a document's lists, and random pictures, curves and masks. The random makers draw from the
 * caller's generator, so the same seed and the same order of calls repeat the same data.
 */
#include "tests/engine/EngineFixtures.h"

#include <cstring>

#include "tests/support/Pictures.h"

std::unique_ptr<TDocument> MakeDocument(std::unique_ptr<TDIBImage> picture) {
  auto document = std::make_unique<TDocument>();
  document->Image = std::move(picture);
  document->FileName = "/pictures/test.bmp";
  document->Saved = true;
  return document;
}

// The raw pointer is taken before the move, which leaves `region` empty. The reference returned is
// into an object the document now owns.
TRefRegion& AddRegion(TDocument& document, TRegionKind kind, TRect rect, COLORREF target) {
  auto region = std::make_unique<TRefRegion>();
  region->Rect = rect;
  region->Kind = kind;
  region->TargetColor = target;
  TRefRegion* raw = region.get();
  // Only rkColor goes through Add; the rectangle handed to AddReplacing is not used afterwards.
  if (kind == rkColor) {
    document.Regions.Add(std::move(region));
  } else {
    TRect old;
    document.Regions.AddReplacing(std::move(region), old);
  }
  return *raw;
}

TRefRegion& AddArea(TDocument& document, TRegionKind kind, TRect rect) {
  auto area = std::make_unique<TRefRegion>();
  area->Rect = rect;
  area->Kind = kind;
  TRefRegion* raw = area.get();
  document.Areas.Add(std::move(area));
  return *raw;
}

std::unique_ptr<TDIBImage> RandomPicture(std::mt19937& random, int32_t width, int32_t height) {
  // The distribution is over int because the standard does not allow character types there.
  std::uniform_int_distribution<int> byte(0, 255);
  return MakePicture(width, height, [&](int32_t, int32_t) {
    return RGBTRIPLE{uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random))};
  });
}

TChannelCurves RandomCurves(std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  TChannelCurves curves;
  for (int c = 0; c < 3; ++c)
    for (auto& entry : curves[c]) entry = uint8_t(byte(random));
  return curves;
}

std::shared_ptr<TMatrix> RandomMask(std::mt19937& random, int32_t width, int32_t height, double density) {
  auto mask = std::make_shared<TMatrix>();
  mask->Init(width, height);
  std::bernoulli_distribution bit(density);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (bit(random)) mask->Set(x, y, true);
  return mask;
}
