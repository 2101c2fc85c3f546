/*
 * Converts between a window's geometry and the stored placement record, and fits stored positions
 * to the screens present now. PlacementOf writes the record; RestorePlacement picks a screen, lets
 * PlacedRect compute a rectangle within it and applies that. MoveOntoScreen shares the same
 * clamping but takes only a position.
 */
#include "shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int kMinimumSide = 200;

QRect AvailableScreen(const QRect& around) {
  QScreen* screen = QGuiApplication::screenAt(around.center());
  // A point off every screen falls back to the primary one; the fixed size serves when there is no
  // screen at all.
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Where a window of `w` x `h` starting at (left, top) lies wholly on `screen`.
// 64-bit arithmetic: a damaged record may hold any numbers.
QPoint OnScreen(int64_t left, int64_t top, int w, int h, const QRect& screen) {
  // Needs w and h no larger than the screen, otherwise the upper bound falls below the lower. On a
  // screen from 0 to 1920, a window 800 wide stored at 5000 lands at 1120.
  return QPoint(int(std::clamp<int64_t>(left, screen.left(), screen.left() + screen.width() - w)),
                int(std::clamp<int64_t>(top, screen.top(), screen.top() + screen.height() - h)));
}

}  // namespace

TWindowPlacement PlacementOf(const QWidget& window) {
  TWindowPlacement placement;
  if (window.isMaximized())
    placement.showCmd = kShowMaximized;
  else if (window.isMinimized())
    placement.showCmd = kShowMinimized;
  else
    placement.showCmd = kShowNormal;
  const QRect normal =
      window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
  placement.normalLeft = normal.left();
  placement.normalTop = normal.top();
  // The right and bottom edges are exclusive: left 100 and width 800 give 900, whereas
  // QRect::right() would say 899. PlacedRect gets the width back by plain subtraction.
  placement.normalRight = normal.left() + normal.width();
  placement.normalBottom = normal.top() + normal.height();
  return placement;
}

QRect PlacedRect(const TWindowPlacement& placement, const QRect& screen) {
  const int64_t width = int64_t(placement.normalRight) - placement.normalLeft;
  const int64_t height = int64_t(placement.normalBottom) - placement.normalTop;
  if (width <= 0 || height <= 0) return {};
  // The lower bound gives way on a screen narrower than kMinimumSide, since clamp requires its
  // bounds in order.
  const int w = int(std::clamp<int64_t>(width, std::min(kMinimumSide, screen.width()), screen.width()));
  const int h = int(std::clamp<int64_t>(height, std::min(kMinimumSide, screen.height()), screen.height()));
  return QRect(OnScreen(placement.normalLeft, placement.normalTop, w, h, screen), QSize(w, h));
}

void MoveOntoScreen(QWidget& window, int32_t left, int32_t top) {
  const QSize size = window.size().isEmpty() ? window.sizeHint() : window.size();
  const QRect screen = AvailableScreen(QRect(left, top, 1, 1));
  window.move(OnScreen(left, top, std::min(size.width(), screen.width()),
                       std::min(size.height(), screen.height()), screen));
}

void RestorePlacement(QWidget& window, const TWindowPlacement& placement) {
  const QRect wanted(placement.normalLeft, placement.normalTop, 1, 1);
  const QRect rect = PlacedRect(placement, AvailableScreen(wanted));
  if (rect.isEmpty()) return;
  window.setGeometry(rect);
  // Set after the geometry, so that un-maximising returns to the restored rectangle.
  if (placement.showCmd == kShowMaximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
