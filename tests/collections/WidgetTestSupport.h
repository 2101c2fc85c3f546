// What the widget tests share: texts of a fake language file and a counter
// of beeps.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "core/TextSource.h"

// Gives "Section #n" for every position unless a text was set.
class TFakeTexts : public TTextSource {
 public:
  std::string GetText(std::string_view section, int position) const override;
  void Set(std::string section, int position, std::string text);

 private:
  std::map<std::pair<std::string, int>, std::string> texts_;
};

// Counts the beeps while it lives.
class TBeepCounter {
 public:
  TBeepCounter();
  ~TBeepCounter();
  TBeepCounter(const TBeepCounter&) = delete;
  TBeepCounter& operator=(const TBeepCounter&) = delete;
  int Count() const { return count_; }
  // The beeps since the last call.
  int Take();

 private:
  int count_ = 0;
  int taken_ = 0;
};
