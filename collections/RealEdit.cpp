/*
 * Supplies parsing, text and arrow steps for a long double edit that starts at 0.5.
 */
#include "collections/RealEdit.h"

#include "collections/NumberText.h"

TRealEdit::TRealEdit(QWidget* parent) : TNumberEdit(parent, 0.5L, -1.0L, 1.0L, 0.1L) { Rewrite(); }

void TRealEdit::SetAfterPoint(int digits) {
  afterPoint_ = digits;
  Rewrite();
}

bool TRealEdit::Parse(const QString& text, long double& value) const {
  return ParseReal(text.toStdString(), value);
}

QString TRealEdit::StoredText() const { return QString::fromStdString(FormatFixed(value_, afterPoint_)); }

// One step of 0.1 up from 0.95 ends at the limit 1.
void TRealEdit::Step(int direction) { value_ = Clamped(value_ + direction * Increment()); }
