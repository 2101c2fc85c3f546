// A real number within limits, edited as fixed-point text with arrow buttons
// (the gamma, the suppression coefficient, the print margins).
#pragma once

#include "collections/NumberEdit.h"

class TRealEdit : public TNumberEdit<long double> {
  Q_OBJECT

 public:
  explicit TRealEdit(QWidget* parent = nullptr);

  // BeforePoint only sets the width of a field whose padding is removed
  // again; it is kept for the callers that state it.
  int BeforePoint() const { return beforePoint_; }
  void SetBeforePoint(int digits) { beforePoint_ = digits; }
  int AfterPoint() const { return afterPoint_; }
  void SetAfterPoint(int digits);

 protected:
  bool Parse(const QString& text, long double& value) const override;
  QString StoredText() const override;
  void Step(int direction) override;

 private:
  int beforePoint_ = 1;
  int afterPoint_ = 2;
};
