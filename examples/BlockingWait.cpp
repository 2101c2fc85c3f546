#include "examples/BlockingWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <thread>

namespace {

std::function<void(int)>& Hook() {
  static std::function<void(int)> hook;
  return hook;
}

bool AllExposed() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowHandle() && !window->windowHandle()->isExposed()) return false;
  return true;
}

// What is on the screen, painted and sent to the window system. A window
// shown just before (a note) is painted once the window system has exposed
// it, so the events that are not input run until then, briefly.
void PaintNow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->repaint();
  QGuiApplication::sync();
  constexpr int kExposeWaitMs = 200;
  QElapsedTimer clock;
  clock.start();
  while (!AllExposed() && clock.elapsed() < kExposeWaitMs) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    QGuiApplication::sync();
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QGuiApplication::sync();
}

}  // namespace

void SetBlockingWaitHook(std::function<void(int milliseconds)> hook) { Hook() = std::move(hook); }

void BlockingWait(int milliseconds) {
  PaintNow();
  if (Hook()) {
    Hook()(milliseconds);
    return;
  }
  // A steady clock: the time of day may jump or wrap at midnight.
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
  while (Clock::now() < end)
    std::this_thread::sleep_for(std::min<Clock::duration>(end - Clock::now(), std::chrono::milliseconds(5)));
}
