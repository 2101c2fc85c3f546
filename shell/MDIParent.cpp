/*
 * Builds the main window in three stages: the widgets, then the services that hold references to
 * them, then the connections from actions and signals to those services. Commands look up the
 * active document window when they are triggered, so they need no rewiring as windows come and go.
 * After a command, an update of the controls is scheduled. Tool requests and the startup checks
 * arrive as posted window messages through event(), while closing passes through closeEvent(),
 * which can refuse. Construction and destruction both depend on a strict order, because the parts
 * keep references to one another.
 */
#include "shell/MDIParent.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "collections/ColParam.h"
#include "collections/GammaPanel.h"
#include "collections/PalettePanel.h"
#include "collections/RealEdit.h"
#include "core/ConfigNotifier.h"
#include "document/MDIChild.h"
#include "engine/OperationRunner.h"
#include "examples/ExamplePlayer.h"
#include "imaging/ImagingLimits.h"
#include "platform/MessageEndpoint.h"
#include "platform/ProgramFolder.h"
#include "shell/AboutBox.h"
#include "shell/AcquireCommands.h"
#include "shell/ApplicationHook.h"
#include "shell/BottomPanel.h"
#include "shell/BuiltInExamples.h"
#include "shell/BusyController.h"
#include "shell/ClipboardCommands.h"
#include "shell/CollectionCommands.h"
#include "shell/CollectionHost.h"
#include "shell/DocumentWindows.h"
#include "shell/EditCommands.h"
#include "shell/EngineHost.h"
#include "shell/ExampleMaker.h"
#include "shell/ExampleResults.h"
#include "shell/ExampleServices.h"
#include "shell/HelpTopics.h"
#include "shell/HelpWindow.h"
#include "shell/ImageCommands.h"
#include "shell/ImageFiles.h"
#include "shell/MailCommands.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/MessageBoxes.h"
#include "shell/OptionsDialog.h"
#include "shell/PanoramaCommand.h"
#include "shell/PrintCommands.h"
#include "shell/ProgressBox.h"
#include "shell/RecentFilesMenu.h"
#include "shell/ReportPanel.h"
#include "shell/SettingsStore.h"
#include "shell/Shutdown.h"
#include "shell/Startup.h"
#include "shell/StatusPanels.h"
#include "shell/ToolIcons.h"
#include "shell/ToolSelection.h"
#include "shell/UpdateControls.h"
#include "shell/WindowMessages.h"

namespace {

// Used only when no primary screen is reported.
const QSize kDesignSize(1024, 720);
// A note about an opened file stays long enough to be read once the window is there.
constexpr int kStatusNoteMs = 15000;

}  // namespace

// The order matters: the services take references to widgets of BuildWindow, and the Connect
// methods dereference both. ConnectControlsUpdates comes after the other Connect methods because
// Qt calls slots in the order they were connected. The startup sequence runs last, when the window
// is complete.
TfrmMDIParent::TfrmMDIParent(const TTextSource& texts, QWidget* parent) : QMainWindow(parent), texts_(texts) {
  setObjectName(QStringLiteral("frmMDIParent"));
  setWindowIcon(ProgramIcon());
  BuildWindow();
  BuildServices();
  ConnectFileCommands();
  ConnectImageCommands();
  ConnectWindowCommands();
  ConnectToolCommands();
  ConnectBottomPanel();
  ConnectHelpCommands();
  ConnectControlsUpdates();
  startup_->Run();
}

