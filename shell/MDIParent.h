// The main window: the multiple-document area with the document windows,
// the menus, the tool bar, the bottom panel and the status bar, and the
// services behind them. The window itself only puts the parts together and
// connects the commands; each part is a class of its own.
//
// How the commands reach their parts:
//   file commands    Open, Save As, the recent files, message 1180: Files()
//                    (TImageFiles); its OpenImageFile is the entry for every
//                    caller that opens a file by name.
//   image commands   Start, Repeat, Rotate, Convert to Grayscale, Resize,
//                    Resolution, Image information: Images() (TImageCommands).
//   collections      Open and Save collection as, the palette and its pop-up
//                    menu, Extract new color, message 1178: Collection()
//                    (TCollectionCommands).
//   panorama         Image > Panorama: Panorama() (TPanoramaCommand);
//                    PanoramaWindow() is the panorama window while it is open.
//   examples         the Examples menu (BuiltInExamples().Play is where the
//                    player starts), the script, the player and its dialog
//                    (Examples()), the player's and recorder's hooks
//                    (Hook().AddHook), the recorder, the master window and
//                    the translation tool (Examples().Maker()), the
//                    recorder's query (Controls().ExampleRecording).
//   scanner, mail    Acquire and Select Source: Acquisition() (TAcquireCommands);
//                    Send image to: Mail() (TMailCommands).
//   printing         Print image and Print all images: Print() (TPrintCommands).
//   edit             Undo, Redo, before and after: Edit() (TEditCommands);
//                    the correction report panel: Report() (TReportPanel);
//                    the memory all undo histories share: UndoBudget().
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "document/ToolMode.h"
#include "engine/SavedParameters.h"
#include "shell/MainWindowParts.h"
#include "shell/ProgressClock.h"
#include "shell/RecentFiles.h"

class QAction;
class QMdiArea;
class TAcquireCommands;
class TClipboardCommands;
class TColCorParam;
class TCollectionCommands;
class TEditCommands;
class TEngineHost;
class TExampleServices;
class TGammaPanel;
class THelpWindow;
class TLanguage;
class TMailCommands;
class TMessageEndpoint;
class TImageCommands;
class TOperationRunner;
class TPanoramaCommand;
class TPanoramaForm;
class TPrintCommands;
class TReportPanel;
class TUndoBudget;
class TProgressBox;
class TShutdownSequence;
class TStartupSequence;
class TStatusPanels;
class TfrmMDIChild;

class TfrmMDIParent : public QMainWindow {
  Q_OBJECT

 public:
  // The language must have been loaded (LoadStartupLanguage). The window is
  // created in full and message 1187 is posted; show it next.
  explicit TfrmMDIParent(const TTextSource& texts, QWidget* parent = nullptr);
  ~TfrmMDIParent() override;

  // Files to open once the window is shown (the command line).
  void OpenAtStartup(const QStringList& files);
  // The stored language file that English.ini replaced: warned about once the
  // window is shown.
  void WarnLanguageReplaced(const std::string& fileName);
  // Examples to play once the window is shown, in place of the techniques
  // box (the command line): example files, or built-in example `number`.
  void PlayAtStartup(const QStringList& examples, bool cycle);
  void PlayBuiltInAtStartup(int number);
  // tintora --results: the folder for what an example leaves open.
  void SetExampleResultsFolder(const QString& folder);
  // Message 1176 from inside the program, as other programs send it.
  void PostSetToolMode(int32_t lParam);

