// What every operation of the engine works with: the settings record, the
// host that shows boxes and progress, the saved parameters of the last runs
// and whether the run is a repeat.
#pragma once

#include "core/Progress.h"
#include "core/SettingsRecords.h"
#include "engine/BusyScopes.h"
#include "engine/OperationHost.h"
#include "engine/SavedParameters.h"

struct TEngineContext {
  TConfigRecord& Config;
  TOperationHost& Host;
  TSavedParameters& Saved;
  bool RepeatMode = false;

  // The result goes to a new document window ("Create a new window").
  bool NewWindow() const { return Config.CreateNewWindow != 0; }
  // The host's progress step as the progress function of the pixel routines
  // (none for a host that shows no progress).
  TProgressFunc Progress() const {
    if (!Host.ShowsProgress()) return {};
    return [host = &Host](float fraction) { return host->ProgressStep(fraction); };
  }
};