TfrmMDIParent::~TfrmMDIParent() {
  // A fixed order, in which every part goes while whatever it may still call
  // is there. First no event reaches the hook and no message the endpoint;
  // then the document windows with their bookkeeping; then the other
  // windows, widgets and parts, which call the services; the services last,
  // as members, in the reverse order of their declaration.
  hook_->Uninstall();
  delete endpoint_;
  endpoint_ = nullptr;
  delete area_;
  area_ = nullptr;
  windows_ = nullptr;  // a child of the area
  // Deleting one widget may delete another in the list. Its QPointer then turns null and the later
  // delete does nothing, where a plain pointer would be deleted twice.
  QList<QPointer<QWidget>> widgets;
  for (QWidget* widget : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (widget != menuBar()) widgets.append(widget);
  for (const QPointer<QWidget>& widget : widgets) delete widget.data();
  // These are children of the window too, but QObject would delete them only after the members are
  // gone, and they were built with references to those members.
  for (QObject* part : std::initializer_list<QObject*>{files_, collection_, hook_, controls_}) delete part;
  files_ = nullptr;
  collection_ = nullptr;
  hook_ = nullptr;
  controls_ = nullptr;
}

void TfrmMDIParent::BuildWindow() {
  // The design placement: centred on the screen, nine tenths of it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    const QSize size = available.size() * 9 / 10;
    // QRect() with an empty point gives the size a centre of its own, and the difference of the
    // two centres is the offset. For an available area of 1920 x 1040 at the origin the window is
    // 1728 x 936; the centres are (959, 519) and (863, 467), so it lands at (96, 52).
    setGeometry(QRect(QPoint(), size).translated(available.center() - QRect(QPoint(), size).center()));
  } else {
    resize(kDesignSize);
  }

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("ClientArea"));
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  area_ = new QMdiArea(central);
  area_->setObjectName(QStringLiteral("MDIArea"));
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setContextMenuPolicy(Qt::CustomContextMenu);
  bottom_ = new TBottomPanel(Config(), central);
  // The stretch factor gives spare height to the document area, while the bottom panel keeps the
  // height it asks for.
  column->addWidget(area_, 1);
  column->addWidget(bottom_);
  setCentralWidget(central);

  menu_ = new TMainMenu(*menuBar(), recent_);
  toolBar_ = new TMainToolBar(Config(), this);
  addToolBar(Qt::TopToolBarArea, toolBar_);
  status_ = new TStatusPanels(this);
  setStatusBar(status_);

  parameters_ = new TColCorParam(this, texts_, Config());
  // Takes the gamma edit of the bottom panel, which must therefore exist by now.
  gammas_ = new TGammaPanel(central, texts_, *bottom_->edtGamma);
  progressBox_ = new TProgressBox(texts_, this);
  report_ = new TReportPanel(texts_, this);
  addDockWidget(Qt::RightDockWidgetArea, report_);
  report_->hide();
  // The dock widget supplies this action itself, so its check mark follows the panel even when the
  // user closes it by its title bar. The action can join the Edit menu only here, since the menu
  // is built before the panel.
  menu_->mnReport = report_->toggleViewAction();
  menu_->mnReport->setObjectName(QStringLiteral("mnReport"));
  menu_->mmnEdit->addAction(menu_->mnReport);
  help_ = new THelpWindow(QString::fromStdString(ProgramDataFolder() + "Help/"), texts_, this);
  // The flag makes the help a window of its own on the desktop, although it stays a child and is
  // deleted with the main window.
  help_->setWindowFlag(Qt::Window);
  help_->hide();
}

