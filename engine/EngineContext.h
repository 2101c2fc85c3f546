// What every operation of the engine works with: the settings record, the
// host that shows boxes and progress, the saved parameters of the last runs
// and whether the run is a repeat.
#pragma once

#include "core/Progress.h"
#include "core/SettingsRecords.h"
#include "engine/OperationHost.h"
#include "engine/SavedParameters.h"

struct TEngineContext {
  TConfigRecord& Config;
  TOperationHost& Host;
  TSavedParameters& Saved;
  bool RepeatMode = false;

  // The result goes to a new document window ("Create a new window").
  bool NewWindow() const { return Config.CreateNewWindow != 0; }
  // The host's progress step as the progress function of the pixel routines.
  TProgressFunc Progress() const {
    return [host = &Host](float fraction) { return host->ProgressStep(fraction); };
  }
  // Questions are asked with the busy state cleared.
  bool AskWarningYesNo(TCommonText text) {
    Host.SetBusy(false);
    const bool yes = Host.AskWarningYesNo(text);
    Host.SetBusy(true);
    return yes;
  }
  TBackgroundChoice AskBackground() {
    Host.SetBusy(false);
    const TBackgroundChoice choice = Host.AskBackground(Config);
    Host.SetBusy(true);
    return choice;
  }
};

// A stretch of work under the progress dialog: BeginBusy now (and again for
// each further stage), EndBusy once when the scope ends, however it ends.
class TBusyScope {
 public:
  explicit TBusyScope(TOperationHost& host) : host_(host) {}
  TBusyScope(TOperationHost& host, TCommonText caption, bool cancellable) : host_(host) {
    Begin(caption, cancellable);
  }
  ~TBusyScope() { End(); }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

  void Begin(TCommonText caption, bool cancellable) {
    host_.BeginBusy(caption, cancellable);
    active_ = true;
  }
  void End() {
    if (active_) host_.EndBusy();
    active_ = false;
  }

 private:
  TOperationHost& host_;
  bool active_ = false;
};
