// A whole number within limits, edited as text with arrow buttons (layer
// range, filter passes, progress delay, copies).
#pragma once

#include <cstdint>

#include "collections/NumberEdit.h"

class TIntEdit : public TNumberEdit<int32_t> {
  Q_OBJECT

 public:
  explicit TIntEdit(QWidget* parent = nullptr);

 protected:
  bool Parse(const QString& text, int32_t& value) const override;
  QString StoredText() const override;
  void Step(int direction) override;
};