// Each service is handed references to parts made above it, so a new one belongs after everything
// it dereferences. Where a part needs something made later, it gets a lambda that looks the member
// up when called; that is why some of these lambdas test exampleServices_ first.
void TfrmMDIParent::BuildServices() {
  boxes_ = std::make_unique<TMessageBoxes>(texts_, this);
  busy_ =
      std::make_unique<TBusyController>(*progressBox_, Config(), clock_, QList<QWidget*>{this, parameters_});
  windows_ = new TDocumentWindows(*area_, toolMode_, Config(), texts_);
  tools_ = std::make_unique<TToolSelection>(toolMode_, *toolBar_, *bottom_, *status_, *windows_, texts_);
  host_ = std::make_unique<TEngineHost>(texts_, *boxes_, *busy_, *windows_, *this);
  runner_ = std::make_unique<TOperationRunner>(Config(), *host_, saved_);
  // An example plays over the windows it arranged: the panel does not open
  // over them by itself (the Edit menu opens it).
  host_->OnReport = [this](TfrmMDIChild& window, const TCorrectionReport& report) {
    report_->SetReport(&window, report, !(exampleServices_ && exampleServices_->Player().Playing()));
  };
  // A setting of zero or less selects the default budget. The number is widened before the shift,
  // as 4096 megabytes are 4294967296 bytes and would not fit 32 bits.
  const int32_t undoMegabytes = ReadUndoMegabytes();
  undoBudget_ = std::make_shared<TUndoBudget>(undoMegabytes > 0 ? uint64_t(undoMegabytes) << 20
                                                                : TUndoBudget::DefaultLimit());
  controls_ = new TControlsUpdater(*menu_, *toolBar_, *bottom_, *windows_, *tools_, *runner_, Config(), this);
  edit_ = new TEditCommands(*menu_, *toolBar_, *windows_, *runner_, *busy_, texts_, this);
  edit_->ExampleActive = [this] { return ExampleActive(); };
  // The updater exists before the edit commands, which is why the two are joined by a function
  // here: one update of the controls also refreshes Undo, Redo and their neighbours.
  controls_->UpdateEditControls = [this] { edit_->UpdateControls(); };
  hook_ = new TApplicationHook(this);
  TCollectionHost collectionHost = DefaultCollectionHost(this, texts_, *boxes_);
  collectionHost.PressSelectRegions = [this] { bottom_->PressSelectRegions(); };
  collectionHost.RecordClick = [this] { RecordRelativeClick(); };
  // The document is looked up at each call, so the collection commands hold no pointer to a window
  // that may have closed. They get null when no window is active.
  collectionHost.ActiveDocument = [this]() -> TDocument* {
    TfrmMDIChild* child = windows_->Active();
    return child ? &child->Document() : nullptr;
  };
  collection_ = new TCollectionCommands(
      TCollectionControls{bottom_->Palette, bottom_->lbRGB, bottom_->lbComment, bottom_->mnAddCollection,
                          bottom_->mnEditCollection, bottom_->mnDeleteCollection},
      texts_, std::move(collectionHost), Config(), this);
  files_ =
      new TImageFiles(texts_, *boxes_, *busy_, *windows_, Local(), state_.ImageDirectory, recent_, *this);
  clipboard_ = std::make_unique<TClipboardCommands>(texts_, *boxes_, *windows_);
  acquire_ = std::make_unique<TAcquireCommands>(texts_, *boxes_, *busy_, *windows_, *this);
  mail_ = std::make_unique<TMailCommands>(texts_, *boxes_, *busy_, *windows_);
  images_ = std::make_unique<TImageCommands>(*runner_, *windows_, *tools_, *gammas_, texts_, *boxes_, *this);
  print_ = std::make_unique<TPrintCommands>(
      texts_, *boxes_, *windows_, Local(), [this](int topic) { help_->ShowTopic(topic); }, *this);
  panorama_ = std::make_unique<TPanoramaCommand>(
      *windows_, texts_, *boxes_, [this] { help_->ShowTopic(kHelpPanorama); }, *this);
  examples_ = std::make_unique<TBuiltInExamples>(texts_, *boxes_, *windows_, ProgramDataFolder() + "Images/");
  // Bundles references to the parts for the example services, startup and shutdown. Everything
  // dereferenced here must already be made, and parts_ is declared before its three users so that
  // it outlives them.
  parts_ = std::make_unique<TMainWindowParts>(TMainWindowParts{
      *this, texts_, state_, *menu_, *toolBar_, *bottom_, *windows_, *tools_, *controls_, *hook_, *busy_,
      *boxes_, *parameters_, *gammas_, *help_, recent_, *collection_, *files_, *examples_});
  exampleServices_ = std::make_unique<TExampleServices>(*parts_, [this] { return PanoramaWindow(); });
  startup_ = std::make_unique<TStartupSequence>(*parts_);
  shutdown_ = std::make_unique<TShutdownSequence>(*parts_);

  endpoint_ = new TMessageEndpoint(this);
  // A request from outside takes the same posted route as one from inside the program, so the tool
  // changes from the event loop and not in the middle of the endpoint's signal.
  connect(endpoint_, &TMessageEndpoint::ToolModeRequested, this, [this](int mode) { PostSetToolMode(mode); });
  endpoint_->Register();
  // Connected before the startup sequence runs, so that no document window can appear without its
  // connections.
  connect(windows_, &TDocumentWindows::WindowCreated, this, &TfrmMDIParent::ConnectDocumentWindow);
  connect(area_, &QMdiArea::subWindowActivated, this, &TfrmMDIParent::ShowActiveWindowState);
}

