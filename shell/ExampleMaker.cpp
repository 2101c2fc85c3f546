/*
 * Joins the example recorder to the main window. The constructor builds the master window, gives
 * the recorder callbacks through which it asks about the program, and feeds it the application's
 * events, document commands and opened files. The master window's buttons come back through its
 * callbacks to the start, pause and stop methods here, and each then schedules an update of the
 * controls. A new recording fills the shared script's header and initial state before the recorder
 * starts.
 */
#include "shell/ExampleMaker.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cstring>

#include "collections/GammaPanel.h"
#include "collections/PalettePanel.h"
#include "core/SettingsRecords.h"
#include "document/MDIChild.h"
#include "examples/ExamplePlayer.h"
#include "examples/ExampleRecorder.h"
#include "examples/InitialState.h"
#include "examples/MasterForm.h"
#include "examples/TranslateExampleForm.h"
#include "panorama/PanoramaForm.h"
#include "panorama/PanoramaLocation.h"
#include "platform/ProgramFolder.h"
#include "shell/ApplicationHook.h"
#include "shell/BottomPanel.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/ExamplePanoramaTarget.h"
#include "shell/ImageFiles.h"
#include "shell/MainMenu.h"
#include "shell/MessageBoxes.h"
#include "shell/SettingsStore.h"
#include "shell/ShellText.h"
#include "shell/Shutdown.h"
#include "shell/UpdateControls.h"

namespace {

// Minimized is tested first because a Qt window can carry both states at once: a maximized window
// that is then minimized gives 1, not 2.
uint8_t WindowStateCode(const QWidget& window) {
  if (window.isMinimized()) return 1;
  return window.isMaximized() ? 2 : 0;
}

}  // namespace

// The master window is made before the recorder because the callbacks copy master_ as it is at
// that moment; in the other order they would hold null for good.
TExampleMaker::TExampleMaker(TMainWindowParts& parts, TShowList& script, const TExampleScreen& screen,
                             TExamplePlayer& player, std::function<TPanoramaForm*()> panoramaWindow)
    : parts_(parts), script_(script), screen_(screen) {
  master_ = new TMasterForm(script, parts.Texts, parts.Boxes, parts.Window, parts.Bottom,
                            parts.State.ImageDirectory);

  TRecorderHost host;
  host.Busy = [&busy = parts.Busy] { return busy.Busy(); };
  // The copied QPointer turns null when the window is deleted. A hidden or deleted window gives an
  // empty rectangle.
  host.MasterRect = [master = master_] {
    return master && master->isVisible() ? master->frameGeometry() : QRect();
  };
  host.PanoramaWindow = [panoramaWindow]() -> QWidget* {
    return panoramaWindow ? panoramaWindow() : nullptr;
  };
  // The panorama window is asked for at each call and no pointer to it is kept. Without one the
  // command stays as it was passed in.
  host.PanoramaLocation = [panoramaWindow](QPoint at, TShowMouse& command) {
    TPanoramaForm* form = panoramaWindow ? panoramaWindow() : nullptr;
    if (!form) return;
    StorePanoramaTarget(TPanoramaLocation(*form).GetLocation(at), command);
  };
  host.BottomPanel = &parts.Bottom;
  host.MenuBar = parts.Window.menuBar();
  recorder_ = std::make_unique<TExampleRecorder>(script, screen, std::move(host));
  recorder_->OnRecorded = [master = master_] {
    if (master) master->UpdateButtons();
  };

  parts.Hook.AddHook([recorder = recorder_.get()](QObject* watched, QEvent* event) {
    return recorder->Filter(watched, event);
  });
  parts.Hook.OnDocumentCommand = [this](int message) {
    if (message == TfrmMDIChild::WM_RELATIVECLICK) RecordRelativeClick();
  };
  parts.Controls.ExampleRecording = [this] { return RecordingOrPaused(); };
  parts.Files.BeforeOpenDialog = [recorder = recorder_.get()] { recorder->TrimBeforeOpen(); };
  parts.Files.OpenChosen = [recorder = recorder_.get()](const std::string& path) {
    recorder->RecordOpenFile(path);
  };

  // Save image as follows whether an example is being recorded.
  master_->OnStartRecording = [this](bool continueRecording) {
    StartRecording(continueRecording);
    parts_.Controls.Schedule();
  };
  master_->OnPauseRecording = [this](bool pause) {
    PauseRecording(pause);
    parts_.Controls.Schedule();
  };
  master_->OnStopRecording = [this] {
    StopRecording();
    parts_.Controls.Schedule();
  };
  // Holds the player by reference, so the player must outlive the master window.
  master_->OnPlay = [&player] { player.StartPlay(TPlayCaller::Master); };
  connect(&player, &TExamplePlayer::PlayEnded, master_.data(), &TMasterForm::PlayEnded);
  connect(&player, &TExamplePlayer::TruncateAndRecord, master_.data(), &TMasterForm::TruncateAndRecord);

  // "Make Example..." is not shown in the menu; Ctrl+M reaches it.
  QAction* showMaker = parts.Menu.mnShowMaker;
  // Removing the entry from the menu also takes away the widget its shortcut works through; adding
  // it to the main window below keeps Ctrl+M alive.
  parts.Menu.mnExamples->removeAction(showMaker);
  showMaker->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  showMaker->setShortcutContext(Qt::ApplicationShortcut);
  parts.Window.addAction(showMaker);
  connect(showMaker, &QAction::triggered, master_.data(), &TMasterForm::ShowMaster);
  connect(parts.Menu.mnTranslateExample, &QAction::triggered, this, &TExampleMaker::TranslateExample);
}

