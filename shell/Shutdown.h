// The shutdown of the main window, after every document window has agreed
// to close.
#pragma once

#include "shell/MainWindowParts.h"

class TShutdownSequence {
 public:
  explicit TShutdownSequence(TMainWindowParts& parts) : Parts(parts) {}

  // The collection is saved or asked about, the settings are written
  // (Common #60 when the configuration cannot be), the auxiliary windows close.
  void Run();

 private:
  TMainWindowParts& Parts;
};
