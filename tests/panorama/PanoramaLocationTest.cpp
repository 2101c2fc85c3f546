// The location interface of the example player and recorder: every part of
// the window gives its code, and a location turned into a screen point and
// back is the same location, at 1:1, 2:1 and 1:4.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "collections/TrackSizeBar.h"
#include "collections/UpDown.h"
#include "panorama/PanoramaCanvas.h"
#include "panorama/PanoramaLocation.h"
#include "tests/panorama/PanoramaWindowFixture.h"
#include "tests/support/Pictures.h"

namespace {

using PanoramaLocation = PanoramaWindowTest;

QPoint CentreOf(const QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); }

// A screen point, the code that GetLocation must give for it, and a name for the trace when a
// check fails.
struct TSample {
  const char* Where;
  QPoint Screen;
  uint8_t Code;
};

TEST_F(PanoramaLocation, EveryCodeGoesThereAndBack) {
  std::vector<std::unique_ptr<TDIBImage>> list;
  list.push_back(MakePhotoLikePicture(600, 400, 1));
  list.push_back(MakePhotoLikePicture(500, 300, 2));
  Open(std::move(list));
  TPanoramaLocation location(*form);
  for (int32_t zoom : {1, 2, -4}) {
    SCOPED_TRACE(zoom);
    form->SetZoom(zoom);
    form->CanvasWindow->ScrollTo(0, 0);
    // Brings the bars in line with the new zoom and scroll position at once, because the sample
    // points below are read from their thumbs.
    form->SetUpTrackBars();
    // The left and top edges of the current picture lie in the view.
    form->HorzTrackSizeBar->SetThumbSide(thsBorder1);
    form->VertTrackSizeBar->SetThumbSide(thsBorder1);
    TTrackSizeBar& h = *form->HorzTrackSizeBar;
    TTrackSizeBar& v = *form->VertTrackSizeBar;
    // The centre of an empty rectangle would be no point on the thumb, and its samples would mean
    // nothing.
    ASSERT_FALSE(h.ThumbRect().isEmpty());
    ASSERT_FALSE(v.ThumbRect().isEmpty());
    const TSample samples[] = {
        {"tool bar", form->tbZoomOut->mapToGlobal(QPoint(3, 3)), plWindow},
        {"horizontal arrows", CentreOf(*h.UpDown()), plHorzArrows},
        {"status bar", CentreOf(*form->StatusBar), plBottom},
        {"vertical arrows", CentreOf(*v.UpDown()), plBottom},
        {"horizontal thumb", h.mapToGlobal(h.ThumbRect().center()), plHorzThumb},
        {"vertical thumb", v.mapToGlobal(v.ThumbRect().center()), plVertThumb},
        {"view", form->CanvasWindow->viewport()->mapToGlobal(QPoint(203, 151)), plView},
        {"list", form->ListView->viewport()->mapToGlobal(QPoint(12, 9)), plList},
        {"Start", CentreOf(*form->btOK), plButtons},
    };
    for (const TSample& s : samples) {
      SCOPED_TRACE(s.Where);
      const TPanoramaTarget t = location.GetLocation(s.Screen);
      EXPECT_EQ(t.Code, s.Code);
      EXPECT_EQ(t.Z, zoom);
      // The flags are off along an axis that holds a panorama coordinate: X for the horizontal
      // thumb, Y for the vertical one and both for the view. The other parts have both on.
      EXPECT_EQ(t.ScaleX, s.Code != plHorzThumb && s.Code != plView);
      EXPECT_EQ(t.ScaleY, s.Code != plVertThumb && s.Code != plView);
      const QPoint back = location.SetLocation(t.Code, t.Z, QPoint(t.X, t.Y));
      // Enlarged, a panorama pixel is Z view pixels: back at its first one.
      const int slack = std::max(zoom, 1) - 1;
      EXPECT_LE(std::abs(back.x() - s.Screen.x()), slack) << back.x() << " for " << s.Screen.x();
      EXPECT_LE(std::abs(back.y() - s.Screen.y()), slack) << back.y() << " for " << s.Screen.y();
      // Even when the point came back a pixel off, it must still give the same target, so repeated
      // recording and playing does not drift.
      EXPECT_EQ(location.GetLocation(back), t);
      EXPECT_EQ(form->Zoom(), zoom);
    }
    // The view's code gives panorama coordinates.
    const TPanoramaTarget view =
        location.GetLocation(form->CanvasWindow->viewport()->mapToGlobal(QPoint(40, 30)));
    // The target is compared with the view's own conversion, so a wrong mapping cannot hide behind
    // a round trip that undoes it.
    const TPoint p = form->View().WindowToImage(TPoint{40, 30});
    EXPECT_EQ(QPoint(view.X, view.Y), QPoint(p.X, p.Y));
  }
}

TEST_F(PanoramaLocation, ARecordedReductionIsRestoredAndThePointScrolledIntoView) {
  std::vector<std::unique_ptr<TDIBImage>> list;
  list.push_back(MakePhotoLikePicture(3000, 2000, 1));
  Open(std::move(list));
  TPanoramaLocation location(*form);
  form->SetZoom(1);
  form->CanvasWindow->ScrollTo(0, 0);
  // The recorded 1:4 replaces the window's 1:1. The point then lies 600 by 400 view pixels into
  // the picture, which is 750 by 500 at that zoom.
  const QPoint screen = location.SetLocation(plView, -4, QPoint(2400, 1600));
  EXPECT_EQ(form->Zoom(), -4);
  QWidget* viewport = form->CanvasWindow->viewport();
  EXPECT_TRUE(viewport->rect().contains(viewport->mapFromGlobal(screen)));
  // Both coordinates are multiples of 4, so they survive the way through whole view pixels at 1:4
  // unchanged.
  EXPECT_EQ(location.GetLocation(screen), (TPanoramaTarget{plView, -4, 2400, 1600, false, false}));

  // Enlargements are not restored: the player keeps the window's zoom.
  form->SetZoom(1);
  // At 1:1 this point is far beyond a window 900 pixels wide, so it can be in the view only if
  // SetLocation scrolls there.
  const QPoint far = location.SetLocation(plView, 3, QPoint(2900, 1900));
  EXPECT_EQ(form->Zoom(), 1);
  EXPECT_TRUE(viewport->rect().contains(viewport->mapFromGlobal(far)));
  EXPECT_EQ(location.GetLocation(far).X, 2900);
}

}  // namespace
