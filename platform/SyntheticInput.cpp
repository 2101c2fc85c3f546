#include "platform/SyntheticInput.h"

#include <qpa/qwindowsysteminterface.h>
#include <QCursor>
#include <QGuiApplication>
#include <QPointingDevice>

namespace {

// Far from the ids the window systems give their devices.
constexpr qint64 kDeviceId = 0x7470'6C61'7965'72LL;

}  // namespace

TSyntheticMouse::TSyntheticMouse()
    : device_(std::make_unique<QPointingDevice>(
          QStringLiteral("Tintora example player"), kDeviceId, QInputDevice::DeviceType::Mouse,
          QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3)) {
  // The window system's mouse first: input without a device of its own (a
  // platform that names none, Qt Test) takes the primary one, which must
  // never be ours.
  QPointingDevice::primaryPointingDevice();
  QWindowSystemInterface::registerInputDevice(device_.get());
}

TSyntheticMouse::~TSyntheticMouse() = default;

void TSyntheticMouse::Send(QWindow* window, QPoint global, Qt::MouseButton button, QEvent::Type type) {
  if (!window) return;
  // Delivered at once: when the event opens a modal dialog, its event loop
  // runs inside this call, as it would for the window system's event.
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
      window, device_.get(), window->mapFromGlobal(global), global, held_, button, type,
      QGuiApplication::keyboardModifiers());
}

QPoint TSyntheticMouse::Position() const { return cursorFollows_ ? QCursor::pos() : position_; }

void TSyntheticMouse::MoveTo(QWindow* window, QPoint global) {
  position_ = global;
  QCursor::setPos(global);
  cursorFollows_ = QCursor::pos() == global;
  // The window system's own move (from the cursor warp) comes later with the
  // same position and then counts as no movement.
  Send(GrabWindow() ? GrabWindow() : window, global, Qt::NoButton, QEvent::MouseMove);
}

void TSyntheticMouse::Press(QWindow* window, Qt::MouseButton button) {
  if (held_ && GrabWindow()) window = GrabWindow();
  if (!held_) grab_ = window;
  held_ |= button;
  Send(window, Position(), button, QEvent::MouseButtonPress);
}

void TSyntheticMouse::Release(QWindow* window, Qt::MouseButton button) {
  if (GrabWindow()) window = GrabWindow();
  held_ &= ~button;
  Send(window, Position(), button, QEvent::MouseButtonRelease);
  if (!held_) grab_.clear();
}
