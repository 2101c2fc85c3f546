#include "shell/SaveImageAdapters.h"

#include "shell/BusyController.h"
#include "shell/MessageBoxes.h"

void TBusySaveHost::BeginBusy(const QString& text, bool cancellable) { busy_.BeginBusy(text, cancellable); }

void TBusySaveHost::EndBusy() { busy_.EndBusy(); }

bool TBusySaveHost::ProgressStep(float fraction) { return busy_.Step(fraction); }

void TBusySaveHost::ShowError(const QString& text) { boxes_.Error(text); }
