#include "examples/ExampleScreen.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "document/MDIChild.h"

namespace {

// round(current * value / recorded); unchanged without a recorded reference.
int32_t Rescaled(int32_t value, int32_t current, int32_t recorded) {
  if (recorded <= 0) return value;
  return int32_t(std::lround(double(current) * value / recorded));
}

}  // namespace

TfrmMDIChild* TExampleScreen::FindDocument(int32_t number) const {
  if (!parts_.Windows) return nullptr;
  for (TfrmMDIChild* window : parts_.Windows())
    if (window->Document().DocumentNumber == number) return window;
  return nullptr;
}

int32_t TExampleScreen::HorizontalReference() const {
  return parts_.InformationButton ? parts_.InformationButton->x() : 0;
}

int32_t TExampleScreen::VerticalReference() const {
  return parts_.BottomPanel ? parts_.BottomPanel->height() : 0;
}

QRect TExampleScreen::ScreenRect() const {
  const QScreen* screen = parts_.MainWindow ? parts_.MainWindow->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

QPoint TExampleScreen::AreaCorner() const {
  return parts_.Area ? parts_.Area->viewport()->mapToGlobal(QPoint(0, 0)) : QPoint();
}

QRect TExampleScreen::FrameOnScreen(const TfrmMDIChild& window) {
  const QWidget* frame = window.SubWindow() ? static_cast<const QWidget*>(window.SubWindow()) : &window;
  return QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
}

QPoint TExampleScreen::Clamped(QPoint point) const {
  const QRect screen = ScreenRect();
  if (screen.isEmpty()) return point;
  return {std::clamp(point.x(), screen.left(), screen.right()),
          std::clamp(point.y(), screen.top(), screen.bottom())};
}

TExampleScreen::TScreenPoint TExampleScreen::ScreenPoint(const TShowList& show, int index) const {
  TScreenPoint point = Unclamped(show, index);
  point.Screen = Clamped(point.Screen);
  return point;
}

TExampleScreen::TScreenPoint TExampleScreen::Unclamped(const TShowList& show, int index) const {
  const TShowMouse* command = TShowList::AsMouse(show.Items(index));
  if (!command) return {};
  int32_t x = command->X;
  int32_t y = command->Y;
  if (command->ScaleX) x = Rescaled(x, HorizontalReference(), show.Header.HorizontalReference);
  if (command->ScaleY) y = Rescaled(y, VerticalReference(), show.Header.VerticalReference);
  const QWidget* main = parts_.MainWindow;
  const QRect frame = main ? main->frameGeometry() : QRect();
  const uint8_t target = command->Target & 0x7F;
  if (IsControlTarget(target)) {
    const QWidget* control = Controls().Control(target);
    return {control ? control->mapToGlobal(QPoint(x, y)) : QPoint(x, y)};
  }
  if (IsDocumentTarget(target)) {
    TfrmMDIChild* window = FindDocument(command->DocumentNumber);
    if (!window) return {QPoint(x, y), TFailure::NoDocument};
    const QRect onScreen = FrameOnScreen(*window);
    switch (target) {
      case snChildImage: {
        const TPoint view = window->MapToView({x, y});
        return {window->viewport()->mapToGlobal(QPoint(view.X, view.Y))};
      }
      case snChildTopLeft:
        if (onScreen.width() < x) x = onScreen.width() / 2;
        return {onScreen.topLeft() + QPoint(x, y)};
      default:  // snChildTopRight
        return {QPoint(onScreen.left() + onScreen.width() + x, onScreen.top() + y)};
    }
  }
  switch (target) {
    case snTopLeft:
      return {frame.topLeft() + QPoint(x, y)};
    case snBottomLeft:
      return {QPoint(frame.left() + x, frame.top() + frame.height() + y)};
    case snDialog: {
      const QWidget* dialog = ActiveDialog();
      return {dialog ? dialog->frameGeometry().topLeft() + QPoint(x, y) : QPoint(x, y)};
    }
    case snRelative: {
      // From the screen point of the nearest earlier command that is not relative.
      for (int i = index - 1; i >= 0; --i) {
        const TShowMouse* base = TShowList::AsMouse(show[i]);
        if (!base || (base->Target & 0x7F) == snRelative) continue;
        TScreenPoint from = ScreenPoint(show, i);
        from.Screen += QPoint(x, y);
        return from;
      }
      return {QPoint(x, y)};
    }
    case snPanorama: {
      const std::optional<QPoint> at =
          parts_.PanoramaPoint ? parts_.PanoramaPoint(*command, QPoint(x, y)) : std::nullopt;
      return at ? TScreenPoint{*at} : TScreenPoint{QPoint(x, y), TFailure::NoPanorama};
    }
    default:  // snNone and the unused codes: a point on the screen
      return {QPoint(x, y)};
  }
}
