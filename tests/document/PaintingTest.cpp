// What the window shows: whole image pixels at every zoom, black around the
// picture, the marks, the hatching of areas and the rubber band.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "document/MarkLabels.h"

#include "tests/document/DocumentHost.h"
#include "tests/support/Pictures.h"

namespace {

// Renders the viewport into an image without needing a visible screen. The fixed RGB32 format
// makes each pixel opaque, so it can be compared directly with qRgb values, and two images with
// each other.
QImage Shown(TfrmMDIChild* window) {
  return window->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Expected(const TDIBImage& picture, int32_t x, int32_t y) {
  const RGBTRIPLE c = PixelAt(picture, x, y);
  return qRgb(c.rgbtRed, c.rgbtGreen, c.rgbtBlue);
}

// Pure white serves as the sign of hatching, frames and labels on the grey test pictures. QRect's
// bottom() and right() are the last row and column inside, hence the <= in the loops. The
// rectangle must lie within the image.
int CountWhite(const QImage& image, const QRect& rect) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixel(x, y) == qRgb(255, 255, 255)) ++count;
  return count;
}

TEST(DocumentPainting, AtFourToOneEveryPixelIsAWholeFourByFourBlock) {
  TDocumentHost host;
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(12, 9));
  window->SetZoom(4);
  const QImage shown = Shown(window);
  // The window takes the size of the zoomed picture, 12 x 4 by 9 x 4. The loops below rely on it,
  // so a wrong size ends the test here.
  ASSERT_EQ(shown.size(), QSize(48, 36));
  const TDIBImage& picture = window->Image();
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 48; ++x)
      ASSERT_EQ(shown.pixel(x, y), Expected(picture, x / 4, y / 4)) << x << "," << y;
}

TEST(DocumentPainting, AtOneToThreeEveryThirdPixelIsShown) {
  TDocumentHost host;
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(25, 20));
  window->SetZoom(-3);
  const QImage shown = Shown(window);
  // Whole division: 25 / 3 is 8 and 20 / 3 is 6. The last column shown is pixel 21, and the
  // remainder of the picture does not get a window pixel.
  ASSERT_EQ(shown.size(), QSize(8, 6));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(shown.pixel(x, y), Expected(window->Image(), 3 * x, 3 * y));
}

TEST(DocumentPainting, ScrolledPaintingStaysOnWholePixels) {
  // The client area is kept smaller than the zoomed picture so that there is something to scroll.
  TDocumentHost host(QSize(300, 300));
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(25, 25));
  window->SetZoom(16);  // 400 x 400 in a smaller window
  // Neither scroll value is a multiple of 16, so the view begins inside a block: 37 is 2 x 16 + 5,
  // and pixel 2 fills only the first 11 window columns.
  window->horizontalScrollBar()->setValue(37);
  window->verticalScrollBar()->setValue(21);
  const QImage shown = Shown(window);
  // Steps of 7 and 5 share no factor with 16, so the samples fall at varying places within the
  // blocks while far fewer pixels are compared.
  for (int y = 0; y < shown.height(); y += 7)
    for (int x = 0; x < shown.width(); x += 5)
      ASSERT_EQ(shown.pixel(x, y), Expected(window->Image(), (x + 37) / 16, (y + 21) / 16)) << x << "," << y;
}

TEST(DocumentPainting, OutsideThePictureTheWindowIsBlack) {
  TDocumentHost host;
  TfrmMDIChild* window = host.Open(MakeFlatPicture(20, 10, MakeTriple(255, 255, 255)));
  // The window is made larger than the 20 x 10 picture, so (25, 5) lies to its right and (5, 15)
  // below it.
  window->SubWindow()->resize(200, 150);
  const QImage shown = Shown(window);
  EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(25, 5), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(5, 15), qRgb(0, 0, 0));
}

