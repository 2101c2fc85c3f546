// The main-window controls that example commands aim at (targets 9 to 44):
// one table, used both ways. The player turns a stored client point of a
// target into a screen point through its control; the recorder finds the
// target under a screen point and the point in that control's client
// coordinates.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "examples/ShowNames.h"

class TControlTargets {
 public:
  // The control of a control target; ignored for other targets.
  void Set(uint8_t target, QWidget* control);
  // The control, or nullptr (other targets, or a control that is gone).
  QWidget* Control(uint8_t target) const;

  struct THit {
    uint8_t Target = snNone;
    QPoint Client;  // the point in the control's client coordinates
  };
  // The first visible control in code order whose rectangle (right and
  // bottom edges excluded) holds the screen point; while the image
  // operation list is dropped down, that list wherever the point is.
  std::optional<THit> TargetAt(QPoint screen) const;

 private:
  std::array<QPointer<QWidget>, kTargetCount> controls_;
};