// Windows may be open with none of them active; the status bar then keeps what it shows.
void TfrmMDIParent::ShowActiveWindowState() {
  if (const TfrmMDIChild* active = windows_->Active()) {
    status_->ShowZoom(active->Zoom());
  } else if (windows_->Count() == 0) {
    // The last window is gone: nothing is left under the mouse.
    status_->ClearReadout();
  }
}

// The test covers calls through the lambdas handed out before the example services were made.
void TfrmMDIParent::RecordRelativeClick() {
  if (exampleServices_) exampleServices_->Maker().RecordRelativeClick();
}

// ExampleRecording is an optional hook, so it is tested before it is called; unset, it counts as
// not recording. A playing example counts as active just as a recorded one does.
bool TfrmMDIParent::ExampleActive() const {
  const bool recording = controls_->ExampleRecording && controls_->ExampleRecording();
  return recording || (exampleServices_ && exampleServices_->Player().Playing());
}

TPanoramaForm* TfrmMDIParent::PanoramaWindow() const { return panorama_ ? panorama_->OpenForm() : nullptr; }

// The member function is fixed when connecting, but the window it is called on is chosen at each
// trigger. With no active window the command does nothing.
void TfrmMDIParent::OnActive(QAction* command, void (TfrmMDIChild::*operation)()) {
  connect(command, &QAction::triggered, this, [this, operation] {
    if (TfrmMDIChild* child = windows_->Active()) (child->*operation)();
  });
}

// A menu item and its tool button are connected to the same slot in a loop, which keeps the two
// from drifting apart. Save As needs a lambda, because its slot takes the active window as an
// argument.
void TfrmMDIParent::ConnectFileCommands() {
  for (QAction* open : {menu_->mnOpen, toolBar_->tbOpen})
    connect(open, &QAction::triggered, files_, &TImageFiles::OpenCommand);
  for (QAction* saveAs : {menu_->mnSaveAs, toolBar_->tbSaveAs})
    connect(saveAs, &QAction::triggered, this, [this] {
      if (TfrmMDIChild* child = windows_->Active()) files_->SaveAsCommand(*child);
    });
  connect(menu_->RecentFiles, &TRecentFilesMenu::FileChosen, files_, &TImageFiles::OpenRecentFile);
  connect(files_, &TImageFiles::RecentFilesChanged, menu_->RecentFiles, &TRecentFilesMenu::Update);
  connect(files_, &TImageFiles::StatusNote, this,
          [this](const QString& text) { status_->showMessage(text, kStatusNoteMs); });
  for (QAction* copy : {menu_->mnCopyImage, bottom_->mnCopyImage})
    connect(copy, &QAction::triggered, this, [this] {
      // Recorded before the command runs, so that the click stands ahead of whatever the command
      // itself causes. The same holds for pasting below.
      RecordRelativeClick();
      clipboard_->CopyImage();
    });
  for (QAction* paste : {menu_->mnPasteImage, bottom_->mnPasteImage})
    connect(paste, &QAction::triggered, this, [this] {
      RecordRelativeClick();
      clipboard_->PasteAsNewImage();
    });
  // Exit closes the window like its close button does, so closeEvent can still refuse.
  connect(menu_->mnExit, &QAction::triggered, this, &QWidget::close);
  connect(menu_->mnOpenPalette, &QAction::triggered, collection_, &TCollectionCommands::OpenCollection);
  connect(menu_->mnSavePaletteAs, &QAction::triggered, collection_, &TCollectionCommands::SaveCollectionAs);
  connect(menu_->mnAcquire, &QAction::triggered, this, [this] { acquire_->Acquire(); });
  connect(menu_->mnSelectSource, &QAction::triggered, this, [this] { acquire_->SelectSource(); });
  connect(menu_->mnSendTo, &QAction::triggered, this, [this] { mail_->SendImageTo(); });
  // Printing.
  for (QAction* print : {menu_->mnPrintImage, toolBar_->tbPrint})
    connect(print, &QAction::triggered, this, [this] { print_->PrintImage(); });
  for (QAction* printAll : {menu_->mnPrintAllImages, toolBar_->tbPrintAll})
    connect(printAll, &QAction::triggered, this, [this] { print_->PrintAllImages(); });
}

