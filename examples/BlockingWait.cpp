#include "examples/BlockingWait.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <thread>

namespace {

std::function<void(int)>& Hook() {
  static std::function<void(int)> hook;
  return hook;
}

}  // namespace

void SetBlockingWaitHook(std::function<void(int milliseconds)> hook) { Hook() = std::move(hook); }

void BlockingWait(int milliseconds) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->repaint();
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
