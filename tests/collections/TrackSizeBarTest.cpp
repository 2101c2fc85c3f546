/*
 * Drives a real bar widget with simulated mouse input and reads back its borders, geometry and
 * signals. Setters prepare a state silently, while drags, arrow clicks and steps change a border
 * and emit its signal, so the spies count user-style changes. Tests that use the mouse size and
 * show the bar first, then take the press points from its current rectangles.
 */
#include "collections/TrackSizeBar.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "collections/UpDown.h"

namespace {

// Records both border signals of one bar. Declared after the bar in each test, so it is destroyed
// before the bar it watches.
struct TSpies {
  explicit TSpies(TTrackSizeBar& bar)
      : border1(&bar, &TTrackSizeBar::OnChangingBorder1), border2(&bar, &TTrackSizeBar::OnChangingBorder2) {}
  QSignalSpy border1;
  QSignalSpy border2;
};

TEST(TrackSizeBar, DefaultsAndThickness) {
  TTrackSizeBar bar;
  EXPECT_EQ(bar.Orientation(), tsbHorizontal);
  EXPECT_EQ(bar.StartPosition(), 0);
  EXPECT_EQ(bar.Range(), 100);
  EXPECT_EQ(bar.Border1(), 0);
  EXPECT_EQ(bar.Border2(), 99);
  EXPECT_EQ(bar.Increment(), 1);
  EXPECT_EQ(bar.ThumbSide(), thsBorder2);
  EXPECT_EQ(bar.height(), bar.ScrollBarExtent() + 4);
  bar.SetOrientation(tsbVertical);
  EXPECT_EQ(bar.width(), bar.ScrollBarExtent() + 4);
}

TEST(TrackSizeBar, BordersClampAndAssignmentsFireNothing) {
  TTrackSizeBar bar;
  TSpies spies(bar);
  // With start 0 and range 100 the last position is 99, so 150 is cut to that.
  bar.SetBorder2(150);
  EXPECT_EQ(bar.Border2(), 99);
  bar.SetBorder1(-5);
  EXPECT_EQ(bar.Border1(), 0);
  bar.SetBorder2(40);
  // The borders may meet but not cross: 41 is cut to Border2's 40, and below, 10 is raised to
  // Border1's 40.
  bar.SetBorder1(bar.Border2() + 1);
  EXPECT_EQ(bar.Border1(), 40);
  bar.SetBorder2(10);
  EXPECT_EQ(bar.Border2(), 40);
  EXPECT_EQ(spies.border1.count(), 0);
  EXPECT_EQ(spies.border2.count(), 0);
  bar.SetIncrement(0);
  EXPECT_EQ(bar.Increment(), 1);
}

TEST(TrackSizeBar, GrooveLiesBetweenTheCornerAndTheArrows) {
  TTrackSizeBar bar;
  bar.resize(400, bar.height());
  bar.show();
  const int origin = bar.height();
  const int cy = bar.ScrollBarExtent();
  // The arrows are two extents wide and end one pixel before the right edge, at 399. They sit 2
  // pixels from the top, half of the 4 that the bar adds to its thickness.
  EXPECT_EQ(bar.UpDown()->geometry(), QRect(400 - 2 * bar.ArrowExtent() - 1, 2, 2 * bar.ArrowExtent(), cy));
  // One unit takes one pixel, so the default range of 100 gives a groove 100 pixels wide.
  EXPECT_EQ(bar.GrooveRect(), QRect(origin, 6, 100, cy / 2 - 1));
  // A negative start shortens the groove instead of moving it left: 100 - 30 leaves 70 pixels,
  // still beginning at the origin.
  bar.SetStartPosition(-30);
  EXPECT_EQ(bar.GrooveRect().left(), origin);
  EXPECT_EQ(bar.GrooveRect().width(), 70);
  bar.SetStartPosition(0);
  // A range of 1000 cannot fit in 400 pixels, so the groove is cut off 4 pixels before the arrows.
  bar.SetRange(1000);
  EXPECT_EQ(bar.GrooveRect().left() + bar.GrooveRect().width(), bar.UpDown()->geometry().left() - 4);
}

// Presses on the thumb's point, moves by `pixels` along the bar, releases.
void DragThumb(TTrackSizeBar& bar, int pixels) {
  // Read anew on each call, since an earlier drag has moved the thumb.
  const QPoint start = bar.ThumbRect().center();
  const QPoint offset = bar.Orientation() == tsbHorizontal ? QPoint(pixels, 0) : QPoint(0, pixels);
  QTest::mousePress(&bar, Qt::LeftButton, {}, start);
  QTest::mouseMove(&bar, start + offset);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, start + offset);
}

