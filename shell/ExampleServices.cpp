#include "shell/ExampleServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>
#include <cstdio>
#include <cstring>

#include "collections/ColParam.h"
#include "collections/GammaPanel.h"
#include "collections/PalettePanel.h"
#include "core/SettingsRecords.h"
#include "document/MDIChild.h"
#include "examples/ExamplePlayer.h"
#include "examples/InitialState.h"
#include "examples/PlayShow.h"
#include "localization/Language.h"
#include "panorama/PanoramaLocation.h"
#include "platform/ProgramFolder.h"
#include "shell/ApplicationHook.h"
#include "shell/BottomPanel.h"
#include "shell/BuiltInExamples.h"
#include "shell/BusyController.h"
#include "shell/CollectionCommands.h"
#include "shell/DocumentWindows.h"
#include "shell/ExampleMaker.h"
#include "shell/ExamplePanoramaTarget.h"
#include "shell/ExampleResults.h"
#include "shell/ExampleTargets.h"
#include "shell/HelpWindow.h"
#include "shell/ImageFiles.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/MessageBoxes.h"
#include "shell/SettingsStore.h"
#include "shell/ShellText.h"
#include "shell/Startup.h"

namespace {

// The active window other than the main window: a modal dialog (the
// background question, the print layout) or the correction parameters
// window, so that an example clicks into a dialog at its own points
// wherever the dialog opens on a screen of another size. The parameters
// window does not take the focus when it is shown, nor need a modal dialog
// have it at once: without an active window, the modal dialog is meant, or
// else the parameters window while it is visible.
QWidget* ActiveDialogOf(const QWidget& mainWindow, QWidget& parameters) {
  QWidget* active = QApplication::activeWindow();
  if (active && active != &mainWindow && active->isVisible()) return active;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &mainWindow) return modal;
  return parameters.isVisible() ? &parameters : nullptr;
}

}  // namespace

TExampleServices::TExampleServices(TMainWindowParts& parts, std::function<TPanoramaForm*()> panoramaWindow)
    : parts_(parts) {
  FillControlTargets(targets_, parts.ToolBar, parts.Bottom, &parts.Gammas);
  DropListAboveItself(*parts.Bottom.cmbImageOperation);
  TExampleScreenParts screen;
  screen.MainWindow = &parts.Window;
  screen.InformationButton = parts.ToolBar.ButtonOf(parts.ToolBar.tbInformation);
  screen.BottomPanel = &parts.Bottom;
  screen.Area = &parts.Windows.Area();
  screen.Controls = &targets_;
  screen.Windows = [&windows = parts.Windows] { return windows.Windows(); };
  screen.ActiveWindow = [&windows = parts.Windows] { return windows.Active(); };
  screen.ActiveDialog = [&window = parts.Window, &parameters = parts.Parameters] {
    return ActiveDialogOf(window, parameters);
  };
  screen.PanoramaPoint = [panoramaWindow](const TShowMouse& command,
                                          QPoint relative) -> std::optional<QPoint> {
    TPanoramaForm* form = panoramaWindow ? panoramaWindow() : nullptr;
    if (!form) return std::nullopt;
    return TPanoramaLocation(*form).SetLocation(PanoramaTargetCode(command), PanoramaTargetZoom(command),
                                                relative);
  };
  screen_ = std::make_unique<TExampleScreen>(std::move(screen));

  TPlayerHost host;
  host.Busy = [&busy = parts.Busy] { return busy.Busy(); };
  host.RestoreInitialState = [this](const std::vector<uint8_t>& block) { RestoreInitialState(block); };
  host.OpenImageFile = [&files = parts.Files](const std::string& path) { return files.OpenImageFile(path); };
  host.BaseCaption = [] { return MainWindowCaption(); };
  host.ProgramLanguage = [] {
    return TLanguage::GetLanguageName(ProgramDataFolder() + "Language/" + ReadLanguageFileName());
  };
  player_ = std::make_unique<TExamplePlayer>(script_, *screen_, std::move(host), parts.Texts, parts.Boxes,
                                             Local(), parts.Window);
  // Before the end message, so that the pictures are written while it shows.
  connect(player_.get(), &TExamplePlayer::PlayFinished, this, [this](bool interrupted) {
    if (interrupted || resultsFolder_.empty()) return;
    if (!WriteExampleResults(parts_.Windows.Windows(), resultsFolder_))
      std::fprintf(stderr, "tintora: the results of the example cannot be written to %s\n",
                   resultsFolder_.c_str());
  });
  parts.Hook.AddHook(
      [player = player_.get()](QObject* watched, QEvent* event) { return player->Filter(watched, event); });

  dialog_ = new TPlayShowDlg(*player_, parts.Texts, parts.Boxes, &parts.Window);
  dialog_->ExamplesFolder = QString::fromStdString(ProgramDataFolder() + "Images");
  dialog_->OnHelp = [&help = parts.Help](int topic) { help.ShowTopic(topic); };

  maker_ = std::make_unique<TExampleMaker>(parts, script_, *screen_, *player_, panoramaWindow);
  parts.Examples.Play = [this](const std::string& path) { player_->PlayFile(path, TPlayCaller::MainWindow); };
  connect(parts.Menu.mnShowPlayer, &QAction::triggered, this, &TExampleServices::ShowPlayerDialog);
}

TExampleServices::~TExampleServices() = default;

void TExampleServices::ShowPlayerDialog() {
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
}

void TExampleServices::PlayFiles(const QStringList& files, bool cycle) {
  if (files.isEmpty()) return;
  if (files.size() == 1 && !cycle) {
    parts_.Examples.PlayExampleFile(files.front());
    return;
  }
  if (!parts_.Examples.CloseImagesForExample()) return;
  dialog_->SetFiles(files);
  dialog_->chbPlayCyclically->setChecked(cycle);
  dialog_->btPlayAll->click();
}

void TExampleServices::RestoreInitialState(const std::vector<uint8_t>& block) {
  // The user's collection is kept in its file before the example's replaces it.
  TCollectionCommands& collection = parts_.Collection;
  if (!collection.CollectionFileName().empty()) {
    collection.SaveCollectionFile(collection.CollectionFileName());
    collection.SetCollectionFileName({});
  }
  TPalettePanel& palette = *parts_.Bottom.Palette;
  std::vector<std::string> gammas;
  // A configuration that cannot be read gives the defaults, as at start-up.
  ReadInitialState(block, Config(), palette.List(), gammas, TConfigRecord{});
  ApplyConfiguration(parts_);
  palette.SetModified(false);
  palette.ResetView();
  collection.UpdateMenu();
  parts_.Gammas.SetItems(gammas);
  parts_.Gammas.List()->setCurrentRow(0);
  parts_.Windows.CloseAllWithoutQuestion();
}
