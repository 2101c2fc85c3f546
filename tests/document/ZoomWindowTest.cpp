// Zoom, window size and scrolling of a document window in its sub-window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "tests/document/DocumentHost.h"
#include "tests/support/Pictures.h"

namespace {

// Opens generated pictures in document windows inside a test host and compares zoom, window size,
// scroll bars and title with the integer zoom arithmetic. Each test builds its own host, so no
// settings or windows carry over. A picture goes in through Open, which picks the starting zoom;
// later calls change zoom or scroll position, and the results are read back from the viewport and
// the sub-window. Where scroll bar visibility is checked, pending events are processed first.
TEST(DocumentZoom, SmallPictureOpensAtOneToOneAndTheWindowShrinksToIt) {
  TDocumentHost host;
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(60, 40), "/pictures/small.bmp", QPoint(22, 22));
  EXPECT_EQ(window->Zoom(), 1);
  QApplication::processEvents();
  EXPECT_EQ(window->viewport()->size(), QSize(60, 40));
  EXPECT_FALSE(window->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(window->verticalScrollBar()->isVisible());
  EXPECT_EQ(window->SubWindow()->pos(), QPoint(22, 22));
  EXPECT_EQ(window->SubWindow()->size(), QSize(60 + window->FrameWidth(), 40 + window->FrameHeight()));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("*small.bmp (1:1)"));
  EXPECT_EQ(window->SubWindow()->windowTitle(), QStringLiteral("*small.bmp (1:1)"));
  EXPECT_FALSE(window->Document().Saved);
}

TEST(DocumentZoom, LargePictureOpensAtTheFirstReductionThatFits) {
  TDocumentHost host(QSize(1000, 700));
  TfrmMDIChild* window = host.Open(MakeLargePicture(5000, 3000));
  // A frame of zero width would let 1:5 fit exactly (5000 / 5 = 1000), and the -6 below would no
  // longer hold.
  ASSERT_GT(window->FrameWidth(), 0);
  const int32_t expected = FitZoom(5000, 3000, window->FrameWidth(), window->FrameHeight(), 1000, 700);
  EXPECT_EQ(expected, -6);  // with any frame under 166 x 200 pixels
  EXPECT_EQ(window->Zoom(), expected);
  // The shown size drops the remainder, 5000 / 6 = 833, while the fit test rounds up to 834 before
  // it adds the frame.
  EXPECT_EQ(window->ZoomedWidth(), 5000 / 6);
  EXPECT_EQ(window->ZoomedHeight(), 3000 / 6);
  EXPECT_EQ(window->viewport()->size(), QSize(833, 500));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("*test.bmp (1:6)"));
}

TEST(DocumentZoom, StepsStayInsideTheRangeAndPassOneToOne) {
  TDocumentHost host;
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(20, 10));
  // Stepping skips 0 and -1, so -2 goes in to 1 and 1 goes out to -2. The ends 16 and -16 stay
  // where they are.
  const struct {
    int32_t from;
    bool in;
    int32_t to;
  } cases[] = {{16, true, 16}, {-16, false, -16}, {-2, true, 1},
               {1, false, -2}, {3, false, 2},     {-3, true, -2}};
  for (const auto& c : cases) {
    window->SetZoom(c.from);
    c.in ? window->ZoomIn() : window->ZoomOut();
    EXPECT_EQ(window->Zoom(), c.to) << c.from << (c.in ? " in" : " out");
    EXPECT_EQ(window->ZoomedWidth(), ZoomedLength(20, c.to));
  }
  // 0 and -1 are no zooms of their own; both are stored as 1.
  window->SetZoom(0);
  EXPECT_EQ(window->Zoom(), 1);
  window->SetZoom(-1);
  EXPECT_EQ(window->Zoom(), 1);
}

TEST(DocumentZoom, WithoutAdjustingTheWindowOnlyTheScrollRangesChange) {
  TDocumentHost host;
  // Set before Open, so the size measured below can change only through SetZoom.
  host.Config.AdjustWindowAfterZoom = 0;
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(100, 80));
  const QSize before = window->SubWindow()->size();
  window->SetZoom(4);
  EXPECT_EQ(window->SubWindow()->size(), before);
  const QSize client = window->viewport()->size();
  // The range is the zoomed picture less what the client shows: 100 * 4 = 400 across and 80 * 4 =
  // 320 down.
  EXPECT_EQ(window->horizontalScrollBar()->maximum(), 400 - client.width());
  EXPECT_EQ(window->verticalScrollBar()->maximum(), 320 - client.height());
  // One line step is three image pixels at 4:1, so 12; at 1:3 further down it is 3 window pixels.
  EXPECT_EQ(window->horizontalScrollBar()->singleStep(), 12);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("*test.bmp (4:1)"));
  window->SetZoom(-3);
  EXPECT_EQ(window->horizontalScrollBar()->singleStep(), 3);
}

