/*
 * Runs the two scanning commands on top of the TWAIN functions. Acquire opens the source, sets it
 * up once, then loops over the pages, handing each finished picture to the document windows until
 * no block comes back or a page has the wrong depth. The busy controller brackets each transfer.
 */
#include "shell/AcquireCommands.h"

#include <QWidget>
#include <memory>

#include "core/DIBImage.h"
#include "platform/Twain.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/MessageBoxes.h"
#include "shell/SelectSourceDialog.h"
#include "shell/SettingsStore.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"

using namespace platform;

TAcquireCommands::TAcquireCommands(const TTextSource& texts, const TMessageBoxes& boxes,
                                   TBusyController& busy, TDocumentWindows& windows, QWidget& window)
    : texts_(texts), boxes_(boxes), busy_(busy), windows_(windows), window_(window) {}

void TAcquireCommands::SelectSource() {
  if (!TWAIN_IsAvailable()) {
    boxes_.Error(LanguageText(texts_, ctNoScanner));
    return;
  }
  TSelectSourceDialog dialog(texts_, TWAIN_Sources(), ReadScanSource(), &TWAIN_SourceResolutions, &window_);
  if (dialog.exec() == QDialog::Accepted) WriteScanSource(dialog.Chosen());
  // Reached after OK and Cancel alike, once the dialog no longer needs its resolution callback.
  TWAIN_CloseSourceManager();
}

void TAcquireCommands::Acquire() {
  if (!TWAIN_IsAvailable()) {
    boxes_.Error(LanguageText(texts_, ctNoScanner));
    return;
  }
  if (!TWAIN_OpenDefaultSource(ReadScanSource())) {
    TWAIN_CloseSourceManager();
    return;
  }
  // A failed negotiation does not stop the scan; the transfers are then asked for with a mask of
  // 0.
  const unsigned mask = TWAIN_NegotiatePixelTypes(kPixelTypeRgb) ? kPixelTypeRgb : 0;
  TWAIN_SetBitDepth(8);
  TWAIN_SetCurrentPixelType(kPixelTypeRgb);
  TWAIN_SetMultiTransfer(1);

  const QString caption = LanguageText(texts_, scBusyScanning);
  for (int page = 1;; ++page) {
    // Begun and ended for each page, so the progress box is finished before an error message or a
    // new window appears.
    busy_.BeginBusy(FormatText(caption, {QString::number(page)}), true);
    HGLOBAL block = TWAIN_AcquireNative(mask, busy_.ProgressFunc());
    busy_.EndBusy();
    // A missing block ends the loop for success and failure alike; ReportEnd tells them apart.
    if (!block) {
      ReportEnd();
      break;
    }
    auto picture = std::make_unique<TDIBImage>();
    picture->AttachGlobal(block);
    if (picture->BitCount() != 24) {
      // The picture is dropped and the source closed first, because the message box waits for the
      // user.
      picture.reset();
      TWAIN_CloseSourceManager();
      boxes_.Error(LanguageText(texts_, ctNot24Bit));
      break;
    }
    picture->ComputeLimits();
    // The window takes ownership of the picture, so the next round starts with a new one.
    windows_.OpenUntitled(std::move(picture));
  }
  window_.raise();
  window_.activateWindow();
}

// The switch has no default, so a compiler can warn when TScanEnd gains a value that has no case
// here.
void TAcquireCommands::ReportEnd() const {
  switch (TWAIN_LastEnd()) {
    case TScanEnd::None:
    case TScanEnd::NoMoreImages:
    case TScanEnd::NotOpen:
    case TScanEnd::Cancelled:
      return;
    case TScanEnd::NoMemory:
      boxes_.Error(LanguageText(texts_, ctOutOfMemory));
      return;
    case TScanEnd::TooLarge:
      boxes_.Error(LanguageText(texts_, scPageTooLarge));
      return;
    case TScanEnd::Unsupported:
      boxes_.Error(LanguageText(texts_, scFormatUnsupported));
      return;
    case TScanEnd::DeviceError:
      boxes_.Error(
          FormatText(LanguageText(texts_, scScannerFailed), {QString::fromStdString(TWAIN_LastErrorText())}));
      return;
  }
}
