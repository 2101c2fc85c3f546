#include "shell/EngineHost.h"

#include "core/ConfigNotifier.h"
#include "document/MDIChild.h"
#include "shell/BackgroundDialog.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/MessageBoxes.h"
#include "shell/OverrideCursor.h"
#include "shell/ShellText.h"

TEngineHost::TEngineHost(const TTextSource& texts, const TMessageBoxes& boxes, TBusyController& busy,
                         TDocumentWindows& windows, QWidget& mainWindow)
    : TBusyHost(busy), texts_(texts), boxes_(boxes), windows_(windows), mainWindow_(&mainWindow) {}

TEngineHost::~TEngineHost() = default;

namespace {

// While a box of an operation is on the screen it is the user's turn: the
// busy state is cleared (the example player and recorder act on the box)
// and set again when the box is answered. Every box of the engine's goes
// through here; the engine itself does not touch the state for its boxes.
class TUsersTurn {
 public:
  explicit TUsersTurn(TBusyController& busy) : busy_(busy), wasBusy_(busy.Busy()) { busy_.SetBusy(false); }
  ~TUsersTurn() { busy_.SetBusy(wasBusy_); }
  TUsersTurn(const TUsersTurn&) = delete;
  TUsersTurn& operator=(const TUsersTurn&) = delete;

 private:
  TBusyController& busy_;
  bool wasBusy_;
};

}  // namespace

void TEngineHost::ShowError(TCommonText text) {
  TUsersTurn turn(busy_);
  boxes_.Error(LanguageText(texts_, text));
}

void TEngineHost::ShowInformation(TCommonText text) {
  TUsersTurn turn(busy_);
  boxes_.Information(LanguageText(texts_, text));
}

void TEngineHost::ShowWarning(TCommonText text) {
  TUsersTurn turn(busy_);
  boxes_.Warning(LanguageText(texts_, text));
}

bool TEngineHost::AskWarningYesNo(TCommonText text) {
  TUsersTurn turn(busy_);
  return boxes_.WarningYesNo(LanguageText(texts_, text));
}

TBackgroundChoice TEngineHost::AskBackground(TConfigRecord& config) {
  TUsersTurn turn(busy_);
  switch (TBackgroundDialog::Ask(texts_, config, mainWindow_)) {
    case TBackgroundAnswer::Special:
      return TBackgroundChoice::Special;
    case TBackgroundAnswer::Usual:
      return TBackgroundChoice::Usual;
    default:
      return TBackgroundChoice::Cancel;
  }
}

void TEngineHost::SetBusy(bool busy) { busy_.SetBusy(busy); }

void TEngineHost::BeginBusy(TCommonText caption, bool cancellable) {
  busy_.BeginBusy(LanguageText(texts_, caption), cancellable);
}

void TEngineHost::ShowStartingCursor() {
  cursors_.push_back(std::make_unique<TOverrideCursor>(kStartingCursor));
}

void TEngineHost::RestoreCursor() {
  if (!cursors_.empty()) cursors_.pop_back();
}

TDocument* TEngineHost::OpenInNewWindow(std::unique_ptr<TDIBImage> picture) {
  if (!picture) return nullptr;
  TfrmMDIChild* child = windows_.OpenUntitled(std::move(picture));
  return child ? &child->Document() : nullptr;
}

std::string TEngineHost::NextUntitledName() { return windows_.NextUntitledName(); }

void TEngineHost::DocumentChanged(TDocument& document) {
  if (TfrmMDIChild* child = windows_.FindByDocument(document)) {
    child->UpdateCaption();  // no longer saved
    child->viewport()->update();
  }
}

void TEngineHost::DocumentReplaced(TDocument& document) {
  TfrmMDIChild* child = windows_.FindByDocument(document);
  if (!child) return;
  // The model holds the new picture already; the window takes its size,
  // shows it at 1:1 and fits its frame.
  const std::string name = document.FileName;
  child->ReplaceImage(std::move(document.Image), name);
}

// The engine set the gamma back to 1.0: the gamma edit shows it.
void TEngineHost::GammaReset() { ConfigNotifier().Changed(); }

void TEngineHost::CorrectionReported(TDocument& result, const TCorrectionReport& report) {
  if (TfrmMDIChild* child = windows_.FindByDocument(result); child && OnReport) OnReport(*child, report);
}

void TEngineHost::HistoryMoved(TDocument& document) {
  if (TfrmMDIChild* child = windows_.FindByDocument(document)) child->PictureChanged();
}
