// A ruler-like bar for the two borders of a range (a frame's left and right
// or top and bottom edge in the panorama window). One border carries a thumb
// that the user drags by whole increments or nudges with the up-down arrows.
#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>

class TUpDown;

enum TOrientation : uint8_t { tsbHorizontal, tsbVertical };
enum TThumbSide : uint8_t { thsBorder1, thsBorder2 };

class TTrackSizeBar : public QWidget {
  Q_OBJECT

 public:
  explicit TTrackSizeBar(QWidget* parent = nullptr, TOrientation orientation = tsbHorizontal);

  TOrientation Orientation() const { return orientation_; }
  void SetOrientation(TOrientation orientation);
  // Pixel position of value 0 along the bar.
  int32_t StartPosition() const { return startPosition_; }
  void SetStartPosition(int32_t position);
  // Values run from 0 to Range − 1, one pixel each.
  int32_t Range() const { return range_; }
  void SetRange(int32_t range);
  // 0 ≤ Border1 ≤ Border2; assignments clamp and fire no changing event.
  int32_t Border1() const { return border1_; }
  void SetBorder1(int32_t value);
  // Border1 ≤ Border2 ≤ Range − 1.
  int32_t Border2() const { return border2_; }
  void SetBorder2(int32_t value);
  // Step of the arrows and of dragging; values below 1 store 1.
  int32_t Increment() const { return increment_; }
  void SetIncrement(int32_t increment);
  TThumbSide ThumbSide() const { return thumbSide_; }
  void SetThumbSide(TThumbSide side);

  // The thumb's border moves by ∓Increment and its changing event fires.
  void StepDown();
  void StepUp();

  bool IsPointInUpDown(const QPoint& globalPoint) const;
  bool IsPointInThumb(const QPoint& globalPoint) const;

  // In the bar's own coordinates; the thumb rectangle is empty while the
  // thumb lies outside the groove.
  QRect GrooveRect() const;
  QRect ThumbRect() const;
  TUpDown* UpDown() const { return upDown_; }
  // The system metrics the bar's thickness follows from.
  int ArrowExtent() const { return cx_; }
  int ScrollBarExtent() const { return cy_; }

  QSize sizeHint() const override;

 signals:
  void OnChangingBorder1();
  void OnChangingBorder2();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void LayOut();
  // Where the up-down arrows belong for the bar's current size.
  QRect UpDownRect() const;
  // Where the thumb's point lies along the bar.
  int ThumbPosition() const;
  bool ThumbInGroove() const;
  int ScaleOrigin() const;
  int32_t ThumbBorder() const;
  // Sets the thumb's border (clamped) and fires its changing event.
  void ChangeThumbBorder(int64_t value);
  void UpDownClicked(int direction);
  int AlongBar(const QPoint& point) const;
  void PaintThumb(class QPainter& painter) const;

  TOrientation orientation_;
  int32_t startPosition_ = 0;
  int32_t range_ = 100;
  int32_t border1_ = 0;
  int32_t border2_ = 99;
  int32_t increment_ = 1;
  TThumbSide thumbSide_ = thsBorder2;
  int cx_;
  int cy_;
  TUpDown* upDown_;
  bool dragging_ = false;
  int pressCoordinate_ = 0;
  int32_t pressValue_ = 0;
};
