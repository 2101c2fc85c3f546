/*
 * Supplies predictable texts and counts beeps through a process-wide hook, so widget tests can
 * check both.
 */
#include "WidgetTestSupport.h"

#include "collections/SystemBeep.h"

std::string TFakeTexts::GetText(std::string_view section, int position) const {
  const auto it = texts_.find({std::string(section), position});
  if (it != texts_.end()) return it->second;
  return std::string(section) + " #" + std::to_string(position);
}

void TFakeTexts::Set(std::string section, int position, std::string text) {
  texts_[{std::move(section), position}] = std::move(text);
}

TBeepCounter::TBeepCounter() {
  SetBeepHook([this] { ++count_; });
}

// Clearing the hook is essential: its lambda holds this object's address and would otherwise
// outlive it.
TBeepCounter::~TBeepCounter() { SetBeepHook({}); }

int TBeepCounter::Take() {
  const int since = count_ - taken_;
  taken_ = count_;
  return since;
}
