// The shutdown of the main window, after every document window has agreed
// to close.
#pragma once

#include "shell/MainWindowParts.h"
#include "shell/SettingsStore.h"

// Where the main window and the parameters window stand, as the
// configuration record keeps it (at shutdown, and when an example's
// recording begins).
TWindowState WindowStateOf(const TMainWindowParts& parts);

class TShutdownSequence {
 public:
  explicit TShutdownSequence(TMainWindowParts& parts) : Parts(parts) {}

  // The collection is saved or asked about, the settings are written
  // (Common #60 when the configuration cannot be), the auxiliary windows close.
  void Run();

 private:
  TMainWindowParts& Parts;
};
