// The colour chooser of Add and Edit collection colour: one colour as red,
// green and blue, as cyan, magenta and yellow and as brightness, each with a
// number field and a slider kept consistent, and the colour's commentary.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/TextSource.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

class TfrmColor : public QDialog {
  Q_OBJECT

 public:
  // The fields, in the order of the chains below.
  enum TField { fRed, fGreen, fBlue, fCyan, fMagenta, fYellow, fBrightness, kFieldCount };

  TfrmColor(QWidget* parent, const TTextSource& texts, const QString& title, uint8_t red, uint8_t green,
            uint8_t blue, const std::string& comment);

  uint8_t Red() const { return uint8_t(components_[fRed]); }
  uint8_t Green() const { return uint8_t(components_[fGreen]); }
  uint8_t Blue() const { return uint8_t(components_[fBlue]); }
  // The memo as a stored comment (UTF-8, lines separated by CR LF).
  std::string Comment() const;

  QLineEdit* Field(TField field) const { return fields_[field]; }
  QScrollBar* Slider(TField field) const { return sliders_[field]; }
  QPlainTextEdit* Memo() const { return memo_; }
  QWidget* ColorBox() const { return colorBox_; }

  // Make Gray: the gray of the same brightness.
  void MakeGray();
  // A typed number that has not been applied yet is applied before closing.
  void accept() override;

  // How long typing must pause before a typed number is applied.
  static constexpr int kTypingPauseMs = 700;

 private:
  // Typing applies a number only when it is complete (Enter, leaving the
  // field, or a pause): "255" typed over a number must not pass through 2
  // and 25, which would scale the colour down and lose it.
  void FieldEdited(int field);
  void ApplyTyped(bool finished);
  void FieldChanged(int field, const QString& text);
  void ComponentChanged(int component, int value);
  void BrightnessChanged(int value);
  void ChooseSystemColor();
  // Setting a control to what it already shows raises no change, which
  // ends every chain of updates.
  void SetField(int field, int value);
  void SetSlider(int field, int value);
  void ShowColor();

  std::array<int, 3> components_{};
  // The field being typed in, and for brightness the colour it scales: every
  // number typed is applied to the colour as it was before typing began.
  int typedField_ = -1;
  std::optional<std::array<int, 3>> typedFrom_;
  std::array<int, 3> typedResult_{};
  QTimer* typingPause_ = nullptr;
  std::array<QLineEdit*, kFieldCount> fields_{};
  std::array<QScrollBar*, kFieldCount> sliders_{};
  QWidget* colorBox_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
};
