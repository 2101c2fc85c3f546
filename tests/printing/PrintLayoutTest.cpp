// The print layout without its widgets: placement, the setters with their
// guards, the options, units, deleting, selecting and dragging.
#include "printing/PrintLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/Pictures.h"

namespace {

// An A4 sheet at `dpi` with a printable area `margin` printer pixels in from
// the left and top edge (and as far from the right and bottom).
TPrinterMetrics A4(int32_t dpi, int32_t marginX, int32_t marginY) {
  TPrinterMetrics m;
  m.Name = "Test printer";
  m.ResolutionX = m.ResolutionY = dpi;
  // The cast cuts the fraction off: at 600 dpi 4960.6 becomes 4960 and 7015.7 becomes 7015; at 300
  // dpi the sheet is 2480 x 3507.
  m.PhysicalWidth = int32_t(210 / 25.4 * dpi);
  m.PhysicalHeight = int32_t(297 / 25.4 * dpi);
  m.OffsetX = marginX;
  m.OffsetY = marginY;
  // Both margins come off, so at 600 dpi with 100 pixels on each side (4960 - 200) x 25.4 / 600 =
  // 201.51 mm remain.
  m.PrintableWidthMm = (m.PhysicalWidth - 2 * marginX) * 25.4L / dpi;
  m.PrintableHeightMm = (m.PhysicalHeight - 2 * marginY) * 25.4L / dpi;
  return m;
}

struct TPictureSpec {
  int32_t Width;
  int32_t Height;
  int32_t PixelsPerMetre;  // 0: none
};

// Compared exactly, without tolerance, so the cases also pin down how the layout rounds.
struct TGeometry {
  int32_t Left, Top, Width, Height;
  friend bool operator==(const TGeometry&, const TGeometry&) = default;
};

std::ostream& operator<<(std::ostream& out, const TGeometry& g) {
  return out << "(" << g.Left << ", " << g.Top << ", " << g.Width << " x " << g.Height << ")";
}

// Pictures, the list to print and the layout over them.
struct TLayoutFixture {
  // The list's entries hold plain pointers to these pictures. Declared first, the pictures are
  // destroyed last and outlive the list.
  std::vector<std::unique_ptr<TDIBImage>> Pictures;
  TPrintedImageList List;
  // Built on List, so it must be declared after it.
  TPrintLayout Layout{List};

  TLayoutFixture(const TPrinterMetrics& metrics, const std::vector<TPictureSpec>& pictures) {
    for (size_t i = 0; i < pictures.size(); ++i) {
      auto picture = MakeFlatPicture(pictures[i].Width, pictures[i].Height, RGBTRIPLE{10, 20, 30});
      picture->Info->bmiHeader.biXPelsPerMeter = pictures[i].PixelsPerMetre;
      picture->Info->bmiHeader.biYPelsPerMeter = pictures[i].PixelsPerMetre;
      auto printed = std::make_unique<TPrintedImage>();
      printed->Name = "picture" + std::to_string(i) + ".png";
      // The pointer stays valid when the picture is moved into Pictures below, since that moves
      // the ownership and not the picture.
      printed->Image = picture.get();
      List.Add(std::move(printed));
      Pictures.push_back(std::move(picture));
    }
    // The metrics come first: placing needs the printer's resolution and margins.
    Layout.SetMetrics(metrics);
    Layout.PlaceImages();
  }

