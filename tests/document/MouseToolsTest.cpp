// The mouse tools: marks made by clicks and drags at different zooms, the
// label hit tests, Ctrl, and the colour, selection and zoom tools.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QSignalSpy>

#include "document/MarkLabels.h"
#include "tests/document/DocumentHost.h"
#include "tests/support/Pictures.h"

namespace {

// Opens coordinate pictures at a chosen zoom. The tests switch tools by setting host.Mode while a
// window is open, so the window must follow the host's current mode and not the one it was opened
// with.
class MouseTools : public testing::Test {
 protected:
  TfrmMDIChild* Open(int32_t zoom, int32_t width = 40, int32_t height = 30) {
    TfrmMDIChild* window = host.Open(MakeCoordinatePicture(width, height));
    window->SetZoom(zoom);
    return window;
  }
  // The window point in the middle of image pixel (x, y).
  static QPoint Centre(TfrmMDIChild* window, int32_t x, int32_t y) {
    // MapToView gives the top-left window point of the pixel's block, and half the zoom leads to
    // its middle. At 4:1 in an unscrolled window, pixel 7 starts at 28 and its centre is 30. At
    // 1:1 and below there is no block to halve.
    const TPoint p = window->MapToView({x, y});
    const int half = window->Zoom() > 1 ? window->Zoom() / 2 : 0;
    return {p.X + half, p.Y + half};
  }
  TRefRegionList& Regions(TfrmMDIChild* window) { return window->Document().Regions; }