  QMdiArea& Area() const { return *area_; }
  TMainMenu& Menu() const { return *menu_; }
  TMainToolBar& ToolBar() const { return *toolBar_; }
  TBottomPanel& Bottom() const { return *bottom_; }
  TStatusPanels& Status() const { return *status_; }
  TDocumentWindows& Windows() const { return *windows_; }
  TToolSelection& Tools() const { return *tools_; }
  TControlsUpdater& Controls() const { return *controls_; }
  TApplicationHook& Hook() const { return *hook_; }
  TBusyController& Busy() const { return *busy_; }
  const TMessageBoxes& Boxes() const { return *boxes_; }
  TColCorParam& Parameters() const { return *parameters_; }
  TGammaPanel& Gammas() const { return *gammas_; }
  THelpWindow& Help() const { return *help_; }
  TPrintCommands& Print() const { return *print_; }
  TEditCommands& Edit() const { return *edit_; }
  TReportPanel& Report() const { return *report_; }
  TUndoBudget& UndoBudget() const { return *undoBudget_; }
  // An example plays or records: Undo, Redo and before and after wait.
  bool ExampleActive() const;
  TEngineHost& Host() const { return *host_; }
  TImageCommands& Images() const { return *images_; }
  TPanoramaCommand& Panorama() const { return *panorama_; }
  // The panorama window while Image > Panorama shows it, else nullptr.
  TPanoramaForm* PanoramaWindow() const;
  TImageFiles& Files() const { return *files_; }
  TClipboardCommands& Clipboard() const { return *clipboard_; }
  TAcquireCommands& Acquisition() const { return *acquire_; }
  TMailCommands& Mail() const { return *mail_; }
  TCollectionCommands& Collection() const { return *collection_; }
  TBuiltInExamples& BuiltInExamples() const { return *examples_; }
  // The script, the player and its dialog.
  TExampleServices& Examples() const { return *exampleServices_; }
  // The parameters of each operation's last run, which Repeat applies again.
  TSavedParameters& SavedParameters() { return saved_; }
  TRecentFiles& Recent() { return recent_; }
  TMainWindowState& State() { return state_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildWindow();
  void BuildServices();
  void ConnectFileCommands();
  void ConnectImageCommands();
  void ConnectWindowCommands();
  void ConnectToolCommands();
  void ConnectBottomPanel();
  void ConnectHelpCommands();
  void ConnectDocumentWindow(TfrmMDIChild* child);
  // The active window's zoom in the status bar; an empty read-out when no
  // document window is left.
  void ShowActiveWindowState();
  // The click that chose a command of a menu that opens where the user
  // clicked, for an example being recorded.
  void RecordRelativeClick();
  // The signals after which the controls are enabled anew.
  void ConnectControlsUpdates();
  // The command applies to the active document window, when there is one.
  void OnActive(QAction* command, void (TfrmMDIChild::*operation)());
  void ShowWindowList();
  void ShowOptions();
  void ShowAbout();

  const TTextSource& texts_;
  TToolMode toolMode_ = tmNone;  // shared by every document window
  TMainWindowState state_;
  TRecentFiles recent_;
  TSavedParameters saved_;
  TSteadyProgressClock clock_;
  // Widgets, owned as children.
  QMdiArea* area_ = nullptr;
  TMainMenu* menu_ = nullptr;
  TMainToolBar* toolBar_ = nullptr;
  TBottomPanel* bottom_ = nullptr;
  TStatusPanels* status_ = nullptr;
  TColCorParam* parameters_ = nullptr;
  TGammaPanel* gammas_ = nullptr;
  TProgressBox* progressBox_ = nullptr;
  THelpWindow* help_ = nullptr;
  TDocumentWindows* windows_ = nullptr;
  TControlsUpdater* controls_ = nullptr;
  TApplicationHook* hook_ = nullptr;
  TImageFiles* files_ = nullptr;
  TMessageEndpoint* endpoint_ = nullptr;
  TCollectionCommands* collection_ = nullptr;
  TEditCommands* edit_ = nullptr;
  TReportPanel* report_ = nullptr;
  // Services, declared in the order of their making: they go in the reverse
  // order, after every widget and part that calls them (see the destructor).
  std::unique_ptr<TMessageBoxes> boxes_;
  std::unique_ptr<TBusyController> busy_;
  std::unique_ptr<TToolSelection> tools_;
  std::unique_ptr<TEngineHost> host_;
  std::unique_ptr<TOperationRunner> runner_;
  std::shared_ptr<TUndoBudget> undoBudget_;
  std::unique_ptr<TClipboardCommands> clipboard_;
  std::unique_ptr<TAcquireCommands> acquire_;
  std::unique_ptr<TMailCommands> mail_;
  std::unique_ptr<TImageCommands> images_;
  std::unique_ptr<TPanoramaCommand> panorama_;
  std::unique_ptr<TPrintCommands> print_;
  std::unique_ptr<TBuiltInExamples> examples_;
  std::unique_ptr<TMainWindowParts> parts_;
  std::unique_ptr<TExampleServices> exampleServices_;
  std::unique_ptr<TStartupSequence> startup_;
  std::unique_ptr<TShutdownSequence> shutdown_;
  bool shutDown_ = false;
};
