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

void TShutdownSequence::Run() {
  TfrmMDIChild::SetExampleRecording(false);
  Parts.Collection.SaveOnExit();

  TStoredSettings values;
  values.ImageDirectory = Parts.State.ImageDirectory.toStdString();
  values.PaletteFileName = Parts.Collection.CollectionFileName();
  values.PaletteDirectory = Parts.Collection.CollectionDirectory();
  TMemoryStream gammas;
  if (WriteGammaList(gammas, Parts.Gammas.Items())) values.GammaBuffer = gammas.Bytes();
  values.RecentFiles = Parts.Recent.Files();

  TWindowState windows;
  windows.Placement = PlacementOf(Parts.Window);
  windows.ParamsLeft = Parts.Parameters.x();
  windows.ParamsTop = Parts.Parameters.y();
  windows.ParamsVisible = Parts.Parameters.isVisible();
  if (!WriteSettingsAtShutdown(values, windows))
    Parts.Boxes.Error(LanguageText(Parts.Texts, ctSettingsWriteError));

  Parts.Parameters.hide();
  Parts.Help.close();
}