TEST(DocumentPainting, HatchingAppearsOnlyWhereTheAreasSayAndNeverInsideAnInternalArea) {
  TDocumentHost host;
  TfrmMDIChild* window = host.Open(MakeFlatPicture(100, 80, MakeTriple(100, 100, 100)));
  TRefRegionList& areas = window->Document().Areas;
  const QRect farCorner(70, 60, 25, 15);  // away from every mark and label
  // Baseline: the grey picture shows no white by itself, so later white must come from the areas.
  EXPECT_EQ(CountWhite(Shown(window), QRect(0, 0, 100, 80)), 0);

  auto external = std::make_unique<TRefRegion>();
  external->Rect = {10, 10, 40, 40};
  external->Kind = rkExternal;
  areas.Add(std::move(external));
  // The list was changed directly and not by a tool, so the test asks for the repaint itself.
  window->viewport()->update();
  QImage shown = Shown(window);
  // The rectangle stays clear of the area's frame and label, which are white too and would be
  // counted as hatching.
  EXPECT_GT(CountWhite(shown, QRect(20, 25, 15, 10)), 0);  // hatched inside
  EXPECT_EQ(CountWhite(shown, farCorner), 0);              // nothing outside

  areas.Clear();
  auto internal = std::make_unique<TRefRegion>();
  internal->Rect = {10, 10, 60, 50};
  internal->Kind = rkInternal;
  areas.Add(std::move(internal));
  window->viewport()->update();
  shown = Shown(window);
  EXPECT_GT(CountWhite(shown, farCorner), 0);              // everything outside hatched
  // Columns 25 to 54 and rows 30 to 44 lie well within the area, away from its frame.
  EXPECT_EQ(CountWhite(shown, QRect(25, 30, 30, 15)), 0);  // inside, below its label, clear
}

TEST(DocumentPainting, ARegionIsAWhiteFrameWithABlackShadowAndItsLabel) {
  TDocumentHost host;
  TfrmMDIChild* window = host.Open(MakeFlatPicture(60, 60, MakeTriple(100, 100, 100)));
  window->SetZoom(2);
  auto mark = std::make_unique<TRefRegion>();
  mark->Rect = {10, 10, 30, 25};  // window 20..60 x 20..50
  mark->Kind = rkWhite;
  window->Document().Regions.Add(std::move(mark));
  window->viewport()->update();
  const QImage shown = Shown(window);
  EXPECT_EQ(shown.pixel(40, 20), qRgb(255, 255, 255));  // top edge
  EXPECT_EQ(shown.pixel(40, 49), qRgb(255, 255, 255));  // bottom edge, row Bottom - 1
  EXPECT_EQ(shown.pixel(40, 50), qRgb(0, 0, 0));        // the shadow below it
  EXPECT_EQ(shown.pixel(60, 35), qRgb(0, 0, 0));        // and right of it
  EXPECT_EQ(shown.pixel(40, 35), qRgb(100, 100, 100));  // the inside shows the picture
  // The label: black text on white at the top-left corner.
  const QRect label =
      LabelBox(QStringLiteral("W"), QPoint(20, 20), window->fontMetrics()).adjusted(1, 1, 0, 0);
  // Some white but not all of it: together the two checks show a white box with text drawn on it.
  EXPECT_GT(CountWhite(shown, label), 0);
  EXPECT_LT(CountWhite(shown, label), label.width() * label.height());
}

TEST(DocumentPainting, TheRubberBandInvertsWhileDraggingAndLeavesNothingBehind) {
  TDocumentHost host;
  host.Mode = tmCutFragment;
  TfrmMDIChild* window = host.Open(MakeFlatPicture(60, 60, MakeTriple(40, 80, 120)));
  // Kept as the reference for the last check, which compares the whole window after the drag.
  const QImage before = Shown(window);
  Press(window, QPoint(10, 10));
  Move(window, QPoint(40, 30));
  QImage shown = Shown(window);
  // The picture's colour is red 120, green 80, blue 40, so the top edge of the band shows 135,
  // 175, 215. The next check, inside the band, finds the picture unchanged: only the outline is
  // inverted.
  EXPECT_EQ(shown.pixel(25, 10), qRgb(255 - 120, 255 - 80, 255 - 40));
  EXPECT_EQ(shown.pixel(25, 20), qRgb(120, 80, 40));
  Move(window, QPoint(20, 20));  // the first rectangle goes
  shown = Shown(window);
  // This point was on the top edge of the first band, which reached column 40, and is outside the
  // second, which ends at 20. It must have its old colour back.
  EXPECT_EQ(shown.pixel(35, 10), qRgb(120, 80, 40));
  Release(window, QPoint(20, 20));
  // Releasing with this tool sets the selection, which would be painted and make the images
  // differ.
  window->Document().Selection = {};  // the selection's own frame aside
  window->viewport()->update();
  EXPECT_EQ(Shown(window), before);
}

}  // namespace
