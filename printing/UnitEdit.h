// What the print layout keeps of each of its four real-number edits: the
// limits and step, whether it is enabled, and the text it shows with the
// value that text stands for. Showing a value does what the edit does with
// it: the text has two decimals, and the edit's value is read back from the
// text and clamped.
#pragma once

#include <string>

struct TUnitEdit {
  static constexpr int kAfterPoint = 2;

  long double Min = 0;
  long double Max = 0;
  long double Increment = 1;
  bool Enabled = true;
  long double Value = 0;
  std::string Text;

  void Show(long double value);
  long double Clamped(long double value) const;
};
