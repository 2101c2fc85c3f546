/*
 * Passes the image save's busy text and error text on to the busy controller and the message
 * boxes.
 */
#include "shell/SaveImageAdapters.h"

#include "shell/BusyController.h"
#include "shell/MessageBoxes.h"

void TBusySaveHost::BeginBusy(const QString& text, bool cancellable) { busy_.BeginBusy(text, cancellable); }

void TBusySaveHost::ShowError(const QString& text) { boxes_.Error(text); }