void TfrmMDIParent::ConnectImageCommands() {
  const std::pair<QAction*, int> rotations[] = {
      {menu_->mnRotate90, 0}, {menu_->mnRotate180, 1}, {menu_->mnRotate270, 2}};
  // The init capture copies the number into the lambda. The table is local to this method and is
  // gone when the action is triggered.
  for (const auto& [action, mode] : rotations)
    connect(action, &QAction::triggered, this, [this, mode = mode] { images_->Rotate(mode); });
  connect(menu_->mnConvertToGray, &QAction::triggered, this, [this] { images_->ConvertToGray(); });
  connect(toolBar_->tbStart, &QAction::triggered, this, [this] { images_->tbStartClick(); });
  connect(toolBar_->tbRepeat, &QAction::triggered, this, [this] { images_->btStartLikeLastClick(); });
  connect(menu_->mmnOptions, &QAction::triggered, this, &TfrmMDIParent::ShowOptions);
  connect(menu_->mnImageResize, &QAction::triggered, this, [this] { images_->Resize(); });
  connect(menu_->mnResolution, &QAction::triggered, this, [this] { images_->Resolution(); });
  connect(toolBar_->tbInformation, &QAction::triggered, this, [this] { images_->Information(); });
  connect(menu_->mnPanorama, &QAction::triggered, this, [this] { panorama_->mnPanoramaClick(); });
}

