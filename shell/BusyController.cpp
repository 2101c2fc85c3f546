#include "shell/BusyController.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "shell/ProgressBox.h"
#include "shell/ProgressClock.h"

namespace {
constexpr int64_t kLabelIntervalMs = 1000;
// About 30 passes a second: the box, the painting and the pending events
// keep up with the eye, and a picture's many rows cost no pass each.
constexpr int64_t kPassIntervalMs = 33;
}  // namespace

TBusyController::TBusyController(TProgressBox& box, const TConfigRecord& config, const TProgressClock& clock,
                                 const QList<QWidget*>& disabledWhileBusy)
    : Box(box), Config(config), Clock(clock) {
  for (QWidget* widget : disabledWhileBusy) DisabledWhileBusy.append(widget);
}

void TBusyController::BeginBusy(const QString& text, bool cancellable) {
  IsBusy = true;
  for (const auto& widget : DisabledWhileBusy)
    if (widget) widget->setEnabled(false);
  // Disabling the main window also disables its child windows; the box is the
  // one window that must still take the Cancel click.
  Box.setEnabled(true);
  Box.Prepare(text, cancellable);
  DelayMs = int64_t(std::max(Config.ProgressDelay, int32_t(0))) * 1000;
  Started = false;
  StartMs = LastUpdateMs = LastPassMs = 0;
}

void TBusyController::EndBusy() {
  Box.hide();
  for (const auto& widget : DisabledWhileBusy)
    if (widget) widget->setEnabled(true);
  IsBusy = false;
}

bool TBusyController::Step(float fraction) {
  // The first and the last step always make their pass, and so does the
  // step at which the box is to appear.
  const int64_t now = Clock.NowMs();
  const bool boxDue = !Box.isVisible() && !Box.Cancelled() && now - StartMs >= DelayMs;
  if (Started && fraction < 1.0f && !boxDue && now - LastPassMs < kPassIntervalMs) return !Box.Cancelled();
  LastPassMs = now;
  UpdateBox(fraction);
  QCoreApplication::processEvents();
  return !Box.Cancelled();
}

TProgressFunc TBusyController::ProgressFunc() {
  return [this](float fraction) { return Step(fraction); };
}

void TBusyController::ShowBox() {
  // A cancelled operation may still report a last step; the box stays hidden.
  if (Box.Cancelled() || Box.isVisible()) return;
  Box.show();
  Box.raise();
}

void TBusyController::UpdateBox(float fraction) {
  const float clamped = std::clamp(fraction, 0.0f, 1.0f);
  Box.SetPercent(int(clamped * 100.0f));

  const int64_t now = Clock.NowMs();
  if (!Started) {
    Started = true;
    StartMs = LastUpdateMs = now;
    if (DelayMs == 0) ShowBox();
  } else if (now - StartMs >= DelayMs) {
    ShowBox();
  }

  if (now - LastUpdateMs >= kLabelIntervalMs || clamped >= 1.0f) {
    const int64_t elapsed = now - StartMs;
    if (clamped > 0.0f) {
      // The expected total time of the operation.
      const double total = ((1.0 - clamped) / clamped + 1.0) * double(elapsed);
      Box.SetTimes(elapsed, int64_t(std::nearbyint(total)));
    } else {
      Box.SetElapsed(elapsed);
    }
    LastUpdateMs = now;
  }
}
