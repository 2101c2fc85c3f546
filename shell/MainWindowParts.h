// The parts the main window is made of, as its start-up and shutdown
// sequences see them. The main window owns every one of them.
#pragma once

#include <QString>
#include <string>

class QMainWindow;
class TApplicationHook;
class TBottomPanel;
class TBuiltInExamples;
class TBusyController;
class TColCorParam;
class TCollectionCommands;
class TControlsUpdater;
class TDocumentWindows;
class TGammaPanel;
class THelpWindow;
class TImageFiles;
class TMainMenu;
class TMainToolBar;
class TMessageBoxes;
class TRecentFiles;
class TTextSource;
class TToolSelection;

// The main window's own state besides its parts.
struct TMainWindowState {
  QString ImageDirectory;        // initial folder of the image dialogs
  std::string PaletteDirectory;  // the collection folder read at start-up
  int ScreenDpiX = 96;
  int ScreenDpiY = 96;
  bool LowColorDisplay = false;  // fewer than 16 bits per pixel
};

struct TMainWindowParts {
  QMainWindow& Window;
  const TTextSource& Texts;
  TMainWindowState& State;
  TMainMenu& Menu;
  TMainToolBar& ToolBar;
  TBottomPanel& Bottom;
  TDocumentWindows& Windows;
  TToolSelection& Tools;
  TControlsUpdater& Controls;
  TApplicationHook& Hook;
  TBusyController& Busy;
  const TMessageBoxes& Boxes;
  TColCorParam& Parameters;
  TGammaPanel& Gammas;
  THelpWindow& Help;
  TRecentFiles& Recent;
  TCollectionCommands& Collection;
  TImageFiles& Files;
  TBuiltInExamples& Examples;
};
