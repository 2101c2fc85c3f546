/*
 * Supplies the whole-number part of the number edit: parsing, text and stepping.
 */
#include "collections/IntEdit.h"

#include "collections/NumberText.h"

TIntEdit::TIntEdit(QWidget* parent) : TNumberEdit(parent, 5, -10, 10, 1) { Rewrite(); }

bool TIntEdit::Parse(const QString& text, int32_t& value) const {
  return ParseInteger(text.toStdString(), value);
}

QString TIntEdit::StoredText() const { return QString::number(value_); }

// The sum is formed in 64 bits, so it cannot overflow before Clamped limits it.
void TIntEdit::Step(int direction) { value_ = Clamped(int64_t(value_) + int64_t(direction) * Increment()); }
