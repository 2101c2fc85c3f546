// The engine's host on the command line: questions are answered by the
// command's flags, boxes become lines on standard error, and a picture that
// the engine opens in a new window is kept as the command's result.
#pragma once

#include <memory>

#include "core/Document.h"
#include "engine/OperationHost.h"

class TCliHost : public TOperationHost {
 public:
  TCliHost(TBackgroundChoice background, bool warningsYes)
      : background_(background), warningsYes_(warningsYes) {}

  // The picture of the last new window, or nullptr when the result replaced
  // the document's own picture.
  std::unique_ptr<TDIBImage> TakeResult() { return std::move(result_.Image); }
  // Something was said on standard error (a refusal explains itself).
  bool Spoke() const { return spoke_; }

  void ShowError(TCommonText text) override { Say(text); }
  void ShowInformation(TCommonText text) override { Say(text); }
  void ShowWarning(TCommonText text) override { Say(text); }
  bool AskWarningYesNo(TCommonText text) override;
  TBackgroundChoice AskBackground(TConfigRecord& config) override;
  void SetBusy(bool) override {}
  void BeginBusy(TCommonText, bool) override {}
  void EndBusy() override {}
  bool ProgressStep(float) override { return true; }
  bool ShowsProgress() const override { return false; }
  TDocument* OpenInNewWindow(std::unique_ptr<TDIBImage> picture) override;
  std::string NextUntitledName() override { return "untitled"; }
  void DocumentChanged(TDocument&) override {}
  void DocumentReplaced(TDocument&) override {}

 private:
  void Say(TCommonText text);

  TBackgroundChoice background_;
  bool warningsYes_;
  bool spoke_ = false;
  TDocument result_;
};
