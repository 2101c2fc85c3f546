// The saved-parameters file: what is written reads back the same, and damaged
// or hostile bytes give a clear result without a crash or a large allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/ParamsFile.h"
#include "tests/engine/EngineFixtures.h"

namespace {

// Fills the image, layer, layer colour and filter copies with values that differ from a fresh
// object. The generator has a fixed seed, so two calls give the same copies.
TSavedParameters EverySavedCopy() {
  std::mt19937 random(4);
  TSavedParameters saved;
  TCorrectionParams image;
  image.Auto = true;
  image.CurveList = {RandomCurves(random), RandomCurves(random)};
  // Curves holds the composition of CurveList, so it has to be computed after the list is filled.
  image.Curves = ComposeCurves(image.CurveList);
  image.GammaOn = true;
  GammaFactors(image.GammaTable, 1.7f);
  image.SuppressOn = true;
  image.SuppressChannel = scGreen;
  PowerRamp(180, image.SuppressTable, 0.5f);
  // The layer starts as a copy of the finished image parameters. Only the mask flag and the boxes
  // set it apart, so it must be copied after the tables are filled.
  TCorrectionParams layer = image;
  layer.MaskOn = true;
  layer.Boxes = {{1, 2, 3, 4, 5, 6}, {100, 90, 0, 25500, 7, 255}};
  saved.SetImage(image);
  saved.SetLayer(layer);
  saved.SetLayerColour(3, {{{9, 8, 7, 6, 5, 4}}, {10, 20, 30}});
  saved.SetFilter({{1, 1, 1, 1, 1, 1}});
  return saved;
}

// Gives the bytes of one saved operation, for the tests to read back, cut short or damage.
std::vector<uint8_t> Written(const TSavedParameters& saved, int operation) {
  TMemoryStream stream;
  EXPECT_EQ(WriteParams(stream, saved, operation), TParamsResult::Ok);
  return stream.Bytes();
}

TEST(ParamsFileTest, EverySavedCopyReadsBackAsItWasWritten) {
  const TSavedParameters saved = EverySavedCopy();
  // 0 reads back the image copy, 1 the layer, 3 a layer colour and 5 the filter, as the branches
  // below show.
  for (const int operation : {0, 1, 3, 5}) {
    TMemoryStream stream(Written(saved, operation));
    TSavedParameters read;
    // No operation has the number -1, so a matching value afterwards shows that ReadParams set it.
    int op = -1;
    ASSERT_EQ(ReadParams(stream, read, op), TParamsResult::Ok) << operation;
    EXPECT_EQ(op, operation);
    EXPECT_TRUE(read.Has(operation));
    if (operation <= 1) {
      const TCorrectionParams& a = operation == 0 ? *saved.Image() : *saved.Layer();
      const TCorrectionParams& b = operation == 0 ? *read.Image() : *read.Layer();
      EXPECT_EQ(a.CurveList, b.CurveList);
      EXPECT_EQ(a.Curves, b.Curves);
      EXPECT_EQ(a.GammaTable, b.GammaTable);
      EXPECT_EQ(a.SuppressTable, b.SuppressTable);
      EXPECT_EQ(a.SuppressChannel, b.SuppressChannel);
      EXPECT_EQ(a.Boxes, b.Boxes);
      EXPECT_EQ(b.MaskOn, operation == 1);
    } else if (operation == 3) {
      EXPECT_EQ(*read.LayerColour(3), *saved.LayerColour(3));
    } else {
      EXPECT_EQ(*read.Filter(), *saved.Filter());
    }
  }
  TMemoryStream none;
  EXPECT_EQ(WriteParams(none, TSavedParameters(), 2), TParamsResult::NothingSaved);
}

// Tries each length from 0 up to one byte short of the whole file. The layer copy is used because
// it also carries boxes. A refusal must leave both outputs as they were: no layer copy, and op
// still -1.
TEST(ParamsFileTest, EveryCutShortFileIsRefusedAndChangesNothing) {
  const std::vector<uint8_t> bytes = Written(EverySavedCopy(), 1);
  for (size_t size = 0; size < bytes.size(); ++size) {
    TMemoryStream stream(bytes.data(), size);
    TSavedParameters read;
    int op = -1;
    const TParamsResult result = ReadParams(stream, read, op);
    EXPECT_TRUE(result == TParamsResult::Damaged || result == TParamsResult::NotParams) << size;
    EXPECT_FALSE(read.Has(1));
    EXPECT_EQ(op, -1);
  }
}

// Overwrites one field at a time in a good image file. The offsets follow its layout: signature at
// 0, version at 8, operation at 10, flags from 12, suppressed channel at 16, then from 20 two
// tables of 256 floats, 1024 bytes each. That puts the suppression weights at 1044 and the curve
// count at 2068.
TEST(ParamsFileTest, BadValuesAreRefused) {
  const std::vector<uint8_t> image = Written(EverySavedCopy(), 0);
  struct TDamage {
    const char* What;
    size_t Offset;
    std::vector<uint8_t> Bytes;
    TParamsResult Expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<uint8_t> nanBytes(4);
  std::memcpy(nanBytes.data(), &nan, 4);
  const std::vector<TDamage> damages = {
      {"signature", 0, {'X'}, TParamsResult::NotParams},
      {"version", 8, {2, 0}, TParamsResult::UnsupportedVersion},
      {"operation", 10, {6}, TParamsResult::Damaged},
      {"flag", 12, {2}, TParamsResult::Damaged},
      {"suppressed channel", 16, {4, 0, 0, 0}, TParamsResult::Damaged},
      {"gamma factor", 20, nanBytes, TParamsResult::Damaged},
      {"suppression weight", 20 + 1024, {0, 0, 0, 0x40}, TParamsResult::Damaged},
      {"curve count", 20 + 2048, {0xFF, 0xFF, 0xFF, 0x7F}, TParamsResult::Damaged},
  };
  // Each case patches a new copy of the good bytes, so an earlier damage cannot cause a later
  // refusal.
  for (const TDamage& d : damages) {
    std::vector<uint8_t> bytes = image;
    std::copy(d.Bytes.begin(), d.Bytes.end(), bytes.begin() + long(d.Offset));
    TMemoryStream stream(bytes);
    TSavedParameters read;
    int op = -1;
    EXPECT_EQ(ReadParams(stream, read, op), d.Expected) << d.What;
  }
  // One byte too many is damage as well: the file has to end with its last field.
  std::vector<uint8_t> longer = image;
  longer.push_back(0);
  TMemoryStream stream(longer);
  TSavedParameters read;
  int op = -1;
  EXPECT_EQ(ReadParams(stream, read, op), TParamsResult::Damaged);
}

TEST(ParamsFileTest, AHugeBoxCountIsRefusedBeforeAnythingIsAllocated) {
  // Signature, version 1 and operation 5, then a count of 0x00FFFFFF, which is 16777215 boxes. The
  // stream ends there at 16 bytes, so no box can follow.
  std::vector<uint8_t> bytes = {'T', 'N', 'P', 'A', 'R', 'A', 'M', 'S', 1, 0, 5, 0, 0xFF, 0xFF, 0xFF, 0x00};
  TMemoryStream stream(bytes);
  TSavedParameters read;
  int op = -1;
  EXPECT_EQ(ReadParams(stream, read, op), TParamsResult::Damaged);
}

}  // namespace