  TDocumentHost host;
};

TEST_F(MouseTools, AClickWithAReferenceToolMarksExactlyOnePixel) {
  for (const int32_t zoom : {1, 4, -2}) {
    host.Mode = tmWhite;
    TfrmMDIChild* window = Open(zoom);
    Click(window, Centre(window, 7, 5));
    ASSERT_EQ(Regions(window).Count(), 1) << zoom;
    const TRefRegion& mark = *Regions(window)[0];
    // At 1:2 pixel (7, 5) falls on window point (3, 2), which stands for pixel (6, 4).
    const int32_t x = zoom > 0 ? 7 : 6;  // at 1:2 the window shows every second pixel
    const int32_t y = zoom > 0 ? 5 : 4;
    // Right and Bottom lie one past the last pixel, so a single pixel has a width and height of 1.
    EXPECT_EQ(mark.Rect, (TRect{x, y, x + 1, y + 1})) << zoom;
    EXPECT_EQ(mark.Kind, rkWhite);
    EXPECT_TRUE(mark.Active);
    EXPECT_FALSE(window->Dragging());
  }
}

TEST_F(MouseTools, ADragAtFourToOneOverThreeBlocksMarksThreePixels) {
  host.Mode = tmBlack;
  TfrmMDIChild* window = Open(4);
  // Press in pixel 2, pass pixel 3, let go in pixel 4, all in row 1.
  Drag(window, QPoint(9, 5), {QPoint(13, 6), QPoint(18, 6)});
  ASSERT_EQ(Regions(window).Count(), 1);
  // Divided by 4, the press (9, 5) lies in pixel (2, 1) and the release (18, 6) in pixel (4, 1).
  // The pixel of the release counts whole, so Right is 5 and Bottom is 2.
  EXPECT_EQ(Regions(window)[0]->Rect, (TRect{2, 1, 5, 2}));
  EXPECT_EQ(Regions(window)[0]->Kind, rkBlack);
}

TEST_F(MouseTools, ASecondReferenceWhiteReplacesTheFirstAndStandsFirst) {
  TfrmMDIChild* window = Open(1);
  host.Mode = tmColorRegion;
  Click(window, Centre(window, 1, 1));
  host.Mode = tmWhite;
  Drag(window, QPoint(3, 3), {QPoint(6, 6)});
  Drag(window, QPoint(20, 10), {QPoint(25, 14)});
  // Three marks were drawn, but the second white took the place of the first. The colour region,
  // although drawn earlier, moves behind the white.
  ASSERT_EQ(Regions(window).Count(), 2);
  EXPECT_EQ(Regions(window)[0]->Kind, rkWhite);
  // At 1:1 the release point itself becomes the open edge: a drag from 20 to 25 covers columns 20
  // to 24.
  EXPECT_EQ(Regions(window)[0]->Rect, (TRect{20, 10, 25, 14}));
  EXPECT_EQ(Regions(window)[1]->Kind, rkColor);
  EXPECT_TRUE(Regions(window)[0]->Active);
  EXPECT_FALSE(Regions(window)[1]->Active);
}

TEST_F(MouseTools, ColourRegionsAreNumberedAndRenumberAfterADelete) {
  host.Mode = tmColorRegion;
  TfrmMDIChild* window = Open(4);
  const COLORREF colours[] = {RGB(200, 10, 10), RGB(10, 200, 10), RGB(10, 10, 200)};
  for (int i = 0; i < 3; ++i) {
    // Set before each drag, because the new region takes its target colour from the settings of
    // that moment.
    host.Config.CollectionRed = GetRValue(colours[i]);
    host.Config.CollectionGreen = GetGValue(colours[i]);
    host.Config.CollectionBlue = GetBValue(colours[i]);
    // The drags cover columns 2 to 5, 10 to 13 and 18 to 21, so no press lands on an earlier
    // region, where it could hit a label.
    Drag(window, Centre(window, 2 + 8 * i, 8), {Centre(window, 5 + 8 * i, 12)});
  }
  ASSERT_EQ(Regions(window).Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(MarkLabel(Regions(window), i), QString::number(i + 1));
    EXPECT_EQ(Regions(window)[i]->TargetColor, colours[i]);
  }
  EXPECT_TRUE(Regions(window)[2]->Active);

  // A press on the label of region 2 makes it active and draws nothing.
  Click(window, Centre(window, 10, 8) - QPoint(1, 1));
  // The click was at window point (41, 33), one pixel inside the corner (40, 32) of region 2,
  // where its label begins. The count shows that it chose a region and did not draw a fourth.
  ASSERT_EQ(Regions(window).Count(), 3);
  EXPECT_TRUE(Regions(window)[1]->Active);

  window->DeleteActiveRegion();
  ASSERT_EQ(Regions(window).Count(), 2);
  EXPECT_TRUE(Regions(window)[0]->Active);  // its predecessor
  // The third region moves up to index 1 and keeps its colour; its label changes from 3 to 2
  // because labels follow the position in the list.
  EXPECT_EQ(Regions(window)[1]->TargetColor, colours[2]);
  EXPECT_EQ(MarkLabel(Regions(window), 1), QStringLiteral("2"));

  window->DeleteActiveRegion();  // the first: the next one takes over
  ASSERT_EQ(Regions(window).Count(), 1);
  EXPECT_TRUE(Regions(window)[0]->Active);
  EXPECT_EQ(MarkLabel(Regions(window), 0), QStringLiteral("1"));
  window->DeleteAllRegions();
  EXPECT_TRUE(Regions(window).IsEmpty());
}

TEST_F(MouseTools, CtrlOrAPressOutsideThePictureMakesNothing) {
  host.Mode = tmGray;
  TfrmMDIChild* window = Open(1, 40, 30);
  window->SubWindow()->resize(300, 200);  // room beside the picture
  Drag(window, QPoint(3, 3), {QPoint(9, 9)}, Qt::ControlModifier);
  // The press is outside the 40 x 30 picture and the release inside, so it is the press that
  // decides whether a drag starts.
  Drag(window, QPoint(100, 100), {QPoint(20, 20)});
  EXPECT_TRUE(Regions(window).IsEmpty());
  EXPECT_FALSE(window->Dragging());
  host.Mode = tmExternalArea;
  Drag(window, QPoint(3, 3), {QPoint(9, 9)}, Qt::ControlModifier);
  Click(window, QPoint(5, 5));  // an empty band makes no area
  EXPECT_TRUE(window->Document().Areas.IsEmpty());
}

TEST_F(MouseTools, ADragBeyondThePictureEndsAtItsEdge) {
  host.Mode = tmInternalArea;
  TfrmMDIChild* window = Open(1, 40, 30);
  window->SubWindow()->resize(300, 200);
  Drag(window, QPoint(30, 20), {QPoint(120, 150)});
  ASSERT_EQ(window->Document().Areas.Count(), 1);
  // The release at (120, 150) is held at the last pixel, (39, 29), and that point becomes Right
  // and Bottom as in other drags at 1:1.
  EXPECT_EQ(window->Document().Areas[0]->Rect, (TRect{30, 20, 39, 29}));
  EXPECT_EQ(window->Document().Areas[0]->Kind, rkInternal);
  EXPECT_TRUE(window->Document().Areas[0]->Active);
}

TEST_F(MouseTools, TheLabelFlagsFollowTheMouseInMarkTools) {
  host.Mode = tmExternalArea;
  TfrmMDIChild* window = Open(4);
  Drag(window, Centre(window, 10, 10), {Centre(window, 20, 20)});
  ASSERT_EQ(window->Document().Areas.Count(), 1);
  // Window point (41, 41) is just inside the area's corner at (40, 40), where its label sits.
  Move(window, Centre(window, 10, 10) - QPoint(1, 1));
  EXPECT_TRUE(window->OverAreaLabel());
  EXPECT_FALSE(window->OverRegionLabel());
  EXPECT_EQ(window->viewport()->cursor().shape(), Qt::ArrowCursor);
  Move(window, Centre(window, 30, 25));
  EXPECT_FALSE(window->OverAreaLabel());
  host.Mode = tmZoomIn;  // no label handling outside the mark tools
  Move(window, Centre(window, 10, 10) - QPoint(1, 1));
  EXPECT_FALSE(window->OverAreaLabel());
}

TEST_F(MouseTools, ThePixelUnderTheMouseIsReported) {
  TfrmMDIChild* window = Open(4);
  QSignalSpy spy(window, &TfrmMDIChild::OnPixelInfo);
  Move(window, Centre(window, 6, 3));
  Move(window, QPoint(-5, 5));  // outside: nothing
  // Two moves were sent, so a count of one shows that the point left of the picture was not
  // reported.
  ASSERT_EQ(spy.count(), 1);
  const QList<QVariant> info = spy.at(0);
  EXPECT_EQ(info.at(0).toInt(), 6);
  EXPECT_EQ(info.at(1).toInt(), 3);
  EXPECT_EQ(info.at(2).toInt(), 60);  // red 10 x
  EXPECT_EQ(info.at(3).toInt(), 30);  // green 10 y
  EXPECT_EQ(info.at(4).toInt(), 77);
}

TEST_F(MouseTools, PickColorSendsTheDominantMeanOfTheBand) {
  host.Mode = tmPickColor;
  TfrmMDIChild* window = host.Open(MakeFlatPicture(20, 20, MakeTriple(30, 60, 90)));
  QSignalSpy spy(window, &TfrmMDIChild::AddCollectionColor);
  Drag(window, QPoint(2, 2), {QPoint(8, 8)});
  Click(window, QPoint(12, 12));
  ASSERT_EQ(spy.count(), 2);
  // MakeTriple takes blue, green, red and RGB takes red, green, blue, so the same colour is
  // written in reverse order. The click without a drag below must yield a colour too.
  EXPECT_EQ(spy.at(0).at(0).toUInt(), RGB(90, 60, 30));
  EXPECT_EQ(spy.at(1).at(0).toUInt(), RGB(90, 60, 30));
  EXPECT_TRUE(window->Document().Regions.IsEmpty());
}

TEST_F(MouseTools, CutFragmentSetsTheSelection) {
  host.Mode = tmCutFragment;
  TfrmMDIChild* window = Open(2);
  Drag(window, Centre(window, 3, 4), {Centre(window, 10, 12)});
  // At 2:1 the drag runs from (7, 9) to (21, 25). The end lies in pixel (10, 12), which counts
  // whole, hence 11 and 13.
  EXPECT_EQ(window->Document().Selection, (TRect{3, 4, 11, 13}));
}

TEST_F(MouseTools, ZoomToolsZoomAtTheMouse) {
  TfrmMDIChild* window = Open(1, 100, 80);
  host.Mode = tmZoomIn;
  Click(window, QPoint(50, 40));
  EXPECT_EQ(window->Zoom(), 2);
  host.Mode = tmZoomOut;
  Click(window, QPoint(10, 10));
  Click(window, QPoint(10, 10));
  // Two steps lead from 2 through 1:1 to -2; the values 0 and -1 are no steps of their own.
  EXPECT_EQ(window->Zoom(), -2);
  host.Mode = tmZoomIn;
  window->SetZoom(1);
  Drag(window, QPoint(10, 10), {QPoint(30, 20)});  // a band: zoom to it
  // A plain click would have gone from 1 to 2, so a larger value shows that the band set the zoom.
  EXPECT_GT(window->Zoom(), 2);
  host.Mode = tmEyedropper;
  const int32_t zoom = window->Zoom();
  Click(window, QPoint(5, 5));
  EXPECT_EQ(window->Zoom(), zoom);
  EXPECT_TRUE(window->Document().Regions.IsEmpty());
}

}  // namespace