void TfrmMDIParent::ConnectWindowCommands() {
  for (QAction* tile : {menu_->mnTile, toolBar_->tbTile})
    connect(tile, &QAction::triggered, windows_, &TDocumentWindows::Tile);
  connect(menu_->mnCascade, &QAction::triggered, windows_, &TDocumentWindows::Cascade);
  for (QAction* closeAll : {menu_->mnCloseAll, toolBar_->tbCloseAll})
    connect(closeAll, &QAction::triggered, windows_, &TDocumentWindows::CloseAll);
  connect(toolBar_->tbNextWindow, &QAction::triggered, windows_, &TDocumentWindows::BringNextToFront);
  for (QAction* adjust : {menu_->mnAdustWindowSize, toolBar_->tbAdjustWindowSize})
    OnActive(adjust, &TfrmMDIChild::AdjustWindowSize);
  for (QAction* fit : {menu_->mnZoomToFitWindow, toolBar_->tbZoomToFitWindow})
    OnActive(fit, &TfrmMDIChild::ZoomToFit);
  OnActive(toolBar_->tbDeleteAreas, &TfrmMDIChild::DeleteAllAreas);
  // SetZoom takes an argument, so this command cannot go through OnActive, which calls functions
  // without any.
  connect(toolBar_->tbZoom1to1, &QAction::triggered, this, [this] {
    if (TfrmMDIChild* child = windows_->Active()) child->SetZoom(1);
  });
  connect(menu_, &TMainMenu::WindowMenuOpening, this, &TfrmMDIParent::ShowWindowList);
  // The menu answers with a position in the list that ShowWindowList gave it. The list is fetched
  // again here and the index checked, since the windows may have changed since the menu opened.
  connect(menu_, &TMainMenu::WindowChosen, this, [this](int index) {
    const std::vector<TfrmMDIChild*> windows = windows_->Windows();
    if (index >= 0 && size_t(index) < windows.size()) windows_->Activate(windows[size_t(index)]);
  });
  // With no active window the report panel is passed null.
  connect(area_, &QMdiArea::subWindowActivated, this, [this] { report_->ShowFor(windows_->Active()); });
  // A scroll area reports this position in the coordinates of its viewport, so the viewport does
  // the mapping to the screen.
  connect(area_, &QMdiArea::customContextMenuRequested, this,
          [this](const QPoint& at) { bottom_->pumImage->popup(area_->viewport()->mapToGlobal(at)); });
}

// Tools chosen in the tool bar and in the bottom panel both end in TToolSelection::SetTool. An
// example chosen from the menu arrives as a number and is played by the name that belongs to it.
void TfrmMDIParent::ConnectToolCommands() {
  connect(toolBar_, &TMainToolBar::ToolChosen, this, [this](uint8_t mode) { tools_->SetTool(mode); });
  connect(menu_, &TMainMenu::ExampleChosen, this,
          [this](int number) { examples_->PlayBuiltIn(TBuiltInExamples::ExampleName(number)); });
}

void TfrmMDIParent::ConnectBottomPanel() {
  connect(bottom_, &TBottomPanel::ToolChosen, this, [this](uint8_t mode) { tools_->SetTool(mode); });
  connect(bottom_, &TBottomPanel::ExtractColorClicked, collection_,
          &TCollectionCommands::ExtractColorFromImage);
  // A click shows the hidden parameters window or hides the shown one. The button's pressed state
  // is set by the next connection, from the window's own visibility, so it also follows when the
  // window is closed by other means.
  connect(bottom_, &TBottomPanel::ParametersClicked, this,
          [this] { parameters_->setVisible(parameters_->isHidden()); });
  connect(parameters_, &TColCorParam::OnVisibilityChanged, bottom_->btParameters, &QToolButton::setChecked);
  connect(parameters_, &TColCorParam::OnPhoto, this, [] {
    // The shared settings are changed before the notifier is called, so that listeners reading
    // them find the new gamma.
    Config().Gamma = 1.0f;
    ConfigNotifier().Changed();
  });
  connect(bottom_, &TBottomPanel::GammaEditClicked, this,
          [this] { gammas_->Toggle(*bottom_->grbGamma, *bottom_); });
}

// A further help command with a fixed topic needs only a row in the table. The topic is copied
// into each lambda, as the table does not outlive this method.
void TfrmMDIParent::ConnectHelpCommands() {
  const std::pair<QAction*, int> topics[] = {{menu_->mnYourfirststep, kHelpFirstStep},
                                             {menu_->mnNewDevelopments, kHelpDevelopments},
                                             {menu_->mnOurDealers, kHelpDealers},
                                             {menu_->mnOrderingInformation, kHelpOrdering},
                                             {menu_->mnTechnicalSupport, kHelpSupport}};
  for (const auto& [action, topic] : topics)
    connect(action, &QAction::triggered, help_, [this, topic = topic] { help_->ShowTopic(topic); });
  connect(menu_->mnContents, &QAction::triggered, help_, &THelpWindow::ShowContents);
  connect(parameters_, &TColCorParam::OnHelp, help_, &THelpWindow::ShowTopic);
  connect(menu_->mnAbout, &QAction::triggered, this, &TfrmMDIParent::ShowAbout);
}

