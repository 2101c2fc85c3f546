// The busy state of the main window: between BeginBusy and EndBusy the given
// windows take no input, and the progress function of the running operation
// drives the progress dialog box after its delay.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "core/Progress.h"
#include "core/SettingsRecords.h"

class TProgressBox;
class TProgressClock;

class TBusyController {
 public:
  // `config` is read at every BeginBusy for the progress delay (seconds).
  // `disabledWhileBusy`: the main window and the correction parameters window.
  TBusyController(TProgressBox& box, const TConfigRecord& config, const TProgressClock& clock,
                  const QList<QWidget*>& disabledWhileBusy = {});

  void BeginBusy(const QString& text, bool cancellable);
  void EndBusy();
  bool Busy() const { return IsBusy; }
  // The flag alone: an operation clears it while it asks a question, so that
  // the player and recorder may act, and sets it again afterwards.
  void SetBusy(bool busy) { IsBusy = busy; }

  // One progress step of the running operation (fraction 0..1): updates the
  // box and lets pending events run (at most about 30 times a second, and
  // always at the first and the last step), and answers whether to go on.
  bool Step(float fraction);
  // Step as the progress function of core and engine routines.
  TProgressFunc ProgressFunc();

 private:
  void UpdateBox(float fraction);
  void ShowBox();

  TProgressBox& Box;
  const TConfigRecord& Config;
  const TProgressClock& Clock;
  QList<QPointer<QWidget>> DisabledWhileBusy;
  bool IsBusy = false;
  bool Started = false;  // the first step of the operation was taken
  int64_t DelayMs = 0;
  int64_t StartMs = 0;
  int64_t LastUpdateMs = 0;
  int64_t LastPassMs = 0;  // the last step that updated the box and ran the events
};
