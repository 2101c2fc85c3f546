/*
 * Turns two child tool buttons into one signal: each click, and each auto-repeat while a button is
 * held down, becomes Clicked(-1) or Clicked(+1), and LayOut divides the widget between them again
 * after a resize or a change of orientation.
 */
#include "collections/UpDown.h"

#include <QToolButton>

TUpDown::TUpDown(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent),
      orientation_(orientation),
      previous_(new QToolButton(this)),
      next_(new QToolButton(this)) {
  previous_->setObjectName(QStringLiteral("previous"));
  next_->setObjectName(QStringLiteral("next"));
  for (QToolButton* button : {previous_, next_}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
  }
  connect(previous_, &QToolButton::clicked, this, [this] { emit Clicked(-1); });
  connect(next_, &QToolButton::clicked, this, [this] { emit Clicked(+1); });
  LayOut();
}

void TUpDown::SetOrientation(Qt::Orientation orientation) {
  orientation_ = orientation;
  LayOut();
}

void TUpDown::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void TUpDown::LayOut() {
  const int w = width();
  const int h = height();
  if (orientation_ == Qt::Horizontal) {
    previous_->setArrowType(Qt::LeftArrow);
    next_->setArrowType(Qt::RightArrow);
    previous_->setGeometry(0, 0, w / 2, h);
    // The second button takes w - w / 2 rather than w / 2, so an odd pixel stays covered: a width
    // of 15 gives 7 and 8.
    next_->setGeometry(w / 2, 0, w - w / 2, h);
  } else {
    next_->setArrowType(Qt::UpArrow);
    previous_->setArrowType(Qt::DownArrow);
    next_->setGeometry(0, 0, w, h / 2);
    previous_->setGeometry(0, h / 2, w, h - h / 2);
  }
}