// findChildren also searches nested children, but it sees just the actions that exist now. One
// created later needs its own connection to Schedule if the controls are to follow it.
void TfrmMDIParent::ConnectControlsUpdates() {
  // Connected after the commands, so that a command has run when it asks
  // for the update.
  for (QAction* command : findChildren<QAction*>())
    connect(command, &QAction::triggered, controls_, &TControlsUpdater::Schedule);
  connect(area_, &QMdiArea::subWindowActivated, controls_, &TControlsUpdater::Schedule);
  connect(bottom_->cmbImageOperation, &QComboBox::currentIndexChanged, controls_,
          &TControlsUpdater::Schedule);
  connect(bottom_->Palette, &TPalettePanel::OnColorChanged, controls_, &TControlsUpdater::Schedule);
  // The tool can also change without an action, for instance through a posted message, so the
  // selection reports changes itself.
  tools_->OnToolChanged = [this] { controls_->Schedule(); };
}

// Runs once for each WindowCreated signal. The window is the sender of all these connections, so
// Qt drops them when it is destroyed and nothing has to be disconnected by hand.
void TfrmMDIParent::ConnectDocumentWindow(TfrmMDIChild* child) {
  connect(child, &TfrmMDIChild::MarksChanged, controls_, &TControlsUpdater::Schedule);
  // The end of a window can leave commands without a document, so the controls are looked at again
  // then too.
  connect(child, &QObject::destroyed, controls_, &TControlsUpdater::Schedule);
  // Every window's history takes from the one budget.
  child->Document().History.SetBudget(undoBudget_);
  connect(child, &TfrmMDIChild::OnPixelInfo, status_, &TStatusPanels::ShowPixel);
  connect(child, &TfrmMDIChild::OnCommand, hook_, &TApplicationHook::DocumentCommand);
  connect(child, &TfrmMDIChild::AddCollectionColor, collection_, &TCollectionCommands::AddPickedColor);
  // Synchronous: the window closes when the slot returns.
  connect(child, &TfrmMDIChild::SaveRequested, this,
          [this](TfrmMDIChild* window) { files_->SaveAsCommand(*window); });
  connect(child, &TfrmMDIChild::ErrorOccurred, this, [this](const QString& text) { boxes_->Error(text); });
  connect(child, &TfrmMDIChild::CaptionChanged, this, &TfrmMDIParent::ShowActiveWindowState);
  // The first window brings the tool's hint to the status bar.
  if (windows_->Count() == 1) tools_->SetTool(toolMode_);
}

// Called each time the window menu is about to open, so the captions are current. The order is
// that of Windows(), on which the handler of WindowChosen relies. Without an active window the
// index stays -1.
void TfrmMDIParent::ShowWindowList() {
  const std::vector<TfrmMDIChild*> windows = windows_->Windows();
  const TfrmMDIChild* active = windows_->Active();
  QStringList captions;
  int activeIndex = -1;
  for (size_t i = 0; i < windows.size(); ++i) {
    captions << windows[i]->windowTitle();
    if (windows[i] == active) activeIndex = int(i);
  }
  menu_->SetWindowList(captions, activeIndex);
}