TEST(TrackSizeBar, DraggingMovesByWholeIncrements) {
  for (TOrientation orientation : {tsbHorizontal, tsbVertical}) {
    SCOPED_TRACE(int(orientation));
    TTrackSizeBar bar(nullptr, orientation);
    bar.resize(400, 400);
    bar.show();
    bar.SetIncrement(3);
    bar.SetBorder2(50);
    TSpies spies(bar);
    // Seven pixels hold two whole increments of 3, so the border moves by 6, from 50 to 56. The
    // drag back also drops the odd pixel and returns exactly to 50.
    DragThumb(bar, 7);
    EXPECT_EQ(bar.Border2(), 56);
    // Once for the move, once more for the release.
    EXPECT_EQ(spies.border2.count(), 2);
    DragThumb(bar, -7);
    EXPECT_EQ(bar.Border2(), 50);
    EXPECT_EQ(spies.border1.count(), 0);
  }
}

TEST(TrackSizeBar, DraggingTheFirstBorderStopsAtTheSecond) {
  TTrackSizeBar bar;
  bar.resize(400, bar.height());
  bar.show();
  bar.SetThumbSide(thsBorder1);
  bar.SetBorder2(30);
  bar.SetBorder1(20);
  TSpies spies(bar);
  // From 20, 25 pixels would lead to 45, but the border stops at 30. The signal still comes twice,
  // for the move and the release.
  DragThumb(bar, 25);
  EXPECT_EQ(bar.Border1(), 30);
  EXPECT_EQ(spies.border1.count(), 2);
  EXPECT_EQ(spies.border2.count(), 0);
}

TEST(TrackSizeBar, APressAwayFromTheThumbDoesNotDrag) {
  TTrackSizeBar bar;
  bar.resize(400, bar.height());
  bar.show();
  bar.SetBorder2(80);
  TSpies spies(bar);
  // Forty pixels left of the thumb is still inside the groove, so this shows that a press there
  // neither drags nor jumps.
  const QPoint far = bar.ThumbRect().center() - QPoint(40, 0);
  QTest::mousePress(&bar, Qt::LeftButton, {}, far);
  QTest::mouseMove(&bar, far + QPoint(10, 0));
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, far + QPoint(10, 0));
  EXPECT_EQ(bar.Border2(), 80);
  EXPECT_EQ(spies.border2.count(), 0);
}

TEST(TrackSizeBar, ThumbOutsideTheGrooveHasNoRectangle) {
  TTrackSizeBar bar;
  bar.resize(120, bar.height());
  bar.SetRange(500);
  // The bar is only 120 pixels wide, so position 400 falls beyond the visible groove while 5 falls
  // inside it. The border keeps its value even when its thumb cannot be shown.
  bar.SetBorder2(400);
  EXPECT_TRUE(bar.ThumbRect().isEmpty());
  bar.SetBorder2(5);
  EXPECT_FALSE(bar.ThumbRect().isEmpty());
}

TEST(TrackSizeBar, ArrowsAndStepsMoveTheThumbBorder) {
  // On a vertical bar the upper ("next") arrow moves towards 0.
  const struct {
    TOrientation orientation;
    int afterNext;
  } cases[] = {{tsbHorizontal, 55}, {tsbVertical, 45}};
  for (const auto& c : cases) {
    TTrackSizeBar bar(nullptr, c.orientation);
    bar.resize(300, 300);
    bar.show();
    bar.SetIncrement(5);
    bar.SetBorder2(50);
    TSpies spies(bar);
    QTest::mouseClick(bar.UpDown()->NextButton(), Qt::LeftButton);
    EXPECT_EQ(bar.Border2(), c.afterNext);
    QTest::mouseClick(bar.UpDown()->PreviousButton(), Qt::LeftButton);
    EXPECT_EQ(bar.Border2(), 50);
    // Unlike the arrows, the steps ignore the orientation: up adds the increment and down
    // subtracts it.
    bar.StepUp();
    EXPECT_EQ(bar.Border2(), 55);
    bar.StepDown();
    bar.StepDown();
    EXPECT_EQ(bar.Border2(), 45);
    // Two arrow clicks, one step up and two steps down make five signals; the SetBorder2 call
    // before them adds none.
    EXPECT_EQ(spies.border2.count(), 5);
    // A step that would overshoot is shortened rather than refused: 98 + 5 ends at 99.
    bar.SetBorder2(98);
    bar.StepUp();
    EXPECT_EQ(bar.Border2(), 99);
  }
}

TEST(TrackSizeBar, PointsOnTheUpDownAndTheThumb) {
  TTrackSizeBar bar;
  bar.resize(300, bar.height());
  bar.show();
  bar.SetBorder2(40);
  TUpDown* arrows = bar.UpDown();
  // Both hit tests take global screen coordinates, hence the mapping from each widget's own.
  EXPECT_TRUE(bar.IsPointInUpDown(arrows->mapToGlobal(arrows->rect().center())));
  EXPECT_FALSE(bar.IsPointInUpDown(bar.mapToGlobal(bar.GrooveRect().center())));
  EXPECT_TRUE(bar.IsPointInThumb(bar.mapToGlobal(bar.ThumbRect().center())));
  EXPECT_FALSE(bar.IsPointInThumb(arrows->mapToGlobal(arrows->rect().center())));
}

}  // namespace
