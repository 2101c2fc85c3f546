// The value, limits and step that the real and the integer edit share. The
// stored value is kept unclamped; reading Value clamps it to Min..Max.
#pragma once

#include <cmath>
#include <type_traits>

#include "collections/ArrowEdit.h"

template <class T>
class TNumberEdit : public TArrowEdit {
 public:
  T Value() const { return Clamped(value_); }
  // Stores `value` as it is and rewrites the text (which clamps it). A
  // value that is no number (from a damaged settings block) is ignored.
  void SetValue(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) return;
    }
    value_ = value;
    Rewrite();
  }
  T StoredValue() const { return value_; }

  // Setting a limit changes neither the stored value nor the text.
  T Min() const { return min_; }
  void SetMin(T min) { min_ = min; }
  T Max() const { return max_; }
  void SetMax(T max) { max_ = max; }
  T Increment() const { return increment_; }
  // 0 stores 1.
  void SetIncrement(T increment) { increment_ = increment == T(0) ? T(1) : increment; }

 protected:
  TNumberEdit(QWidget* parent, T value, T min, T max, T increment)
      : TArrowEdit(parent), value_(value), min_(min), max_(max), increment_(increment) {}

  // The number in `text`, or false when the text is not one of this kind.
  virtual bool Parse(const QString& text, T& value) const = 0;

  // `Wide` holds every sum of two values (the integer edit steps in 64 bits).
  template <class Wide>
  T Clamped(Wide value) const {
    if (value < Wide(min_)) value = Wide(min_);
    if (value > Wide(max_)) value = Wide(max_);
    return T(value);
  }
  T Clamped(T value) const { return Clamped<T>(value); }

  bool AcceptText(const QString& text) override {
    T parsed{};
    if (!Parse(text, parsed)) return false;
    value_ = Clamped(parsed);
    return true;
  }

  T value_;

 private:
  T min_;
  T max_;
  T increment_;
};
