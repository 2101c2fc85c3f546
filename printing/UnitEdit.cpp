#include "printing/UnitEdit.h"

#include <cmath>

#include "collections/NumberText.h"

long double TUnitEdit::Clamped(long double value) const {
  if (value < Min) value = Min;
  if (value > Max) value = Max;
  return value;
}

void TUnitEdit::Show(long double value) {
  if (!std::isfinite(value)) return;
  const std::string written = FormatFixed(value, kAfterPoint);
  if (written == Text) {
    Value = Clamped(value);
    return;
  }
  // A new text is read back by the edit, clamped and shown again.
  long double parsed = value;
  ParseReal(written, parsed);
  Value = Clamped(parsed);
  Text = FormatFixed(Value, kAfterPoint);
}
