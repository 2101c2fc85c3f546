#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QScreen>
#include <cstdio>
#include <utility>

#include "collections/ColParam.h"
#include "collections/GammaList.h"
#include "collections/GammaPanel.h"
#include "core/SettingsRecords.h"
#include "core/Stream.h"
#include "document/MDIChild.h"
#include "imaging/ImagingLimits.h"
#include "localization/Language.h"
#include "localization/TipBox.h"
#include "platform/ProgramFolder.h"
#include "shell/ApplicationHook.h"
#include "shell/BottomPanel.h"
#include "shell/BuiltInExamples.h"
#include "shell/BusyController.h"
#include "shell/CollectionCommands.h"
#include "shell/CollectionStartup.h"
#include "shell/DocumentWindows.h"
#include "shell/ImageFiles.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/MessageBoxes.h"
#include "shell/RecentFiles.h"
#include "shell/RecentFilesMenu.h"
#include "shell/SettingsStore.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"
#include "shell/ToolSelection.h"
#include "shell/UpdateControls.h"
#include "shell/WindowMessages.h"
#include "shell/WindowPlacement.h"

bool LoadStartupLanguage(TLanguage& language, std::string& replaced) {
  const std::string folder = ProgramDataFolder() + "Language/";
  // A name that is not a bare file name of the folder is never opened; it
  // is replaced like a file that is gone.
  const std::string stored = ReadStoredLanguageFileName();
  replaced.clear();
  if (TLanguage::IsLanguageFileName(stored) && language.LoadFromFile(folder + stored)) return true;
  const std::string fallback = folder + kDefaultLanguageFile;
  if (stored != kDefaultLanguageFile && language.LoadFromFile(fallback)) {
    // Stored at once, so that the next start neither fails nor warns again.
    WriteLanguageFileName(kDefaultLanguageFile);
    replaced = stored;
    std::fprintf(stderr, "Can't open file %s%s; using %s\n", folder.c_str(), stored.c_str(),
                 fallback.c_str());
    return true;
  }
  // Also for a start from a terminal, where the box may go unseen.
  std::fprintf(stderr, "Can't open file %s\n", fallback.c_str());
  TMessageBoxes::StartupError(QString::fromStdString(fallback));
  return false;
}

// The menu bar's titles in every language file of the program's folder.
static std::vector<QStringList> MenuTitlesOfEveryLanguage(const TMainMenu& menu) {
  std::vector<QStringList> titles;
  const QDir folder(QString::fromStdString(ProgramDataFolder() + "Language"));
  for (const QString& name : folder.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name)) {
    TLanguage language;
    if (language.LoadFromFile(folder.filePath(name).toStdString()))
      titles.push_back(menu.BarTitles(language));
  }
  return titles;
}

void TStartupSequence::Run() {
  Parts.Controls.SetCreated(false);
  // 2. Captions, hints and list items.
  Parts.Menu.Localize(Parts.Texts);
  Parts.Menu.AlignTitles(MenuTitlesOfEveryLanguage(Parts.Menu));
  Parts.ToolBar.Localize(Parts.Texts);
  Parts.Bottom.Localize(Parts.Texts);
  // 3. and 4.
  ReadSettings();
  ReadScreen();
  // 5. The examples start with recording off.
  TfrmMDIChild::SetExampleRecording(false);
  // 6.
  Parts.Window.setWindowTitle(MainWindowCaption());
  // 7. Without a stored block the window keeps its design placement.
  ReadConfigSettings(PlacementOf(Parts.Window));
  // 8. The auxiliary windows exist with the main window; 9.
  ApplySettings();
  // 10.
  Parts.Tools.SetTool(tmNone);
  Parts.Windows.ResetCounters();
  Parts.Hook.Install();
  Parts.Busy.SetBusy(false);
  Parts.Controls.SetCreated(true);
  Parts.Controls.UpdateControls();
  // 11.
  Parts.Recent = TRecentFiles(ReadRecentFiles());
  Parts.Menu.RecentFiles->Update();
  Parts.Gammas.List()->setCurrentRow(0);
  // 12. and 13.
  RestorePlacement(Parts.Window, Config().Placement);
  QCoreApplication::postEvent(&Parts.Window, new TWindowMessageEvent(WM_STARTUPCHECKS, 0, 0));
}

void TStartupSequence::ReadSettings() {
  Parts.State.ImageDirectory = QString::fromStdString(ReadImageDirectory());
  PaletteFileName = ReadPaletteFileName();
  FirstStart = !CollectionFileNameStored();
  ReadLocalSettings();
  if (const auto gammas = ReadGammaBuffer()) {
    TMemoryStream stream(*gammas);
    Parts.Gammas.SetItems(ReadGammaList(stream));
  }
  Parts.State.PaletteDirectory = ReadPaletteDirectory();
  imaging::SetMaxMegapixels(uint32_t(ReadMaxMegapixels()));
}

void TStartupSequence::ReadScreen() {
  const QScreen* screen = Parts.Window.screen() ? Parts.Window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  Parts.State.ScreenDpiX = qRound(screen->logicalDotsPerInchX());
  Parts.State.ScreenDpiY = qRound(screen->logicalDotsPerInchY());
  Parts.State.LowColorDisplay = screen->depth() < 16;
}

void TStartupSequence::ApplySettings() {
  Parts.Collection.LoadAtStartup(PaletteFileName, Parts.State.PaletteDirectory, FirstStart,
                                 ShippedStarterCollection(Parts.Texts));
  ApplyConfiguration(Parts);
}

void ApplyConfiguration(TMainWindowParts& parts) {
  parts.Bottom.ApplySettings();
  parts.ToolBar.ApplySettings();
  const TConfigRecord& config = Config();
  parts.Parameters.UpdateControls();
  // A damaged record must not put the window where nobody can reach it.
  MoveOntoScreen(parts.Parameters, config.ParamsLeft, config.ParamsTop);
  parts.Parameters.setVisible(config.ParamsVisible != 0);
}

void TStartupSequence::StartupChecks() {
  const QStringList files = std::exchange(CommandLineFiles, {});
  if (const std::string replaced = std::exchange(ReplacedLanguage, {}); !replaced.empty())
    Parts.Boxes.Warning(
        FormatText(LanguageText(Parts.Texts, ctLanguageReplaced), {QString::fromStdString(replaced)}));
  for (const QString& file : files) Parts.Files.OpenFromCommandLine(file);
  if (Parts.State.LowColorDisplay) Parts.Boxes.Warning(LanguageText(Parts.Texts, ctLowColorDisplay));
  // An example of the command line plays instead of the techniques box.
  if (const std::function<void()> play = std::exchange(PlayAtStartup, {})) {
    play();
    return;
  }
  ShowTechniquesAtStartup(
      Parts.Texts, Local(), [this](const QString& name) { Parts.Examples.PlayBuiltIn(name); }, &Parts.Window);
}
