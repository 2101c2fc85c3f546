/*
 * Passes commands on the active picture to the operation runner or to a dialog. Each command looks
 * up the active document anew, so none is kept between calls. Start, Repeat, Rotate and Convert to
 * Grayscale hand the result to the runner even when it is null, while the commands that open a
 * dialog need the picture itself and do nothing without one.
 */
#include "shell/ImageCommands.h"

#include <QWidget>

#include "document/MDIChild.h"
#include "engine/OperationRunner.h"
#include "engine/SavedParameters.h"
#include "shell/DocumentWindows.h"
#include "shell/ImageInformation.h"
#include "shell/ImageResolution.h"
#include "shell/ImageSize.h"
#include "shell/ToolSelection.h"

namespace {

// Null when no window is active and also when the active one has no picture, so callers may use
// Image after a single null check.
TDocument* ActiveDocument(const TDocumentWindows& windows) {
  TfrmMDIChild* child = windows.Active();
  return child && child->Document().Image ? &child->Document() : nullptr;
}

}  // namespace

TImageCommands::TImageCommands(TOperationRunner& runner, TDocumentWindows& windows,
                               const TToolSelection& tools, QWidget& gammaList, const TTextSource& texts,
                               const TMessageBoxes& boxes, QWidget& mainWindow)
    : runner_(runner),
      windows_(windows),
      tools_(tools),
      gammaList_(gammaList),
      texts_(texts),
      boxes_(boxes),
      mainWindow_(mainWindow) {}

// The gamma list is hidden before the run starts. The second argument tells the runner whether the
// cut tool is the one selected.
void TImageCommands::tbStartClick() {
  gammaList_.hide();
  runner_.Start(ActiveDocument(windows_), tools_.Mode() == tmCutFragment);
}

void TImageCommands::btStartLikeLastClick() { runner_.Repeat(ActiveDocument(windows_)); }

void TImageCommands::Rotate(int mode) { runner_.RotateDocument(ActiveDocument(windows_), mode); }

void TImageCommands::ConvertToGray() { runner_.RunOperation(ActiveDocument(windows_), opConvertToGray); }

void TImageCommands::Resize() {
  TDocument* document = ActiveDocument(windows_);
  if (!document) return;
  const std::optional<TPictureSize> size =
      AskImageSize(texts_, Config(), *document->Image, boxes_, &mainWindow_);
  // An empty answer from the dialog leaves the picture as it is.
  if (size) runner_.ResizeDocument(document, size->Width, size->Height);
}

void TImageCommands::Resolution() {
  TDocument* document = ActiveDocument(windows_);
  if (!document) return;
  const BITMAPINFOHEADER& header = document->Image->Header();
  // The values are copied before the dialog opens, since the header belongs to the picture whose
  // resolution the dialog changes. Read afterwards, they would no longer be the old ones.
  const int32_t x = header.biXPelsPerMeter, y = header.biYPelsPerMeter;
  if (ChangeImageResolution(texts_, Config(), *document->Image, boxes_,
                            CurrentResolutionSources(&mainWindow_), &mainWindow_)) {
    // The history gets the old resolution together with the old Saved flag, so this must come
    // before the flag is cleared.
    document->History.RecordResolution(x, y, document->Saved);
    document->Saved = false;
  }
}

void TImageCommands::Information() {
  if (TDocument* document = ActiveDocument(windows_))
    ShowImageInformation(texts_, *document->Image, boxes_, &mainWindow_, document->Metadata);
}
