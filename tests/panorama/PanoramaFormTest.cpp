// The panorama window driven as a user drives it: zoom steps and the first
// zoom, the rubber band, dragging and the arrow keys, the track bars, the
// list of pictures, the frame-all tool and what the view paints.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "collections/TrackSizeBar.h"
#include "panorama/BuildPanorama.h"
#include "panorama/PanoramaCanvas.h"
#include "panorama/PanoramaPainter.h"
#include "tests/panorama/PanoramaWindowFixture.h"
#include "tests/support/Pictures.h"

namespace {

constexpr RGBTRIPLE kRed{0, 0, 255};
constexpr RGBTRIPLE kBlue{255, 0, 0};

// The pointers can only be moved, which rules out an initializer list, so they are taken one by
// one. Null ones are left out, and the order stays the one in which Open numbers the pictures.
std::vector<std::unique_ptr<TDIBImage>> Pictures(std::unique_ptr<TDIBImage> a,
                                                 std::unique_ptr<TDIBImage> b = {},
                                                 std::unique_ptr<TDIBImage> c = {}) {
  std::vector<std::unique_ptr<TDIBImage>> list;
  for (auto* p : {&a, &b, &c})
    if (*p) list.push_back(std::move(*p));
  return list;
}

QColor ColourOf(RGBTRIPLE c) { return QColor(c.rgbtRed, c.rgbtGreen, c.rgbtBlue); }

// Lists the pictures from the top of the stack down by their number in the list given to Open, so
// {1, 0} means that the second picture lies on top.
std::vector<int32_t> StackOrder(const TPanoramaData& data) {
  std::vector<int32_t> order;
  for (const TImagePanoramaData& image : data.Images) order.push_back(image.Index);
  return order;
}

// The regions the view paints while it lives.
class TPaintRecorder : public QObject {
 public:
  // The filter sits on the viewport because that is the widget that gets the paint events. The
  // viewport has to outlive the recorder, whose destructor takes the filter off again.
  explicit TPaintRecorder(QWidget* viewport) : viewport_(viewport) { viewport->installEventFilter(this); }
  ~TPaintRecorder() override { viewport_->removeEventFilter(this); }
  QRegion Painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Regions add up over all paint events. Returning false below lets each event go on to the
    // view, which paints as usual.
    if (event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QWidget* viewport_;
};

// Runs several rounds because handling one event may post another, as an update request leads to a
// paint.
void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

using PanoramaWindow = PanoramaWindowTest;

TEST_F(PanoramaWindow, ZoomStepsLimitsAndCaption) {
  Open(Pictures(MakeFlatPicture(100, 80, kRed)));
  form->SetZoom(1);
  EXPECT_EQ(form->windowTitle(), "Panorama#0 (1:1)");
  // Zoom 1 is 1:1 and -2 is 1:2, so a step out from 1 goes straight to -2. Zero and -1 are not
  // zooms of their own.
  const int32_t out[] = {-2, -3};
  for (int32_t z : out) {
    form->ZoomOut();
    EXPECT_EQ(form->Zoom(), z);
  }
  EXPECT_EQ(form->windowTitle(), "Panorama#0 (1:3)");
  form->SetZoom(-2);
  form->ZoomIn();
  EXPECT_EQ(form->Zoom(), 1);
  form->ZoomIn();
  EXPECT_EQ(form->Zoom(), 2);
  EXPECT_EQ(form->windowTitle(), "Panorama#0 (2:1)");
  form->SetZoom(16);
  form->ZoomIn();
  EXPECT_EQ(form->Zoom(), 16);
  form->SetZoom(-16);
  form->ZoomOut();
  EXPECT_EQ(form->Zoom(), -16);
  // Zero and -1 become 1:1, and values beyond 16 either way stop at the limit.
  for (const auto& [asked, got] : {std::pair{0, 1}, {-1, 1}, {40, 16}, {-40, -16}}) {
    form->SetZoom(asked);
    EXPECT_EQ(form->Zoom(), got) << asked;
  }
  // The zoom-out tool: one step out per click; 1:1 from its button.
  form->SetZoom(1);
  // The button only chooses the tool. The zoom changes with the click in the view that follows.
  form->tbZoomOut->click();
  EXPECT_EQ(form->Tool(), ptZoomOut);
  Press(ViewPoint({50, 40}));
  Release(ViewPoint({50, 40}));
  EXPECT_EQ(form->Zoom(), -2);
  // This button sets the zoom at once and leaves the chosen tool as it was.
  form->tbZoom1to1->click();
  EXPECT_EQ(form->Zoom(), 1);
  EXPECT_EQ(form->Tool(), ptZoomOut);
}

TEST_F(PanoramaWindow, OpensWithTheHandAtAZoomThatFitsTheArrangement) {
  // The view is measured in a probe window first, because the picture widths depend on it before
  // the tested window exists. Giving widths in views keeps the cases independent of how much room
  // the bars and the list take.
  const QSize view = ViewSize();
  const struct {
    double WidthInViews;
    // Half a view already opens at 1:2, although it would fit at 1:1. Forty views would still be
    // 2.5 views wide at 1:16, but the reduction ends there.
    int32_t Zoom;
  } cases[] = {{0.05, 1}, {0.1, 1}, {0.5, -2}, {1.05, -2}, {2.05, -3}, {2.5, -4}, {40, -16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.WidthInViews);
    // With only 10 rows the height never matters, so the width alone decides the zoom.
    Open(Pictures(MakeFlatPicture(int32_t(c.WidthInViews * view.width()), 10, kRed)));
    // Confirms that the probe's view size holds for this window, as the case widths rest on it.
    EXPECT_EQ(form->CanvasWindow->ClientSize(), view);
    EXPECT_EQ(form->Zoom(), c.Zoom);
    EXPECT_EQ(form->Tool(), ptHand);
    EXPECT_TRUE(form->btHand->isChecked());
    EXPECT_EQ(form->StatusBar->currentMessage(), "Panorama#7");
  }
}

TEST_F(PanoramaWindow, ASmallRubberBandActsAsAClickALargeOneFitsTheView) {
  Open(Pictures(MakePhotoLikePicture(2000, 1500)));
  const QSize view = form->CanvasWindow->ClientSize();
  form->SetZoom(1);
  form->SetTool(ptZoomIn);
  const TPoint p{600, 500};
  Press(ViewPoint(p));
  // Two pixels of movement still count as a click, which zooms one step from 1:1 to 2:1.
  MoveTo(ViewPoint(p) + QPoint(2, 2));
  Release(ViewPoint(p) + QPoint(2, 2));
  EXPECT_EQ(form->Zoom(), 2);
  // Centred on the point, to a whole scroll step.
  EXPECT_LE(std::abs(ViewPoint(p).x() - view.width() / 2), form->CanvasWindow->LineStep());
  EXPECT_LE(std::abs(ViewPoint(p).y() - view.height() / 2), form->CanvasWindow->LineStep());

  // Three pixels at 1:1: as far in as the band allows.
  form->SetZoom(1);
  Press(ViewPoint(p));
  MoveTo(ViewPoint(p) + QPoint(3, 3));
  Release(ViewPoint(p) + QPoint(3, 3));
  EXPECT_EQ(form->Zoom(), 16);

  // A band beyond the view (the mouse left it): out until the band fits.
  form->SetZoom(1);
  form->CanvasWindow->ScrollTo(0, 0);
  // The band runs from 10 to 300 pixels past the view's right edge, so it is 290 pixels wider than
  // the view. That is less than two views, and 1:2 is enough to fit it.
  const QPoint far(view.width() + 300, view.height() / 2);
  Press(QPoint(10, 10));
  MoveTo(far);
  Release(far);
  EXPECT_EQ(form->Zoom(), -2);
  // The band's outline has to go when the button is released.
  EXPECT_TRUE(form->CanvasWindow->Overlay().IsEmpty());
}

TEST_F(PanoramaWindow, DraggingAndArrowKeysStopAtThePlanesOrigin) {
  Open(Pictures(MakeFlatPicture(100, 80, kRed), MakeFlatPicture(100, 80, kBlue)));
  form->SetZoom(1);
  // Only the second picture lies under (110, 90); the press brings it up.
  const QPoint from = ViewPoint({110, 90});
  // The picture starts at 20, 20, so moving it by -300 both ways would put it at -280. It stops at
  // 0 instead.
  Drag(from, from - QPoint(300, 300));
  EXPECT_EQ(StackOrder(form->Data()), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(form->Data().Images[0].X, 0);
  EXPECT_EQ(form->Data().Images[0].Y, 0);

  // The picture now lies at 0, 0 on top of the stack, so a press at 50, 50 takes hold of it again.
  const QPoint moved = ViewPoint({50, 50});
  Drag(moved, moved + QPoint(7, 4));
  EXPECT_EQ(form->Data().Images[0].X, 7);
  EXPECT_EQ(form->Data().Images[0].Y, 4);
  // Nine steps from 7 would reach -2, and the last two must have no effect. Up then takes Y from 4
  // to 3.
  for (int i = 0; i < 9; ++i) Key(Qt::Key_Left);
  Key(Qt::Key_Up);
  EXPECT_EQ(form->Data().Images[0].X, 0);
  EXPECT_EQ(form->Data().Images[0].Y, 3);
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  EXPECT_EQ(form->Data().Images[0].X, 1);
  EXPECT_EQ(form->Data().Images[0].Y, 4);
  // One view pixel at 1:3 is three picture pixels.
  form->SetZoom(-3);
  Key(Qt::Key_Right);
  // The row is the picture's place in the list, not in the stack, so the second picture keeps row
  // 1 while it lies on top. Had the arrows reached the list, the row would have changed.
  EXPECT_EQ(form->Data().Images[0].X, 4);
  // The keys never reach the list.
  EXPECT_EQ(form->ListView->currentRow(), 1);
}

TEST_F(PanoramaWindow, CtrlArrowsMoveTheBordersAndNeverAPicture) {
  Open(Pictures(MakeFlatPicture(100, 80, kRed), MakeFlatPicture(100, 80, kBlue)));
  form->SetZoom(1);
  // The reference follows the element at position 0, which stays the same picture as long as
  // nothing changes the stacking order.
  const TImagePanoramaData& top = form->Data().Images[0];
  // At 1:1 the right border stands one pixel inside the picture, and the
  // frame keeps the full width until the border moves.
  EXPECT_EQ(top.Frame.Right, 100);
  EXPECT_EQ(form->HorzTrackSizeBar->Border2(), 99);
  // The border is already at its last position, 99, and cannot go further. The key still makes the
  // frame take the border's position, so the frame shrinks from 100 to 99.
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(top.Frame.Right, 99);
  Key(Qt::Key_Left, Qt::ControlModifier);
  Key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(top.Frame.Right, 97);
  // Five steps from 97 would reach 102, but the border stops at 99, so the full width of 100 does
  // not come back this way.
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(top.Frame.Right, 99);
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(top.Frame.Bottom, 79);
  Key(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(top.Frame.Bottom, 78);
  EXPECT_EQ(top.X, 0);
  EXPECT_EQ(top.Y, 0);
  // In the frame-all tool the plain arrows move nothing either.
  form->SetTool(ptFrameAll);
  Key(Qt::Key_Right);
  // Leaving the frame-all tool applies the common frame, which cuts frames but leaves the
  // pictures' places alone.
  form->SetTool(ptHand);
  EXPECT_EQ(form->Data().Images[0].X, 0);
}

TEST_F(PanoramaWindow, TrackBarsFollowTheCurrentPictureAndSetItsFrame) {
  Open(Pictures(MakeFlatPicture(100, 80, kRed), MakeFlatPicture(100, 40, kBlue)));
  form->SetZoom(2);
  form->CanvasWindow->ScrollTo(0, 0);
  form->SetTool(ptFrameOne);
  // Only the second picture lies under (110, 25): the press brings it up,
  // and each thumb goes to the frame edge nearer to the point.
  Press(ViewPoint({110, 25}));
  Release(ViewPoint({110, 25}));
  ASSERT_EQ(form->Data().Images[0].Index, 1);
  EXPECT_EQ(form->HorzTrackSizeBar->ThumbSide(), thsBorder2);
  EXPECT_EQ(form->VertTrackSizeBar->ThumbSide(), thsBorder1);
  // Both pictures cover this point, but the second is on top by now and stays current. The left
  // and bottom edges are each 5 away, so both thumbs change sides.
  Press(ViewPoint({25, 55}));
  Release(ViewPoint({25, 55}));
  EXPECT_EQ(form->Data().Images[0].Index, 1);
  EXPECT_EQ(form->HorzTrackSizeBar->ThumbSide(), thsBorder1);
  EXPECT_EQ(form->VertTrackSizeBar->ThumbSide(), thsBorder2);
  // Each bar begins where the current picture's left or top edge appears in the view, so its
  // borders line up with the picture.
  EXPECT_EQ(form->HorzTrackSizeBar->StartPosition(), ViewPoint({20, 20}).x());
  EXPECT_EQ(form->VertTrackSizeBar->StartPosition(), ViewPoint({20, 20}).y());
  // The bar counts view pixels: 100 picture pixels at 2:1 make a range of 200, and one step of 2
  // is one picture pixel.
  EXPECT_EQ(form->HorzTrackSizeBar->Range(), 200);
  EXPECT_EQ(form->HorzTrackSizeBar->Increment(), 2);
  EXPECT_EQ(form->ListView->currentRow(), 1);
  // Five steps of 2 move the border to 10 in the view, which is 5 in the picture.
  for (int i = 0; i < 5; ++i) form->HorzTrackSizeBar->StepUp();
  EXPECT_EQ(form->Data().Images[0].Frame.Left, 5);
  EXPECT_EQ(form->HorzTrackSizeBar->Border1(), 10);
  // The bottom border starts one view pixel inside (79 of 80): one step
  // down at 2:1 is 77, which the frame takes as picture row 38.
  form->VertTrackSizeBar->StepDown();
  EXPECT_EQ(form->Data().Images[0].Frame.Bottom, 38);
  // The bar takes its border back from the frame only once pending events have run: row 38 at 2:1
  // is 76, no longer 77.
  Settle();
  EXPECT_EQ(form->VertTrackSizeBar->Border2(), 76);
}

TEST_F(PanoramaWindow, TheListChoosesTheCurrentPictureAndWhichTakePart) {
  Open(Pictures(MakeFlatPicture(100, 80, kRed), MakeFlatPicture(100, 80, kBlue),
                MakeFlatPicture(100, 80, {0, 255, 0})));
  form->SetZoom(1);
  ASSERT_EQ(form->ListView->count(), 3);
  EXPECT_EQ(form->ListView->item(0)->text(), "part0.png");
  EXPECT_EQ(form->ListView->item(0)->icon().actualSize(QSize(32, 32)), QSize(32, 32));
  // Unchecking the current picture sends it to the bottom; the next is current.
  form->ListView->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(StackOrder(form->Data()), (std::vector<int32_t>{1, 2, 0}));
  EXPECT_FALSE(form->Data().Images[2].Included);
  // The list's current row follows the new current picture through pending events.
  Settle();
  EXPECT_EQ(form->ListView->currentRow(), 1);
  EXPECT_EQ(form->HorzTrackSizeBar->StartPosition(), ViewPoint({20, 20}).x());
  // Focusing an item brings its picture to the top; an excluded one stays put.
  form->ListView->setCurrentRow(2);
  EXPECT_EQ(StackOrder(form->Data()), (std::vector<int32_t>{2, 1, 0}));
  // Picture 0 is excluded and cannot become current, so the list goes back to row 2, the picture
  // on top.
  form->ListView->setCurrentRow(0);
  EXPECT_EQ(StackOrder(form->Data()), (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(form->ListView->currentRow(), 2);
  // Checking it again puts it on top.
  form->ListView->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(StackOrder(form->Data()), (std::vector<int32_t>{0, 2, 1}));
  // With every picture unchecked the track bars go dim and Start makes nothing.
  for (int row = 0; row < 3; ++row) form->ListView->item(row)->setCheckState(Qt::Unchecked);
  // Excluded pictures cannot be current, so the bars have nothing to set.
  EXPECT_FALSE(form->HorzTrackSizeBar->isEnabled());
  std::unique_ptr<TDIBImage> result;
  EXPECT_EQ(BuildPanorama(form->Data(), result), pbEmpty);
}

TEST_F(PanoramaWindow, FrameAllShowsTheCommonFrameAndCutsEveryFrameWhenLeft) {
  Open(Pictures(MakeFlatPicture(100, 80, kRed), MakeFlatPicture(100, 80, kBlue)));
  form->SetZoom(1);
  form->CanvasWindow->ScrollTo(0, 0);
  form->btFrameAll->click();
  EXPECT_EQ(form->Tool(), ptFrameAll);
  EXPECT_EQ(form->StatusBar->currentMessage(), "Panorama#8");
  // The common frame starts as the union of the placed frames: 0 to 100 by 0 to 80 with 20 to 120
  // by 20 to 100.
  EXPECT_EQ(form->Data().CommonFrame, (TRect{0, 0, 120, 100}));
  // Ctrl with an arrow moves the border that the thumb is on. Horizontally that is now the left
  // one, which goes from 0 to 10, while the vertical thumb stays on the bottom one, which goes
  // from 99 to 69.
  form->HorzTrackSizeBar->SetThumbSide(thsBorder1);
  for (int i = 0; i < 10; ++i) Key(Qt::Key_Right, Qt::ControlModifier);
  for (int i = 0; i < 30; ++i) Key(Qt::Key_Up, Qt::ControlModifier);  // from 99
  EXPECT_EQ(form->Data().CommonFrame, (TRect{10, 0, 120, 69}));

  const QImage shown = Viewport()->grab().toImage();
  // The red picture reaches this point, but it lies left of the common frame. The last point below
  // lies in the blue picture and under the bottom edge at 69, so it is white as well.
  EXPECT_EQ(shown.pixelColor(ViewPoint({5, 5})), QColor(Qt::white));
  EXPECT_EQ(shown.pixelColor(ViewPoint({15, 15})), ColourOf(kRed));
  EXPECT_EQ(shown.pixelColor(ViewPoint({110, 60})), ColourOf(kBlue));
  EXPECT_EQ(shown.pixelColor(ViewPoint({110, 80})), QColor(Qt::white));

  form->btHand->click();
  EXPECT_TRUE(form->Data().CommonFrame.IsEmpty());
  EXPECT_EQ(form->Data().Images[0].Frame, (TRect{10, 0, 100, 69}));
  // Frames are kept in the picture's own coordinates. The blue picture lies at 20, 20, so the
  // bottom edge at 69 becomes 49, and the left edge at 10 falls outside it and cuts nothing.
  EXPECT_EQ(form->Data().Images[1].Frame, (TRect{0, 0, 100, 49}));
  std::unique_ptr<TDIBImage> result;
  ASSERT_EQ(BuildPanorama(form->Data(), result), pbOk);
  // The result spans the placed frames, from 10 to 120 across and from 0 to 69 down.
  EXPECT_EQ(result->Width(), 110);
  EXPECT_EQ(result->Height(), 69);

  // Start in the frame-all tool applies the common frame first.
  form->SetTool(ptFrameAll);
  form->VertTrackSizeBar->SetThumbSide(thsBorder1);
  // The common frame starts again from the frames as cut, with its top at 0, so four steps at 1:1
  // bring it to 4.
  for (int i = 0; i < 4; ++i) form->VertTrackSizeBar->StepUp();
  form->btOK->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->Data().Images[0].Frame.Top, 4);
}

TEST_F(PanoramaWindow, PaintsTopDownWithWholePixelsAndWhiteWhereNothingLies) {
  Open(Pictures(MakePhotoLikePicture(90, 70, 3), MakePhotoLikePicture(90, 70, 4)));
  const TPanoramaData& data = form->Data();
  // One zoom of each kind: equal size, enlarged and reduced.
  for (int32_t zoom : {1, 3, -4}) {
    SCOPED_TRACE(zoom);
    form->SetZoom(zoom);
    form->CanvasWindow->ScrollTo(0, 0);
    const QImage shown = Viewport()->grab().toImage();
    const TZoomView view = form->View();
    // The steps of 7 and 5 are no multiples of 3, so at 3:1 the samples fall on each part of an
    // enlarged pixel, not just on its first column or row.
    for (int y = 0; y < std::min(shown.height(), 200); y += 7)
      for (int x = 0; x < std::min(shown.width(), 400); x += 5) {
        // The first placed frame, from the top, whose view rectangle holds the point.
        QColor expected(Qt::white);
        for (const TImagePanoramaData& image : data.Images)
          if (ViewRect(view, image.PlacedFrame()).contains(x, y)) {
            const TPoint p = view.WindowToImage(TPoint{x, y});
            // A view pixel at the edge of a reduced picture may map to a point just outside it, so
            // the lookup is clamped to the picture.
            expected = ColourOf(PixelAt(*image.Picture, std::clamp(p.X - image.X, 0, image.Width() - 1),
                                        std::clamp(p.Y - image.Y, 0, image.Height() - 1)));
            break;
          }
        ASSERT_EQ(shown.pixelColor(x, y), expected) << x << "," << y;
      }
  }
}

TEST_F(PanoramaWindow, DraggingRepaintsOnlyTheOldAndTheNewPlace) {
  Open(Pictures(MakePhotoLikePicture(200, 150), MakePhotoLikePicture(120, 90, 2)));
  form->SetZoom(1);
  Settle();
  // This is a copy, since the drag changes the placed frame.
  const TRect before = form->Data().Images[0].PlacedFrame();
  const QPoint from = ViewPoint({50, 50});
  Press(from);
  MoveTo(from + QPoint(150, 120));
  Settle();
  // The recorder starts after the press and the move have been painted, so it sees only what the
  // release causes.
  TPaintRecorder recorder(Viewport());
  Release(from + QPoint(150, 120));
  Settle();
  const TRect after = form->Data().Images[0].PlacedFrame();
  EXPECT_EQ(after.Left, before.Left + 150);
  // Two pixels on each side leave room for what is drawn along the border of a frame.
  const QRegion allowed = QRegion(ViewRect(form->View(), before).adjusted(-2, -2, 2, 2)) +
                          QRegion(ViewRect(form->View(), after).adjusted(-2, -2, 2, 2));
  // Without this check a view that painted nothing at all would pass the next one.
  EXPECT_FALSE(recorder.Painted.isEmpty());
  EXPECT_TRUE(recorder.Painted.subtracted(allowed).isEmpty()) << recorder.Painted.boundingRect().width();
}

TEST_F(PanoramaWindow, EachToolHasItsOwnCursorOverTheView) {
  Open(Pictures(MakeFlatPicture(10, 10, kRed)));
  // With no tool chosen the view has the plain arrow and the status bar has no hint.
  form->SetTool(ptNone);
  EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(form->StatusBar->currentMessage().isEmpty());
  const std::pair<TPanoramaTool, QPoint> tools[] = {{ptZoomIn, {12, 12}},
                                                    {ptZoomOut, {12, 12}},
                                                    {ptHand, {15, 15}},
                                                    {ptFrameOne, {15, 15}},
                                                    {ptFrameAll, {15, 15}}};
  for (const auto& [tool, hotSpot] : tools) {
    form->SetTool(tool);
    const QCursor cursor = Viewport()->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << int(tool);
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << int(tool);
    // The hot spot is the pixel that counts as the mouse position, so a wrong one would shift
    // clicks away from the drawn pointer.
    EXPECT_EQ(cursor.hotSpot(), hotSpot) << int(tool);
  }
}

TEST_F(PanoramaWindow, StartCancelAndHelp) {
  Open(Pictures(MakeFlatPicture(10, 10, kRed)));
  QSignalSpy help(form.get(), &TPanoramaForm::HelpRequested);
  form->btHelp->click();
  EXPECT_EQ(help.count(), 1);
  // The test texts show a group and a number instead of wording, so these checks tell which text
  // each button asks for.
  EXPECT_EQ(form->btOK->text(), "Common#68");
  EXPECT_EQ(form->btCancel->text(), "Common#64");
  EXPECT_EQ(form->btHelp->toolTip(), "Common#63");
  EXPECT_EQ(form->tbZoomIn->toolTip(), "Panorama#1");
  form->btCancel->click();
  EXPECT_EQ(form->result(), QDialog::Rejected);
  // Cancel has closed the window, so it is shown again, and Start must then replace the Rejected
  // result.
  form->show();
  form->btOK->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

}  // namespace
