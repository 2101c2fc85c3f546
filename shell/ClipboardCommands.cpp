/*
 * Moves pictures between the clipboard and the document windows, and turns failures into error
 * boxes in the user's language.
 */
#include "shell/ClipboardCommands.h"

#include <new>

#include "document/Clipboard.h"
#include "document/MDIChild.h"
#include "shell/DocumentWindows.h"
#include "shell/MessageBoxes.h"
#include "shell/OverrideCursor.h"
#include "shell/ShellText.h"

TClipboardCommands::TClipboardCommands(const TTextSource& texts, const TMessageBoxes& boxes,
                                       TDocumentWindows& windows)
    : texts_(texts), boxes_(boxes), windows_(windows) {}

void TClipboardCommands::CopyImage() {
  TfrmMDIChild* child = windows_.Active();
  if (!child) return;
  // A nonzero result is itself the number of the text to show; zero means the copy succeeded.
  if (const int error = child->CopyToClipboard()) boxes_.Error(LanguageText(texts_, TCommonText(error)));
}

void TClipboardCommands::PasteAsNewImage() {
  if (!ClipboardHasPicture()) return;
  TClipboardPicture picture;
  {
    TOverrideCursor cursor(kHourglassCursor);
    // The try spans both reading and opening, since either may run out of memory; the exception
    // becomes an ordinary error code, reported through the same box as the others.
    try {
      picture = ReadDibFromClipboard();
      if (picture.Image) windows_.OpenUntitled(std::move(picture.Image));
    } catch (const std::bad_alloc&) {
      picture.Error = ceNoMemory;
    }
  }
  // The box comes after the cursor is back.
  if (picture.Error != ceNone) boxes_.Error(ClipboardErrorText(texts_, picture.Error));
}