  // The index is a place in the list, not the number of the picture; selecting and deleting change
  // which picture stands there.
  TGeometry Geometry(int index) const {
    const TPrintedImage& p = *List[index];
    return {p.Left, p.Top, p.Width, p.Height};
  }
  const std::string& Text(TPrintLayout::TEditId id) const { return Layout.Edit(id).Text; }
};

// Act runs on pictures that are already placed, so a case that does nothing checks the first
// placement.
struct TLayoutCase {
  const char* Name;
  TPrinterMetrics Metrics;
  std::vector<TPictureSpec> Pictures;
  std::function<void(TPrintLayout&)> Act;
  std::vector<TGeometry> Expected;     // every entry of the list, in list order
  std::vector<std::string> EditTexts;  // Top, Left, Width, Height; empty: not checked
};

void PrintTo(const TLayoutCase& c, std::ostream* out) { *out << c.Name; }

using L = TPrintLayout;

// mm → printer pixels as the layout converts them.
int32_t Px(long double mm, int32_t dpi) { return UnitsToPixels(mm, dpi, puMillimetres); }

// These two must stand above kCases, whose entries copy them and compute with them while the
// file's constants are initialised in order.
const TPrinterMetrics kA4at600 = A4(600, 100, 120);  // 4960 x 7015 pixels
const TPrinterMetrics kA4at300 = A4(300, 50, 60);

const TLayoutCase kCases[] = {
    {"TwentyPixelCascade",
     kA4at600,
     {{600, 400, 0}, {500, 500, 0}, {300, 200, 0}},
     [](L&) {},
     {{100, 120, 600, 400}, {120, 140, 500, 500}, {140, 160, 300, 200}},
     {}},
    {"NoResolutionIsOneImagePixelPerPrinterPixel",
     kA4at300,
     {{1234, 567, 0}},
     [](L&) {},
     {{50, 60, 1234, 567}},
     {}},
    {"OwnResolutionScalesToThePrinter",
     kA4at600,
     {{600, 300, 11811}},
     [](L&) {},
     {{100, 120, 1200, 600}},
     {}},
    // 6000 x 4000 pixels are 508 mm wide at 300 dpi: as wide as the printable area.
    {"LargerThanThePrintableAreaShrinksToFit",
     kA4at300,
     {{6000, 4000, 0}},
     [](L&) {},
     {{50, 60, kA4at300.PhysicalWidth - 100, (kA4at300.PhysicalWidth - 100) * 2 / 3}},
     {}},
    {"TypedValuesStayAsTypedAfterADrag",
     kA4at300,
     {{600, 400, 0}},
     [](L& l) {
       l.EditChanged(L::edWidth, 100);
       // A drag position counts from the printable area in preview pixels: 40 / (210 / 2480) =
       // 472, plus the margin of 50, gives 522. The typed width stays at 100.00.
       l.DraggedTo(LayOutPreview(kA4at300, 330, 330), 40, 50);
     },
     {{int32_t(40 / (210.0L / 2480)) + 50, int32_t(50 / (297.0L / 3507)) + 60, Px(100, 300), 400}},
     {"", "", "100.00", "33.87"}},
    {"KeepAspectRatioWidth100To50GivesHeight25Once",
     kA4at600,
     {{400, 200, 0}},
     [](L& l) {
       // Has to come before the typing; otherwise each width would leave the height alone.
       l.SetCheck(L::opKeepAspectRatio, true);
       l.EditChanged(L::edWidth, 100);
       // Halving the width halves the height from 50 to 25. The height must follow the present
       // width, and the change it causes must not start another adjustment.
       l.EditChanged(L::edWidth, 50);
     },
     {{100, 120, Px(50, 600), Px(25, 600)}},
     {"5.08", "4.23", "50.00", "25.00"}},
    {"KeepAspectRatioFromTheHeight",
     kA4at600,
     {{400, 200, 0}},
     [](L& l) {
       l.SetCheck(L::opKeepAspectRatio, true);
       l.EditChanged(L::edHeight, 30);
     },
     {{100, 120, Px(60, 600), Px(30, 600)}},
     {"", "", "60.00", "30.00"}},
    {"FitToPageKeepingAspectLandscapeOnPortrait",
     kA4at600,
     {{600, 400, 0}},
     [](L& l) {
       l.SetCheck(L::opKeepAspectRatio, true);
       // The picture is 3 to 2 and the sheet upright, so the width sets the limit: 201.51 x 2 / 3
       // = 134.34 mm.
       l.SetCheck(L::opFitToPage, true);
     },
     {{100, 120, Px(kA4at600.PrintableWidthMm, 600), Px(kA4at600.PrintableWidthMm * 2 / 3, 600)}},
     {"", "", "201.51", "134.34"}},
    {"FitToPageWithoutAspectFillsThePrintableArea",
     kA4at600,
     {{600, 400, 0}},
     [](L& l) { l.SetCheck(L::opFitToPage, true); },
     {{100, 120, Px(kA4at600.PrintableWidthMm, 600), Px(kA4at600.PrintableHeightMm, 600)}},
     {}},
    // (4960 - 2000) div 2 = 1480, taken through millimetres and back.
    {"CenterHorizontally2000PixelsOn4960",
     kA4at600,
     {{2000, 1000, 0}},
     [](L& l) { l.SetCheck(L::opCenterHorizontally, true); },
     {{1480, 120, 2000, 1000}},
     {"", "62.65", "", ""}},
    {"CenterVerticallyNeverAboveThePrintableArea",
     kA4at600,
     {{2000, 7000, 0}},
     [](L& l) {
       // The printable height is 7015 - 240 = 6775 pixels, so 7000 would have been shrunk; one to
       // one brings the full size back. Centring would then put the top at 7, above the margin,
       // and 120 is used instead.
       l.SetCheck(L::opOneToOne, true);
       l.SetCheck(L::opCenterVertically, true);
     },
     {{100, 120, 2000, 7000}},
     {}},
    {"OneToOneIgnoresThePictureResolution",
     kA4at600,
     {{800, 600, 5906}},
     [](L& l) { l.SetCheck(L::opOneToOne, true); },
     {{100, 120, 800, 600}},
     {}},
    {"LeavingOneToOneGoesBackToTheOwnSize",
     kA4at600,
     {{800, 600, 5906}},
     [](L& l) {
       l.SetCheck(L::opOneToOne, true);
       // 5906 pixels per metre are about 150 dpi, a quarter of whose pixels fill 600 dpi in each
       // square: 800 x 600 / 150.01 = 3199.7, cut to 3199.
       l.SetCheck(L::opOneToOne, false);
     },
     {{100, 120, 3199, 2399}},
     {}},
    {"TypedValuesBecomePixels",
     kA4at300,
     {{100, 100, 0}},
     [](L& l) {
       // Typed positions count from the edge of the sheet, so the margin is not added: 25.4 mm are
       // 300 pixels at 300 dpi.
       l.EditChanged(L::edLeft, 25.4L);
       l.EditChanged(L::edTop, 50.8L);
     },
     {{300, 600, 100, 100}},
     {"50.80", "25.40", "8.47", "8.47"}},
    {"InchesKeepThePixelGeometry",
     kA4at600,
     {{1000, 700, 0}, {200, 100, 0}},
     [](L& l) {
       // Three changes in a row would add up any rounding of the geometry. The pixels stay exact,
       // and the texts are derived from them: 1000 / 600 = 1.67.
       l.SetUnits(puInches);
       l.SetUnits(puMillimetres);
       l.SetUnits(puInches);
     },
     {{100, 120, 1000, 700}, {120, 140, 200, 100}},
     {"0.20", "0.17", "1.67", "1.17"}},
    {"SelectingMovesTheImageToTheFront",
     kA4at600,
     {{600, 400, 0}, {500, 500, 0}, {300, 200, 0}},
     [](L& l) { l.SelectImage(2); },
     {{140, 160, 300, 200}, {100, 120, 600, 400}, {120, 140, 500, 500}},
     {}},
};

class PrintLayoutCases : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(PrintLayoutCases, GeometryAndEdits) {
  const TLayoutCase& c = GetParam();
  TLayoutFixture f(c.Metrics, c.Pictures);
  c.Act(f.Layout);
  // Stops here on a wrong count, so the loop below cannot read past the expected entries.
  ASSERT_EQ(f.List.Count(), int(c.Expected.size()));
  for (int i = 0; i < f.List.Count(); ++i) EXPECT_EQ(f.Geometry(i), c.Expected[size_t(i)]) << "entry " << i;
  // The order must match that of EditTexts, top before left.
  const TPrintLayout::TEditId ids[] = {L::edTop, L::edLeft, L::edWidth, L::edHeight};
  for (size_t i = 0; i < c.EditTexts.size(); ++i) {
    if (c.EditTexts[i].empty()) continue;
    EXPECT_EQ(f.Text(ids[i]), c.EditTexts[i]) << "edit " << i;
  }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PrintLayoutCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TUnitCase {
  TPrintUnits Units;
  long double MinSize, Step, MinLeft, MaxWidth;
};

TEST(PrintLayout, UnitsSetStepsAndMinima) {
  const TUnitCase cases[] = {
      {puMillimetres, 1.0L, 1.0L, 100 * 25.4L / 600, kA4at600.PrintableWidthMm},
      {puInches, 0.1L, 0.1L, 100 / 600.0L, kA4at600.PrintableWidthMm * kInchesPerMillimetre},
  };
  // One fixture serves both units, so the inches start from the small width that the millimetre
  // pass left behind.
  TLayoutFixture f(kA4at600, {{600, 400, 0}});
  for (const TUnitCase& c : cases) {
    f.Layout.SetUnits(c.Units);
    for (auto id : {L::edTop, L::edLeft, L::edWidth, L::edHeight})
      EXPECT_DOUBLE_EQ(double(f.Layout.Edit(id).Increment), double(c.Step));
    EXPECT_DOUBLE_EQ(double(f.Layout.Edit(L::edWidth).Min), double(c.MinSize));
    EXPECT_DOUBLE_EQ(double(f.Layout.Edit(L::edHeight).Min), double(c.MinSize));
    EXPECT_DOUBLE_EQ(double(f.Layout.Edit(L::edLeft).Min), double(c.MinLeft));
    EXPECT_DOUBLE_EQ(double(f.Layout.Edit(L::edWidth).Max), double(c.MaxWidth));
    // The left edge may go as far as the right side of the printable area: 4.23 + 201.51 = 205.74
    // mm.
    EXPECT_DOUBLE_EQ(double(f.Layout.Edit(L::edLeft).Max), double(c.MinLeft + c.MaxWidth));
    // A value below the minimum size shows as the minimum.
    f.Layout.EditChanged(L::edWidth, 0.01L);
    EXPECT_DOUBLE_EQ(double(f.Layout.Edit(L::edWidth).Value), double(c.MinSize));
  }
}

TEST(PrintLayout, OptionsLockTheirEditsAndExcludeEachOther) {
  TLayoutFixture f(kA4at600, {{600, 400, 0}});
  TPrintLayout& l = f.Layout;
  l.SetCheck(L::opCenterHorizontally, true);
  l.SetCheck(L::opCenterVertically, true);
  EXPECT_FALSE(l.Edit(L::edLeft).Enabled);
  EXPECT_FALSE(l.Edit(L::edTop).Enabled);
  EXPECT_TRUE(l.Edit(L::edWidth).Enabled);
  l.SetCheck(L::opKeepAspectRatio, true);
  l.SetCheck(L::opFitToPage, true);
  EXPECT_FALSE(l.Edit(L::edWidth).Enabled);
  EXPECT_FALSE(l.Edit(L::edHeight).Enabled);
  l.SetCheck(L::opOneToOne, true);
  EXPECT_FALSE(l.Checks().KeepAspectRatio);
  EXPECT_FALSE(l.Checks().FitToPage);
  // One to one drops the size options but keeps the centring, so the new size is centred again:
  // (4960 - 600) / 2 = 2180 and (7015 - 400) / 2 = 3307.
  EXPECT_EQ(f.Geometry(0), (TGeometry{(4960 - 600) / 2, (kA4at600.PhysicalHeight - 400) / 2, 600, 400}));
  l.SetCheck(L::opKeepAspectRatio, true);
  EXPECT_FALSE(l.Checks().OneToOne);
  EXPECT_TRUE(f.List[0]->Options.KeepAspectRatio);
  EXPECT_TRUE(l.Edit(L::edWidth).Enabled);
}

TEST(PrintLayout, EachImageKeepsItsOwnOptions) {
  TLayoutFixture f(kA4at600, {{600, 400, 0}, {500, 500, 0}});
  f.Layout.SetCheck(L::opCenterHorizontally, true);
  f.Layout.SelectImage(1);
  EXPECT_FALSE(f.Layout.Checks().CenterHorizontally);
  EXPECT_TRUE(f.Layout.Edit(L::edLeft).Enabled);
  // The same index brings the first picture back, because selecting the second had pushed it to
  // place 1.
  f.Layout.SelectImage(1);
  EXPECT_TRUE(f.Layout.Checks().CenterHorizontally);
  EXPECT_FALSE(f.Layout.Edit(L::edLeft).Enabled);
  EXPECT_EQ(f.List[0]->Left, (4960 - 600) / 2);
}

TEST(PrintLayout, DeleteDownToOneImage) {
  TLayoutFixture f(kA4at600, {{600, 400, 0}, {500, 500, 0}, {300, 200, 0}});
  // Kept as a pointer, since the index of the second picture changes once the first is deleted.
  const TDIBImage* second = f.List[1]->Image;
  EXPECT_TRUE(f.Layout.CanDelete());
  f.Layout.DeleteActive();
  EXPECT_EQ(f.List[0]->Image, second);
  EXPECT_EQ(f.Layout.Edit(L::edWidth).Text, "21.17");  // 500 pixels at 600 dpi
  f.Layout.DeleteActive();
  EXPECT_EQ(f.List.Count(), 1);
  EXPECT_FALSE(f.Layout.CanDelete());
  // With one picture left, deleting does nothing; the layout keeps an active picture.
  f.Layout.DeleteActive();
  EXPECT_EQ(f.List.Count(), 1);
}

TEST(PrintLayout, DraggingPlacesTheImageAndSwitchesCentringOff) {
  TLayoutFixture f(kA4at600, {{600, 400, 0}, {500, 500, 0}});
  f.Layout.SetCheck(L::opCenterHorizontally, true);
  f.Layout.SetCheck(L::opCenterVertically, true);
  const TPreviewGeometry g = LayOutPreview(kA4at600, 330, 330);
  const TRect before = g.ToPreview(f.List[0]->Left, f.List[0]->Top, f.List[0]->Width, f.List[0]->Height);
  EXPECT_EQ(f.Layout.HitTest(g, before.Left + 1, before.Top + 1), 0);
  f.Layout.DraggedTo(g, 30, 40);
  // 30 / (210 / 4960) = 708.6, cut to 708, plus the margin of 100 gives 808. The margin is added
  // because the preview starts at the printable area.
  EXPECT_EQ(f.List[0]->Left, int32_t(30 / g.Sx) + 100);
  EXPECT_EQ(f.List[0]->Top, int32_t(40 / g.Sy) + 120);
  EXPECT_FALSE(f.List[0]->Options.CenterHorizontally);
  EXPECT_FALSE(f.Layout.Checks().CenterVertically);
  EXPECT_TRUE(f.Layout.Edit(L::edLeft).Enabled);
  // Where the image lies now, the preview shows it.
  const TRect after = g.ToPreview(f.List[0]->Left, f.List[0]->Top, f.List[0]->Width, f.List[0]->Height);
  EXPECT_NEAR(after.Left, 30, 1);
  EXPECT_NEAR(after.Top, 40, 1);
}

TEST(PrintLayout, HitTestTakesTheFirstInListOrder) {
  TLayoutFixture f(kA4at600, {{600, 400, 0}, {600, 400, 0}});
  const TPreviewGeometry g = LayOutPreview(kA4at600, 330, 330);
  // The second picture now starts at 420, 440, inside the first, which ends at 700, 520. Near its
  // top left corner both are hit, near its bottom right corner just the second.
  f.List[1]->Left += 300;
  f.List[1]->Top += 300;
  const TRect second = g.ToPreview(f.List[1]->Left, f.List[1]->Top, f.List[1]->Width, f.List[1]->Height);
  EXPECT_EQ(f.Layout.HitTest(g, second.Left + 1, second.Top + 1), 0);  // both overlap there
  EXPECT_EQ(f.Layout.HitTest(g, second.Right - 1, second.Bottom - 1), 1);
  EXPECT_EQ(f.Layout.HitTest(g, second.Right + 5, second.Bottom + 5), -1);
}

TEST(PreviewGeometry, OnePixelPerMillimetreWhenTheSheetFits) {
  const TPreviewGeometry fits = LayOutPreview(kA4at600, 330, 330);
  EXPECT_EQ(fits.PaperWidth, 210);
  EXPECT_EQ(fits.PaperHeight, 297);
  EXPECT_EQ(fits.Printable.Left, 4);  // 100 pixels at 600 dpi = 4.23 mm
  EXPECT_EQ(fits.Printable.Top, 5);   // 120 pixels = 5.08 mm
  EXPECT_EQ(fits.Printable.Width(), 202);
  // The sheet is 297 mm high and has to fit into 200 pixels, so the scale drops below one pixel
  // per millimetre: 210 x 200 / 297 = 141.4, cut to 141.
  const TPreviewGeometry small = LayOutPreview(kA4at600, 200, 200);
  EXPECT_EQ(small.PaperHeight, 200);
  EXPECT_EQ(small.PaperWidth, 141);
  // The scale comes from the whole-pixel width 141, not from 141.4, so positions end exactly at
  // the edge of the drawn paper.
  EXPECT_NEAR(double(small.Sx), 141.0 / 4960, 1e-12);
  // A rectangle of the sheet lands in the printable area at (position − offset) × scale.
  EXPECT_EQ(fits.ToPreview(100, 120, 600, 400), (TRect{0, 0, 25, 16}));
  // The same rectangle given by its right and bottom edges, 100 + 600 and 120 + 400, instead of by
  // width and height.
  EXPECT_EQ(fits.AreaToPreview(100, 120, 700, 520), (TRect{0, 0, 25, 16}));
}

TEST(PrintUnits, WholePixelsSurviveTheWayThroughUnits) {
  for (int32_t dpi : {300, 360, 600, 1200})
    for (TPrintUnits units : {puMillimetres, puInches})
      for (int32_t pixels = 0; pixels < 15000; pixels += 7)
        ASSERT_EQ(UnitsToPixels(PixelsToUnits(pixels, dpi, units), dpi, units), pixels)
            << dpi << " dpi, units " << int(units);
  // Converting a number too large for the integer type is undefined in C++, so values beyond the
  // range have to be held at its limits first.
  EXPECT_EQ(UnitsToPixels(1e30L, 600, puInches), INT32_MAX);
  EXPECT_EQ(UnitsToPixels(-1e30L, 600, puInches), INT32_MIN);
}

}  // namespace
