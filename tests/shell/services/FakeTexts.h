// A language for the shell's widget tests: every position answers
// "Section#n" unless a test gives it a text of its own.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "core/TextSource.h"

class TFakeTexts : public TTextSource {
 public:
  std::string GetText(std::string_view section, int position) const override {
    const auto found = Overrides.find({std::string(section), position});
    if (found != Overrides.end()) return found->second;
    return std::string(section) + "#" + std::to_string(position);
  }
  void Set(const std::string& section, int position, const std::string& text) {
    Overrides[{section, position}] = text;
  }

 private:
  std::map<std::pair<std::string, int>, std::string> Overrides;
};
