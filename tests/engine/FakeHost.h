// A host with scripted answers that records what the engine asked of it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineContext.h"
#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"

class TFakeHost : public TOperationHost {
 public:
  // Answers to the yes/no warnings, in order; Yes when none is left.
  std::deque<bool> YesNoAnswers;
  TBackgroundChoice BackgroundAnswer = TBackgroundChoice::Usual;
  // The coefficient the user types into the background dialog (none: kept).
  long double BackgroundCoefficient = 0;
  // The progress step with this number (1, 2, ...) answers Cancel.
  int CancelAtStep = 0;
  // Runs at every progress step, as the events the progress box lets through.
  std::function<void()> DuringProgress;
  // The budget new windows' histories share (none: they keep nothing).
  std::shared_ptr<TUndoBudget> Budget;
  std::vector<const TCorrectionReport*> Reports;

  // What happened, one entry each: "error 57", "information 8",
  // "warning 11", "ask 9", "background", "begin 12 cancellable",
  // "begin 12", "end", "busy on", "busy off", "new window", "changed",
  // "replaced", "gamma reset".
  std::vector<std::string> Events;
  int ProgressSteps = 0;
  std::vector<float> Fractions;
  bool Busy = false;
  int UntitledCounter = 0;
  std::vector<std::unique_ptr<TDocument>> NewDocuments;

  void ShowError(TCommonText text) override { Events.push_back("error " + std::to_string(text)); }
  void ShowInformation(TCommonText text) override { Events.push_back("information " + std::to_string(text)); }
  void ShowWarning(TCommonText text) override { Events.push_back("warning " + std::to_string(text)); }
  bool AskWarningYesNo(TCommonText text) override;
  TBackgroundChoice AskBackground(TConfigRecord& config) override;
  void SetBusy(bool busy) override;
  void BeginBusy(TCommonText caption, bool cancellable) override;
  void EndBusy() override;
  bool ProgressStep(float fraction) override;
  TDocument* OpenInNewWindow(std::unique_ptr<TDIBImage> picture) override;
  std::string NextUntitledName() override { return "Untitled" + std::to_string(UntitledCounter++); }
  void DocumentChanged(TDocument&) override { Events.push_back("changed"); }
  void DocumentReplaced(TDocument&) override { Events.push_back("replaced"); }
  void GammaReset() override { Events.push_back("gamma reset"); }
  void CorrectionReported(TDocument&, const TCorrectionReport& report) override {
    Reports.push_back(&report);
  }
  void HistoryMoved(TDocument&) override { Events.push_back("history"); }

  bool Saw(const std::string& event) const;
  int Count(const std::string& event) const;
  // The last document opened in a new window, or nullptr.
  TDocument* LastNew() const { return NewDocuments.empty() ? nullptr : NewDocuments.back().get(); }
};

// The settings, host, saved parameters and runner of one test, as the main
// window holds them.
struct TEngineFixture {
  TConfigRecord config;
  TFakeHost host;
  TSavedParameters saved;
  TEngineContext context{config, host, saved, false};
  TOperationRunner runner{config, host, saved};
};
