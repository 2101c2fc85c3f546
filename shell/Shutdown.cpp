/*
 * Gathers what the open main window still knows and stores it as the program closes. Run first
 * lets the collection be saved, then collects the values and the window state, writes them in one
 * call and closes the auxiliary windows last.
 */
#include "shell/Shutdown.h"

#include <QMainWindow>

#include "collections/ColParam.h"
#include "collections/GammaList.h"
#include "collections/GammaPanel.h"
#include "core/Stream.h"
#include "document/MDIChild.h"
#include "shell/CollectionCommands.h"
#include "shell/HelpWindow.h"
#include "shell/MessageBoxes.h"
#include "shell/RecentFiles.h"
#include "shell/SettingsStore.h"
#include "shell/ShellText.h"
#include "shell/WindowPlacement.h"

TWindowState WindowStateOf(const TMainWindowParts& parts) {
  TWindowState windows;
  windows.Placement = PlacementOf(parts.Window);
  windows.ParamsLeft = parts.Parameters.x();
  windows.ParamsTop = parts.Parameters.y();
  windows.ParamsVisible = parts.Parameters.isVisible();
  return windows;
}

void TShutdownSequence::Run() {
  TfrmMDIChild::SetExampleRecording(false);
  Parts.Collection.SaveOnExit();

  TStoredSettings values;
  values.ImageDirectory = Parts.State.ImageDirectory.toStdString();
  values.PaletteFileName = Parts.Collection.CollectionFileName();
  values.PaletteDirectory = Parts.Collection.CollectionDirectory();
  TMemoryStream gammas;
  // If the list cannot be written to the stream, GammaBuffer stays empty and the stored gamma list
  // is left untouched.
  if (WriteGammaList(gammas, Parts.Gammas.Items())) values.GammaBuffer = gammas.Bytes();
  values.RecentFiles = Parts.Recent.Files();

  // The window state is taken before the parameters window is hidden below; afterwards it would be
  // stored as not visible.
  if (!WriteSettingsAtShutdown(values, WindowStateOf(Parts)))
    Parts.Boxes.Error(LanguageText(Parts.Texts, ctSettingsWriteError));

  Parts.Parameters.hide();
  Parts.Help.close();
}
