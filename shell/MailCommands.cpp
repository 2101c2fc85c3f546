/*
 * Hands the active document's file to the mail client as an attachment, once the checks for a
 * window, a mail program and a saved state have passed. A failed check ends the command before the
 * busy state begins.
 */
#include "shell/MailCommands.h"

#include <QCoreApplication>

#include "document/MDIChild.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"

TMailCommands::TMailCommands(const TTextSource& texts, const TMessageBoxes& boxes, TBusyController& busy,
                             TDocumentWindows& windows)
    : texts_(texts), boxes_(boxes), busy_(busy), windows_(windows) {}

void TMailCommands::SendImageTo() {
  TfrmMDIChild* child = windows_.Active();
  if (!child) return;
  if (!mail_.Available()) {
    boxes_.Information(LanguageText(texts_, ctMailUnavailable));
    return;
  }
  const TDocument& document = child->Document();
  if (!document.Saved) {
    boxes_.Information(LanguageText(texts_, ctSaveBeforeMail));
    return;
  }
  mail_.Clear();
  mail_.Attachments = {document.FileName};
  // The mail program may take its time to start: the windows keep painting
  // meanwhile and take no input.
  busy_.BeginBusy(QString(), false);
  // The result is kept until EndBusy has run, so the error box opens with the busy state over; 0
  // means success.
  const int result = mail_.Send([] { QCoreApplication::processEvents(); });
  busy_.EndBusy();
  mail_.Clear();
  if (result != 0) boxes_.Error(LanguageText(texts_, ctMailFailed));
}
