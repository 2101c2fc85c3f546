/*
 * Draws a groove for a range of values, marks the part between two borders and lets a thumb move
 * one of them. One value takes one pixel along the bar. Arrow clicks, steps and drags all end in
 * ChangeThumbBorder, which sets the border through its clamping setter and then signals; calling a
 * setter directly signals nothing. Groove and thumb positions are not stored but computed from the
 * size, start position, range and borders whenever they are needed.
 */
#include "collections/TrackSizeBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <algorithm>

#include "collections/Frames.h"
#include "collections/UpDown.h"

namespace {
constexpr int kGrooveOffset = 6;  // from the bar's edge across it
constexpr int kEdgeGap = 4;       // between the groove and the up-down arrows
constexpr int kThumbBody = 9;     // from the thumb's point to its back
constexpr int kThumbHalf = 4;     // half the thumb's width

// Positions are summed in 64 bits and limited here, so extreme settings saturate instead of
// wrapping.
int32_t ToInt32(int64_t value) { return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
}  // namespace

TTrackSizeBar::TTrackSizeBar(QWidget* parent, TOrientation orientation)
    : QWidget(parent),
      orientation_(orientation),
      cx_(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)),
      cy_(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)),
      upDown_(new TUpDown(orientation == tsbHorizontal ? Qt::Horizontal : Qt::Vertical, this)) {
  upDown_->setObjectName(QStringLiteral("UpDown"));
  connect(upDown_, &TUpDown::Clicked, this, &TTrackSizeBar::UpDownClicked);
  LayOut();
}

void TTrackSizeBar::SetOrientation(TOrientation orientation) {
  orientation_ = orientation;
  upDown_->SetOrientation(orientation == tsbHorizontal ? Qt::Horizontal : Qt::Vertical);
  // Needed after a turn because the fixed thickness and the arrows' place change axis.
  LayOut();
}

void TTrackSizeBar::SetStartPosition(int32_t position) {
  startPosition_ = position;
  LayOut();
}

void TTrackSizeBar::SetRange(int32_t range) {
  range_ = range;
  LayOut();
}

void TTrackSizeBar::SetBorder1(int32_t value) {
  if (value < 0) value = 0;
  // Border1 cannot pass Border2. To go from 10..20 to 30..40, set Border2 first; otherwise Border1
  // stops at 20.
  if (value > border2_) value = border2_;
  border1_ = value;
  update();
}

void TTrackSizeBar::SetBorder2(int32_t value) {
  // The reverse case: to go from 30..40 to 10..20, set Border1 first, or Border2 stops at 30.
  if (value < border1_) value = border1_;
  // Values count from 0, so a range of 100 ends at 99.
  if (value > range_ - 1) value = range_ - 1;
  border2_ = value;
  update();
}

// Dragging divides by the increment, so it is never below 1.
void TTrackSizeBar::SetIncrement(int32_t increment) { increment_ = std::max(increment, 1); }

void TTrackSizeBar::SetThumbSide(TThumbSide side) {
  thumbSide_ = side;
  update();
}

// Widened before subtracting, so a large increment cannot overflow.
void TTrackSizeBar::StepDown() { ChangeThumbBorder(int64_t(ThumbBorder()) - increment_); }
void TTrackSizeBar::StepUp() { ChangeThumbBorder(int64_t(ThumbBorder()) + increment_); }

bool TTrackSizeBar::IsPointInUpDown(const QPoint& globalPoint) const {
  return upDown_->isVisible() && upDown_->rect().contains(upDown_->mapFromGlobal(globalPoint));
}

bool TTrackSizeBar::IsPointInThumb(const QPoint& globalPoint) const {
  return isVisible() && ThumbRect().contains(mapFromGlobal(globalPoint));
}

// A horizontal scale begins one bar height in from the left edge, a vertical one at the top.
int TTrackSizeBar::ScaleOrigin() const { return orientation_ == tsbHorizontal ? height() : 0; }