TEST(DocumentZoom, AdjustingTheWindowKeepsItInsideTheClientArea) {
  TDocumentHost host(QSize(600, 500));
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(100, 80), "/pictures/a.bmp", QPoint(100, 50));
  window->SetZoom(16);  // 1600 x 1280 does not fit
  const QMdiSubWindow* sub = window->SubWindow();
  // The window opened at (100, 50) and its right and bottom edges must end exactly on those of the
  // 600 x 500 area.
  EXPECT_EQ(sub->x() + sub->width(), 600);
  EXPECT_EQ(sub->y() + sub->height(), 500);
  QApplication::processEvents();  // the bars show and hide through queued calls
  EXPECT_TRUE(window->horizontalScrollBar()->isVisible());
  window->SetZoom(1);
  QApplication::processEvents();
  EXPECT_EQ(window->viewport()->size(), QSize(100, 80));
  EXPECT_FALSE(window->horizontalScrollBar()->isVisible());
}

TEST(DocumentZoom, ScrollToCenterRoundsDownToTheLineIncrement) {
  TDocumentHost host(QSize(600, 500));
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(200, 200));
  window->SetZoom(4);  // line increment 12
  // Read after SetZoom, because zooming may have resized the window.
  const QSize client = window->viewport()->size();
  window->ScrollToCenter({100, 100});
  // Image point 100 lies at 100 * 4 = 400, and half the client is taken off to centre it. A result
  // of 105, for example, would be rounded down to 96, a multiple of 12.
  const int x = 400 - client.width() / 2;
  const int y = 400 - client.height() / 2;
  EXPECT_EQ(window->horizontalScrollBar()->value(), x - x % 12);
  EXPECT_EQ(window->verticalScrollBar()->value(), y - y % 12);
  // Near the top-left corner the position cannot go below 0.
  window->ScrollToCenter({1, 1});
  EXPECT_EQ(window->horizontalScrollBar()->value(), 0);
}

TEST(DocumentZoom, ScrollRectIntoViewBringsAHiddenRectangleIn) {
  TDocumentHost host(QSize(600, 500));
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(200, 200));
  window->SetZoom(8);
  // At 8:1 the rectangle begins at 1440 x 1520, outside a client that fits in 600 x 500. It covers
  // only 80 x 40 pixels, so scrolling is enough and the zoom must stay.
  window->ScrollRectIntoView({180, 190, 190, 195});
  const TRect shown = window->MapRectToView({180, 190, 190, 195});
  const QSize client = window->viewport()->size();
  EXPECT_GE(shown.Left, 0);
  EXPECT_GE(shown.Top, 0);
  EXPECT_LT(shown.Right, client.width());
  EXPECT_LT(shown.Bottom, client.height());
  EXPECT_EQ(window->Zoom(), 8);
  // Too large for the client: zoomed out until it fits.
  window->ScrollRectIntoView({0, 0, 200, 200});
  EXPECT_LT(window->Zoom(), 8);
  EXPECT_LE(window->MapRectToView({0, 0, 200, 200}).Width(), client.width());
}

TEST(DocumentZoom, ZoomToRectMagnifiesAndCentresTheRectangle) {
  TDocumentHost host(QSize(600, 500));
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(300, 300));
  // Taken before the call, because the zoom is chosen from the client as it was then.
  const QSize client = window->viewport()->size();
  window->ZoomToRect({100, 100, 140, 120});
  // With a 300 x 300 client this is min(300 / 40, 300 / 20) = 7; 16 is the upper limit.
  EXPECT_EQ(window->Zoom(), std::min(16, std::min(client.width() / 40, client.height() / 20)));
  const TPoint centre = window->MapToView({120, 110});
  // The scroll position is rounded down to a line step of three image pixels, so the centre may be
  // off by that much.
  EXPECT_NEAR(centre.X, window->viewport()->width() / 2, 3 * window->Zoom());
  EXPECT_NEAR(centre.Y, window->viewport()->height() / 2, 3 * window->Zoom());
}

TEST(DocumentZoom, ReplaceImageDropsTheMarksAndShowsTheNewPictureAtOneToOne) {
  TDocumentHost host;
  TfrmMDIChild* window = host.Open(MakeCoordinatePicture(50, 50));
  // Set to true so that the false expected below can only come from ReplaceImage.
  window->Document().Saved = true;
  window->Document().Regions.Add(std::make_unique<TRefRegion>());
  window->Document().Areas.Add(std::make_unique<TRefRegion>());
  window->SetZoom(4);
  window->ReplaceImage(MakeCoordinatePicture(30, 20), "/pictures/cut.bmp");
  EXPECT_EQ(window->Zoom(), 1);
  EXPECT_EQ(window->ImageWidth(), 30);
  EXPECT_EQ(window->ImageHeight(), 20);
  EXPECT_TRUE(window->Document().Regions.IsEmpty());
  EXPECT_TRUE(window->Document().Areas.IsEmpty());
  EXPECT_FALSE(window->Document().Saved);
  EXPECT_EQ(window->viewport()->size(), QSize(30, 20));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("*cut.bmp (1:1)"));
}

}  // namespace
