// Mouse input that the program makes itself (the example player): the
// visible cursor moves, and button transitions enter Qt the way the window
// system's do, so that menus, pop-ups, double clicks and drags react
// exactly as to a real mouse. The events carry a pointing device of their
// own, by which an event filter tells them from the user's.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWindow>
#include <memory>

class QPointingDevice;

class TSyntheticMouse {
 public:
  TSyntheticMouse();
  ~TSyntheticMouse();
  TSyntheticMouse(const TSyntheticMouse&) = delete;
  TSyntheticMouse& operator=(const TSyntheticMouse&) = delete;

  const QPointingDevice* Device() const { return device_.get(); }
  // True for an event of this device.
  bool Owns(const QPointingDevice* device) const { return device && device == device_.get(); }

  // Moves the cursor to `global`; `window` (the one under the point, or the
  // one holding the pressed button) hears of it as a mouse move.
  void MoveTo(QWindow* window, QPoint global);
  // Presses or releases a button at the cursor's place in `window`. A press
  // holds the window until the last button is released, as the window
  // system's implicit grab does.
  void Press(QWindow* window, Qt::MouseButton button);
  void Release(QWindow* window, Qt::MouseButton button);

  // Where the cursor is: the window system's cursor, or where it was last
  // put on a platform that does not let a program move it.
  QPoint Position() const;

  Qt::MouseButtons Held() const { return held_; }
  // The window that took the press while a button is held, or nullptr.
  QWindow* GrabWindow() const { return held_ ? grab_.data() : nullptr; }

 private:
  void Send(QWindow* window, QPoint global, Qt::MouseButton button, QEvent::Type type);

  std::unique_ptr<QPointingDevice> device_;
  Qt::MouseButtons held_;
  QPointer<QWindow> grab_;
  QPoint position_;
  bool cursorFollows_ = true;
};