// The visible part of the range, cut off before the arrows. On a horizontal bar 200 wide and 20
// high with cx_ = cy_ = 16, the arrows start at 167 and the limit is 163: a range of 100 from
// start 0 covers pixels 20 to 119, a range of 500 ends at 162.
QRect TTrackSizeBar::GrooveRect() const {
  const int64_t origin = ScaleOrigin();
  int64_t start = int64_t(startPosition_) + origin;
  int64_t end = start + range_;
  const int across = kGrooveOffset + cy_ / 2 - 1;
  const QRect arrows = UpDownRect();
  const int64_t limit = (orientation_ == tsbHorizontal ? arrows.left() : arrows.top()) - kEdgeGap;
  // On a very short bar the limit falls below the origin; the inner max keeps the clamp's bounds
  // in order, as std::clamp requires, and the groove becomes empty.
  start = std::clamp(start, origin, std::max(limit, origin));
  end = std::clamp(end, start, std::max(limit, start));
  if (orientation_ == tsbHorizontal)
    return QRect(QPoint(int(start), kGrooveOffset), QPoint(int(end) - 1, across - 1));
  return QRect(QPoint(kGrooveOffset, int(start)), QPoint(across - 1, int(end) - 1));
}

int32_t TTrackSizeBar::ThumbBorder() const { return thumbSide_ == thsBorder1 ? border1_ : border2_; }

int TTrackSizeBar::ThumbPosition() const {
  const int64_t base = int64_t(ScaleOrigin()) + startPosition_;
  // The thumb for Border1 stands one pixel before the first marked value, the one for Border2 on
  // the last. With a base of 20 and borders 10 and 30 the positions are 29 and 50.
  return ToInt32(thumbSide_ == thsBorder1 ? base + border1_ - 1 : base + border2_);
}

bool TTrackSizeBar::ThumbInGroove() const {
  const QRect groove = GrooveRect();
  const int t = ThumbPosition();
  const int start = orientation_ == tsbHorizontal ? groove.left() : groove.top();
  const int end = start + (orientation_ == tsbHorizontal ? groove.width() : groove.height());
  // Allows start − 1, where the thumb stands when Border1 is 0 and the groove begins at value 0.
  return t > start - 2 && t < end;
}

QRect TTrackSizeBar::ThumbRect() const {
  // The empty rectangle also stops hit tests and drags while the thumb is out of view.
  if (!ThumbInGroove()) return {};
  const QRect groove = GrooveRect();
  const int t = ThumbPosition();
  if (orientation_ == tsbHorizontal) {
    const int point = groove.top() + groove.height() - 2;
    // Ten pixels along the bar and eleven across, slightly more than the drawn outline.
    return QRect(QPoint(t - 4, point - kThumbBody), QPoint(t + 5, point + 1));
  }
  const int point = groove.left() + groove.width() - 2;
  return QRect(QPoint(point - kThumbBody, t - 4), QPoint(point + 1, t + 5));
}

// The border is clamped before the signal, so a slot finds the final value. The signal is sent
// even when clamping left the border where it was.
void TTrackSizeBar::ChangeThumbBorder(int64_t value) {
  if (thumbSide_ == thsBorder1) {
    SetBorder1(ToInt32(value));
    emit OnChangingBorder1();
  } else {
    SetBorder2(ToInt32(value));
    emit OnChangingBorder2();
  }
}

// On a vertical bar the upper ("next") arrow moves towards 0.
void TTrackSizeBar::UpDownClicked(int direction) {
  const int64_t step = int64_t(direction) * increment_;
  ChangeThumbBorder(int64_t(ThumbBorder()) + (orientation_ == tsbHorizontal ? step : -step));
}

QSize TTrackSizeBar::sizeHint() const {
  return orientation_ == tsbHorizontal ? QSize(200, cy_ + 4) : QSize(cy_ + 4, 200);
}

void TTrackSizeBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// Computed from the size rather than read from the child, so that the
// groove is right also before a hidden bar received its resize event.
QRect TTrackSizeBar::UpDownRect() const {
  if (orientation_ == tsbHorizontal) return QRect(width() - 2 * cx_ - 1, 2, 2 * cx_, cy_);
  return QRect(2, height() - 2 * cx_ - 1, cy_, 2 * cx_);
}

void TTrackSizeBar::LayOut() {
  const int thickness = cy_ + 4;
  if (orientation_ == tsbHorizontal) {
    // The limits along the bar are released first, because a bar that was turned still has its old
    // fixed thickness on this axis.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setFixedHeight(thickness);
  } else {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setFixedWidth(thickness);
  }
  upDown_->setGeometry(UpDownRect());
  update();
}

int TTrackSizeBar::AlongBar(const QPoint& point) const {
  return orientation_ == tsbHorizontal ? point.x() : point.y();
}

void TTrackSizeBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  QRect area = ThumbRect();
  // Without a visible thumb no drag starts, and dragging_ stays false.
  if (area.isEmpty()) return;
  // The thumb is small: it is caught within its own width on either side
  // along the bar, over the bar's whole thickness.
  if (orientation_ == tsbHorizontal)
    area = QRect(area.left() - area.width(), 0, 3 * area.width(), height());
  else
    area = QRect(0, area.top() - area.height(), width(), 3 * area.height());
  const QPoint position = event->position().toPoint();
  if (!area.contains(position)) return;
  dragging_ = true;
  pressCoordinate_ = AlongBar(position);
  // The drag is measured from this value and the pressed point, not from the previous move.
  pressValue_ = ThumbBorder();
}

void TTrackSizeBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  const int64_t moved = int64_t(AlongBar(event->position().toPoint())) - pressCoordinate_;
  // Whole increments only, rounded towards the pressed point: with increment 5, a move of 13
  // pixels adds 10 and one of −13 subtracts 10. Starting from the pressed value each time keeps
  // remainders from adding up and lets the thumb follow back after it hit a limit.
  ChangeThumbBorder(int64_t(pressValue_) + (moved / increment_) * increment_);
}

void TTrackSizeBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  // Signals once more with dragging_ already cleared, even if the mouse never moved.
  ChangeThumbBorder(ThumbBorder());
}

void TTrackSizeBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = palette().color(QPalette::Dark);
  DrawRaisedFrame(painter, rect(), shadow);

  const QRect groove = GrooveRect();
  if (!groove.isEmpty()) {
    DrawSunkenFrame(painter, groove, shadow);
    // Leaves the one-pixel sunken frame uncovered.
    const QRect inside = groove.adjusted(1, 1, -1, -1);
    painter.fillRect(inside, shadow);
    // Values Border1..Border2 lie at O + StartPosition + value.
    const int64_t base = int64_t(ScaleOrigin()) + startPosition_;
    // Both ends are painted: borders 10 and 30 mark 21 pixels.
    const int from = ToInt32(base + border1_);
    const int to = ToInt32(base + border2_);
    const QRect kept = orientation_ == tsbHorizontal
                           ? QRect(QPoint(from, inside.top()), QPoint(to, inside.bottom()))
                           : QRect(QPoint(inside.left(), from), QPoint(inside.right(), to));
    // The intersection cuts off borders that lie outside the visible groove.
    painter.fillRect(kept.intersected(inside), Qt::white);
  }
  if (ThumbInGroove()) PaintThumb(painter);
}

void TTrackSizeBar::PaintThumb(QPainter& painter) const {
  const QRect groove = GrooveRect();
  const int t = ThumbPosition();
  // Drawn pointing down at a horizontal groove, then turned for a vertical one.
  QTransform turn;
  // The horizontal case only shifts the outline. The matrix for the vertical case swaps x and y,
  // so the corner (4, −9) lands 9 pixels left of the point and 4 below it.
  if (orientation_ == tsbHorizontal)
    turn.translate(t, groove.top() + groove.height() - 2);
  else
    turn = QTransform(0, 1, 1, 0, groove.left() + groove.width() - 2, t);
  // The first corner is the point that touches the groove; the others go round the body behind it.
  const QPolygon outline{{0, 0},
                         {kThumbHalf, -kThumbHalf},
                         {kThumbHalf, -kThumbBody},
                         {-kThumbHalf, -kThumbBody},
                         {-kThumbHalf, -kThumbHalf}};
  // The transform, pen and brush set below must not leak into the caller's painter.
  painter.save();
  painter.setTransform(turn);
  painter.setPen(Qt::black);
  painter.setBrush(palette().color(QPalette::Button));
  painter.drawPolygon(outline);
  painter.setPen(Qt::white);
  // Light lines along the back and one side and a dark line on the other make the thumb look
  // raised.
  painter.drawLine(-kThumbHalf + 1, -kThumbBody + 1, kThumbHalf - 1, -kThumbBody + 1);
  painter.drawLine(-kThumbHalf + 1, -kThumbBody + 1, -kThumbHalf + 1, -kThumbHalf);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(kThumbHalf - 1, -kThumbBody + 2, kThumbHalf - 1, -kThumbHalf);
  painter.restore();
}
