// The two small arrow buttons at the end of a track size bar. It has no
// position of its own, so it can be clicked without end: every click only
// says which way.
#pragma once

#include <QWidget>

class QToolButton;

class TUpDown : public QWidget {
  Q_OBJECT

 public:
  // Horizontal: "previous" left, "next" right. Vertical: "next" above,
  // "previous" below.
  explicit TUpDown(Qt::Orientation orientation, QWidget* parent = nullptr);

  Qt::Orientation Orientation() const { return orientation_; }
  void SetOrientation(Qt::Orientation orientation);
  QToolButton* NextButton() const { return next_; }
  QToolButton* PreviousButton() const { return previous_; }

 signals:
  // +1 for the "next" arrow, −1 for the "previous" arrow.
  void Clicked(int direction);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();

  Qt::Orientation orientation_;
  QToolButton* previous_;
  QToolButton* next_;
};
