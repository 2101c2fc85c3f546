// The collection in a correction, as a user works: colours picked from a
// photograph with the colour-picking tool become collection colours, regions
// of a copy under a tungsten cast are marked with them, and "Correct image"
// moves both groups toward the collection colour selected at Start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "collections/PaletteStrip.h"
#include "core/Measurements.h"
#include "document/MDIChild.h"
#include "engine/OperationRunner.h"
#include "tests/engine/FakeHost.h"
#include "tests/shell/collectioncommands/CollectionFixture.h"

namespace {

std::unique_ptr<TDIBImage> LoadPhoto(const std::string& path) {
  auto picture = std::make_unique<TDIBImage>();
  if (picture->LoadFromFile(path) != 0 || picture->BitCount() != 24) return nullptr;
  picture->ComputeLimits();
  return picture;
}

// The photograph as under a tungsten lamp: red x 1.0, green x 0.78, blue x 0.52.
std::unique_ptr<TDIBImage> TungstenCopy(const TDIBImage& photo) {
  auto copy = std::make_unique<TDIBImage>();
  if (!copy->CreateFromHeader(photo.Header())) return nullptr;
  for (int32_t y = 0; y < photo.Height(); ++y) {
    const uint8_t* from = photo.PictureRow(y);
    uint8_t* to = copy->PictureRow(y);
    for (int32_t x = 0; x < photo.Width(); ++x) {
      to[3 * x] = uint8_t(from[3 * x] * 0.52 + 0.5);
      to[3 * x + 1] = uint8_t(from[3 * x + 1] * 0.78 + 0.5);
      to[3 * x + 2] = from[3 * x + 2];
    }
  }
  copy->ComputeLimits();
  return copy;
}

int Distance(RGBTRIPLE colour, COLORREF target) {
  return std::abs(colour.rgbtRed - GetRValue(target)) + std::abs(colour.rgbtGreen - GetGValue(target)) +
         std::abs(colour.rgbtBlue - GetBValue(target));
}

// The hue and saturation of `colour` at the brightness (largest channel) of `measured`.
COLORREF AtBrightnessOf(COLORREF colour, RGBTRIPLE measured) {
  const int largest = std::max({GetRValue(colour), GetGValue(colour), GetBValue(colour)});
  const double f = double(std::max({measured.rgbtRed, measured.rgbtGreen, measured.rgbtBlue})) / largest;
  const auto scaled = [f](int channel) { return uint8_t(std::min(255.0, channel * f + 0.5)); };
  return RGB(scaled(GetRValue(colour)), scaled(GetGValue(colour)), scaled(GetBValue(colour)));
}

// Drags the tool over an image rectangle of the window.
void DragOver(TfrmMDIChild* window, const TRect& imageRect) {
  const TRect band = window->MapRectToView(imageRect);
  QWidget* view = window->viewport();
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(band.Left, band.Top));
  QMouseEvent move(QEvent::MouseMove, QPointF(band.Right, band.Bottom),
                   QPointF(view->mapToGlobal(QPoint(band.Right, band.Bottom))), Qt::NoButton, Qt::LeftButton,
                   {});
  QApplication::sendEvent(view, &move);
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(band.Right, band.Bottom));
}

TEST(CollectionWorkflow, PickedColoursCorrectACastCopyOfThePhotograph) {
  const std::string photoPath = TINTORA_COLLECTION_FIXTURES "/coffee.jpg";
  auto photo = LoadPhoto(photoPath);
  ASSERT_NE(photo, nullptr) << "the photograph " << photoPath << " is part of the tests";
  auto cast = TungstenCopy(*photo);
  ASSERT_NE(cast, nullptr);

  TCollectionFixture f;
  f.palette.show();
  QMdiArea area;
  area.resize(1000, 700);
  area.show();
  QApplication::processEvents();
  TToolMode mode = tmPickColor;  // what message 1176 with low byte 7 sets

  // The inside of the cup and the table top, in picture pixels.
  const TRect cupInside{330, 60, 360, 80};
  const TRect tableTop{480, 30, 540, 70};

  TfrmMDIChild* reference =
      TfrmMDIChild::Create(area, QPoint(0, 0), std::move(photo), photoPath, mode, f.config, f.texts);
  QObject::connect(reference, &TfrmMDIChild::AddCollectionColor, &f.commands,
                   &TCollectionCommands::AddPickedColor);
  DragOver(reference, cupInside);
  DragOver(reference, tableTop);
  ASSERT_EQ(f.palette.List().Count(), 2);
  const COLORREF cupColour = f.palette.List()[0]->Color;
  const COLORREF tableColour = f.palette.List()[1]->Color;
  EXPECT_EQ(cupColour, ColorRefFromTriple(DominantMean(reference->Image(), cupInside)));
  EXPECT_EQ(tableColour, ColorRefFromTriple(DominantMean(reference->Image(), tableTop)));
  EXPECT_EQ(f.palette.PressedButton(), 1) << "the picked colour is selected";
  EXPECT_EQ(f.lbRGB.text(), QString::asprintf("R:%d, G:%d, B:%d", GetRValue(tableColour),
                                              GetGValue(tableColour), GetBValue(tableColour)));
  EXPECT_TRUE(f.palette.Modified());

  // The user marks the table top with the table's colour, then the inside of
  // the cup with the cup's colour. A click on a swatch selects it (and
  // presses "Select regions"); the region drawn next takes it as its target.
  TfrmMDIChild* corrected =
      TfrmMDIChild::Create(area, QPoint(22, 22), std::move(cast), "cast.png", mode, f.config, f.texts);
  mode = tmColorRegion;
  QTest::mouseClick(f.palette.Strip(), Qt::LeftButton, {}, QPoint(31, 10));
  DragOver(corrected, tableTop);
  QTest::mouseClick(f.palette.Strip(), Qt::LeftButton, {}, QPoint(5, 10));
  DragOver(corrected, cupInside);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"select regions", "select regions"}));
  const TRefRegionList& marks = corrected->Document().Regions;
  ASSERT_EQ(marks.Count(), 2);
  EXPECT_EQ(marks[0]->TargetColor, tableColour);
  EXPECT_EQ(marks[1]->TargetColor, cupColour);

  // Start with "Correct image" in the default mode "color": every group
  // takes the hue of the colour selected now (the cup's) and keeps its
  // own brightness.
  const COLORREF atStart = RGB(f.config.CollectionRed, f.config.CollectionGreen, f.config.CollectionBlue);
  EXPECT_EQ(atStart, cupColour);
  ASSERT_EQ(f.config.FromReferenceMode, 0);
  f.config.ImageOperation = 0;
  f.config.CreateNewWindow = 1;
  TFakeHost host;
  TSavedParameters saved;
  TOperationRunner runner(f.config, host, saved);
  ASSERT_TRUE(runner.Start(&corrected->Document(), false));
  ASSERT_NE(host.LastNew(), nullptr);
  const TDIBImage& result = *host.LastNew()->Image;
  for (int i = 0; i < 2; ++i) {
    const TRect& rect = marks[i]->Rect;
    const RGBTRIPLE measured = DominantMean(corrected->Image(), rect);
    const COLORREF target = AtBrightnessOf(atStart, measured);
    const int before = Distance(measured, target);
    const int after = Distance(DominantMean(result, rect), target);
    EXPECT_GT(before, 100) << "the cast is strong in region " << i;
    EXPECT_LT(after, before / 2) << "region " << i << " moves toward the colour selected at Start";
  }
}

}  // namespace
