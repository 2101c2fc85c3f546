// The main window's parts as the image save sees them: the busy controller
// and the message boxes as its host, a document window as the window saved.
#pragma once

#include "document/MDIChild.h"
#include "shell/BusyHost.h"
#include "shell/SaveImage.h"

class TMessageBoxes;

class TBusySaveHost : public TBusyHost<TSaveImageHost> {
 public:
  TBusySaveHost(TBusyController& busy, const TMessageBoxes& boxes) : TBusyHost(busy), boxes_(boxes) {}

  void BeginBusy(const QString& text, bool cancellable) override;
  void ShowError(const QString& text) override;

 private:
  const TMessageBoxes& boxes_;
};

class TChildSaveTarget : public TSavedWindow {
 public:
  explicit TChildSaveTarget(TfrmMDIChild& child) : child_(child) {}

  TDocument& Document() override { return child_.Document(); }
  void CaptionChanged() override { child_.UpdateCaption(); }

 private:
  TfrmMDIChild& child_;
};
