// The colour chooser of Add and Edit collection colour: one colour as red,
// green and blue, as cyan, magenta and yellow and as brightness, each with a
// number field and a slider kept consistent, and the colour's commentary.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "core/TextSource.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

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

 private:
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
  std::array<QLineEdit*, kFieldCount> fields_{};
  std::array<QScrollBar*, kFieldCount> sliders_{};
  QWidget* colorBox_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
};
