/*
 * Works out which menu, tool bar and bottom panel controls are enabled from the active document
 * window, the window count, the clipboard and the settings. Signals lead to Schedule, which queues
 * a single UpdateControls for the event loop; UpdateControls then recomputes everything from the
 * present state, so it needs no knowledge of what changed. The flags scheduled_ and updating_ keep
 * requests from piling up and the update from entering itself.
 */
#include "shell/UpdateControls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QToolButton>

#include "collections/PalettePanel.h"
#include "document/Clipboard.h"
#include "document/MDIChild.h"
#include "engine/OperationRunner.h"
#include "shell/BottomPanel.h"
#include "shell/DocumentWindows.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/ToolSelection.h"

namespace {

// Folds over the comma operator, so controls of different classes, such as actions and buttons,
// can share one call.
template <class... Controls>
void Enable(bool enabled, Controls*... controls) {
  (controls->setEnabled(enabled), ...);
}

}  // namespace

TControlsUpdater::TControlsUpdater(TMainMenu& menu, TMainToolBar& toolBar, TBottomPanel& bottom,
                                   TDocumentWindows& windows, const TToolSelection& tools,
                                   const TOperationRunner& runner, const TConfigRecord& config,
                                   QObject* parent)
    : QObject(parent),
      menu_(menu),
      toolBar_(toolBar),
      bottom_(bottom),
      windows_(windows),
      tools_(tools),
      runner_(runner),
      config_(config) {
  QClipboard* clipboard = QApplication::clipboard();
  clipboardHasPicture_ = ClipboardHasPicture();
  // With this as context object the connection ends together with the updater, so the lambda can't
  // run on a destroyed one.
  connect(clipboard, &QClipboard::dataChanged, this, [this] {
    clipboardHasPicture_ = ClipboardHasPicture();
    Schedule();
  });
}

void TControlsUpdater::Schedule() {
  // A request before creation is dropped, not remembered; SetCreated itself schedules nothing.
  if (scheduled_ || !created_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the update, so that a change reported while it runs queues another pass
        // instead of being lost.
        scheduled_ = false;
        UpdateControls();
      },
      Qt::QueuedConnection);
}

void TControlsUpdater::UpdateControls() {
  // Enabling a control sends events of its own, which come back here.
  if (updating_) return;
  updating_ = true;
  ++updates_;
  TfrmMDIChild* child = windows_.Active();
  const bool doc = child != nullptr;
  // A picture changed or saved shows it in its caption.
  for (TfrmMDIChild* window : windows_.Windows()) window->UpdateCaption();
  const int windowCount = windows_.Count();
  const bool recording = ExampleRecording && ExampleRecording();

  Enable(doc && !recording, menu_.mnSaveAs, toolBar_.tbSaveAs);
  Enable(doc, menu_.mnCopyImage, bottom_.mnCopyImage, menu_.mnSendTo);
  Enable(clipboardHasPicture_, menu_.mnPasteImage, bottom_.mnPasteImage);
  Enable(doc, toolBar_.tbZoomIn, toolBar_.tbZoom1to1, toolBar_.tbZoomOut, toolBar_.tbEyedropper,
         toolBar_.tbAdjustWindowSize, menu_.mnAdustWindowSize, toolBar_.tbZoomToFitWindow,
         menu_.mnZoomToFitWindow, toolBar_.tbCutFragment, toolBar_.tbInternalArea, toolBar_.tbExternalArea,
         toolBar_.tbPrint, toolBar_.tbPrintAll, menu_.mnPrintImage, menu_.mnPrintAllImages, toolBar_.tbStart);
  // The test of doc must come first: child is null without an active window, and the && then keeps
  // it from being used.
  Enable(doc && !child->Document().Areas.IsEmpty(), toolBar_.tbDeleteAreas);
  Enable(windowCount > 1, toolBar_.tbNextWindow);
  Enable(doc, toolBar_.tbTile, toolBar_.tbCloseAll, toolBar_.tbInformation, menu_.mmnImage->menuAction(),
         menu_.mmnWindows->menuAction());
  Enable(windowCount == 0, menu_.mnShowPlayer, menu_.mnShowMaker);
  Enable(doc && !child->Document().Regions.IsEmpty(), bottom_.btFromImage);
  Enable(doc, bottom_.btSelectRegions, bottom_.btWhite, bottom_.btBlack, bottom_.btGray);

  bool autoAllowed = false;
  if (doc) {
    const TDocument& document = child->Document();
    // Automatic correction is offered for an uncorrected image as long as black or white is
    // missing among the regions. With only a black region it stays allowed; with both it is
    // disabled.
    const bool bothReferences =
        document.Regions.FindKind(rkBlack) != nullptr && document.Regions.FindKind(rkWhite) != nullptr;
    autoAllowed = document.Image && !document.Image->Corrected && !bothReferences;
  }
  Enable(autoAllowed, bottom_.chbAuto);
  Enable(doc && runner_.CanRepeat(config_.ImageOperation) && tools_.Mode() != tmCutFragment,
         toolBar_.tbRepeat);
  Enable(!bottom_.Palette->IsEmpty(), bottom_.mnEditCollection, bottom_.mnDeleteCollection);
  // Runs while updating_ is still set, so a call back into UpdateControls from here returns at
  // once.
  if (UpdateEditControls) UpdateEditControls();
  updating_ = false;
}