// Cancel returns before anything is written here. After OK each limit is both stored for the next
// start and applied to the running program; doing only one of the two would let the setting and
// the behaviour differ until a restart.
void TfrmMDIParent::ShowOptions() {
  const QString folder = QString::fromStdString(ProgramDataFolder() + "Language");
  const std::optional<TOptionsChoice> choice = ShowOptionsDialog(
      texts_, Config(), Local(), folder, QString::fromStdString(ReadLanguageFileName()), ReadMaxMegapixels(),
      ReadUndoMegabytes(), *boxes_, [this](int topic) { help_->ShowTopic(topic); }, this);
  if (!choice) return;
  WriteLanguageFileName(choice->LanguageFile.toStdString());
  // The limit holds at once, for the next picture read or made.
  WriteMaxMegapixels(choice->MaxMegapixels);
  imaging::SetMaxMegapixels(uint32_t(choice->MaxMegapixels));
  // The histories drop their oldest steps at once when the memory shrinks.
  WriteUndoMegabytes(choice->UndoMegabytes);
  // The same conversion as in BuildServices: 256 megabytes become 268435456 bytes, and zero or
  // less selects the default. The budget object is shared with the document histories, so its
  // limit is changed in place and the object is not replaced.
  undoBudget_->SetLimit(choice->UndoMegabytes > 0 ? uint64_t(choice->UndoMegabytes) << 20
                                                  : TUndoBudget::DefaultLimit());
}

void TfrmMDIParent::ShowAbout() {
  TAboutBox box(texts_, ReadMakerAddresses(), this);
  box.exec();
}

// The constructor has already called Run(), so this only leaves the list in the startup sequence
// for its later steps. Call it before the event loop delivers the startup message.
void TfrmMDIParent::OpenAtStartup(const QStringList& files) { startup_->CommandLineFiles = files; }

void TfrmMDIParent::WarnLanguageReplaced(const std::string& fileName) {
  startup_->ReplacedLanguage = fileName;
}

// Shares one function slot with PlayBuiltInAtStartup, so the later call of the two wins. The
// arguments are captured by value because the function runs after the caller has returned.
void TfrmMDIParent::PlayAtStartup(const QStringList& examples, bool cycle) {
  startup_->PlayAtStartup = [this, examples, cycle] {
    activateWindow();
    exampleServices_->PlayFiles(examples, cycle);
  };
}

void TfrmMDIParent::PlayBuiltInAtStartup(int number) {
  startup_->PlayAtStartup = [this, number] {
    activateWindow();
    examples_->PlayBuiltIn(TBuiltInExamples::ExampleName(number));
  };
}

// The folder goes to two places: the example services for their results, and the message boxes,
// whose Shown hook is replaced by a writer for that folder.
void TfrmMDIParent::SetExampleResultsFolder(const QString& folder) {
  exampleServices_->SetResultsFolder(folder.toStdString());
  boxes_->Shown = ExampleBoxesWriter(folder.toStdString());
}

// Returns at once; the tool changes when the event loop delivers the event. Qt takes ownership of
// a posted event, so it must come from new and is not deleted here.
void TfrmMDIParent::PostSetToolMode(int32_t lParam) {
  QCoreApplication::postEvent(this, new TWindowMessageEvent(WM_SETTOOLMODE, 0, lParam));
}

// The type is checked before the cast, which is valid for this one event class only. A window
// message with another number is answered as handled and goes no further.
bool TfrmMDIParent::event(QEvent* event) {
  if (event->type() != TWindowMessageEvent::kType) return QMainWindow::event(event);
  const auto* message = static_cast<const TWindowMessageEvent*>(event);
  if (message->Message == WM_SETTOOLMODE)
    tools_->SetToolMessage(message->LParam);
  else if (message->Message == WM_STARTUPCHECKS)
    startup_->StartupChecks();
  return true;
}

// The flag makes a second close pass straight through, so the shutdown steps are not run twice.
// While an operation is busy, CloseAll is not even tried and the document windows stay open.
void TfrmMDIParent::closeEvent(QCloseEvent* event) {
  if (shutDown_) {
    event->accept();
    return;
  }
  // A running operation ends first; then every window must agree.
  if (busy_->Busy() || !windows_->CloseAll()) {
    event->ignore();
    return;
  }
  // Reached only when CloseAll has succeeded, so a refused close leaves the services running for
  // the windows that remain.
  shutdown_->Run();
  shutDown_ = true;
  event->accept();
}
