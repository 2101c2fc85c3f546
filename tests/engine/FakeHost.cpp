/*
 * Stands in for the user and the windows while the engine runs. Calls leave their text in one
 * shared list, in the order they come, and answers are taken from fields the test sets beforehand.
 */
#include "tests/engine/FakeHost.h"

#include <algorithm>

bool TFakeHost::AskWarningYesNo(TCommonText text) {
  Events.push_back("ask " + std::to_string(text));
  if (YesNoAnswers.empty()) return true;
  const bool yes = YesNoAnswers.front();
  YesNoAnswers.pop_front();
  return yes;
}

TBackgroundChoice TFakeHost::AskBackground(TConfigRecord& config) {
  Events.push_back("background");
  if (BackgroundCoefficient > 0) config.SetSuppression(BackgroundCoefficient);
  return BackgroundAnswer;
}

void TFakeHost::SetBusy(bool busy) {
  Busy = busy;
  Events.push_back(busy ? "busy on" : "busy off");
}

void TFakeHost::BeginBusy(TCommonText caption, bool cancellable) {
  Busy = true;
  Events.push_back("begin " + std::to_string(caption) + (cancellable ? " cancellable" : ""));
}

void TFakeHost::EndBusy() {
  Busy = false;
  Events.push_back("end");
}

// The step is counted first, so with CancelAtStep 3 steps 1 and 2 go on and step 3 and later ones
// cancel. DuringProgress runs before the answer and can still change it.
bool TFakeHost::ProgressStep(float fraction) {
  ++ProgressSteps;
  Fractions.push_back(fraction);
  if (DuringProgress) DuringProgress();
  return CancelAtStep == 0 || ProgressSteps < CancelAtStep;
}

TDocument* TFakeHost::OpenInNewWindow(std::unique_ptr<TDIBImage> picture) {
  Events.push_back("new window");
  auto document = std::make_unique<TDocument>();
  document->Image = std::move(picture);
  document->FileName = NextUntitledName();
  document->History.SetBudget(Budget);
  NewDocuments.push_back(std::move(document));
  // The pointer stays good when the list grows, since only the owning pointers move.
  return NewDocuments.back().get();
}

// Whole entries are compared: "warning 1" does not find "warning 11".
bool TFakeHost::Saw(const std::string& event) const {
  return std::find(Events.begin(), Events.end(), event) != Events.end();
}

int TFakeHost::Count(const std::string& event) const {
  return int(std::count(Events.begin(), Events.end(), event));
}
