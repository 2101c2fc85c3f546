// The start-up of the main window, in the order the program has always
// followed: language, captions, settings, screen, auxiliary windows, the
// settings applied to the controls, the hook, the recent files, the window
// placement, and message 1187 for the checks after the window is shown.
#pragma once

#include <QStringList>
#include <functional>
#include <string>

#include "shell/MainWindowParts.h"

class TLanguage;

// Step 1, before any window exists: the stored language file from the
// program's "Language" folder. A stored file that cannot be loaded (deleted,
// unreadable, never there) gives way to English.ini, which is then stored,
// and its name goes to `replaced` for the warning after the window is shown.
// False, after "Can't open file %s" with the full path was shown, when
// English.ini cannot be loaded either (the program then ends).
bool LoadStartupLanguage(TLanguage& language, std::string& replaced);

// The configuration record shown by the controls and the parameters window
// (start-up, and the initial state of an example).
void ApplyConfiguration(TMainWindowParts& parts);

class TStartupSequence {
 public:
  explicit TStartupSequence(TMainWindowParts& parts) : Parts(parts) {}

  // Steps 2 to 13 of the main window's creation.
  void Run();
  // Message 1187: the files of the command line, the low-colour warning and
  // the techniques box.
  void StartupChecks();

  // Opened at message 1187, before the checks.
  QStringList CommandLineFiles;
  // The stored language file that English.ini replaced at this start;
  // message 1187 warns about it first.
  std::string ReplacedLanguage;
  // Run at message 1187 after the checks, in place of the techniques box
  // (an example named on the command line).
  std::function<void()> PlayAtStartup;

 private:
  void ReadSettings();
  void ReadScreen();
  void ApplySettings();

  TMainWindowParts& Parts;
  std::string PaletteFileName;
  bool FirstStart = false;  // no collection file name stored at all
};