// The master window goes while recorder_ still exists, since members are destroyed only after this
// body. If the window is already gone, the QPointer gives null and the delete does nothing.
TExampleMaker::~TExampleMaker() {
  recorder_->Stop();
  // The window calls back into this object.
  delete master_.data();
}

TMasterForm& TExampleMaker::Master() const { return *master_; }

bool TExampleMaker::RecordingOrPaused() const { return recorder_->RecordingOrPaused(); }

// Continuing leaves the script, its header and its initial state untouched. A new recording first
// needs every picture closed.
void TExampleMaker::StartRecording(bool continueRecording) {
  if (continueRecording) {
    recorder_->Start();
    return;
  }
  parts_.Windows.CloseAll();
  // Windows still open after CloseAll mean no recording. Stop is clicked as if by the user, before
  // the warning appears. The script is cleared only further down, so a refused start keeps the
  // earlier one.
  if (parts_.Windows.Count() > 0) {
    master_->btStop->click();
    parts_.Boxes.Warning(LanguageText(parts_.Texts, ctCloseImagesToRecord));
    return;
  }
  script_.Clear();
  const QRect screen = screen_.ScreenRect();
  script_.Header.ScreenWidth = screen.width();
  script_.Header.ScreenHeight = screen.height();
  script_.Header.HorizontalReference = screen_.HorizontalReference();
  script_.Header.VerticalReference = screen_.VerticalReference();
  script_.Header.WindowState = WindowStateCode(parts_.Window);
  // The configuration as it would be stored now, with the windows where they stand.
  TakeWindowState(WindowStateOf(parts_));
  script_.InitialState = BuildInitialState(Config(), parts_.Bottom.Palette->List(), parts_.Gammas.Items());
  // An empty block means the state could not be built. The user is told, and recording starts all
  // the same.
  if (script_.InitialState.empty()) parts_.Boxes.Error(LanguageText(parts_.Texts, ctSettingsWriteError));
  recorder_->Start();
}

void TExampleMaker::PauseRecording(bool pause) { recorder_->Pause(pause); }

void TExampleMaker::StopRecording() { recorder_->Stop(); }

void TExampleMaker::RecordRelativeClick() { recorder_->RecordRelativeClick(); }

// The leading :: picks the free function; without it the name would find this method, which takes
// no arguments.
void TExampleMaker::TranslateExample() {
  ::TranslateExample(parts_.Texts, parts_.Boxes, QString::fromStdString(ProgramDataFolder() + "Images"),
                     &parts_.Window);
}
