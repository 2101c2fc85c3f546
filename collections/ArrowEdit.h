// The text field with up and down arrow buttons under the real and integer
// edits. The field is rewritten from the stored value after every change of
// its text, keystroke by keystroke: a keystroke that does not leave a number
// beeps and is taken back.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class TArrowEdit : public QWidget {
  Q_OBJECT

 public:
  bool FlatArrow() const { return flatArrow_; }
  void SetFlatArrow(bool flat);
  int ArrowWidth() const { return arrowWidth_; }
  void SetArrowWidth(int width);

  QLineEdit* Edit() const { return edit_; }
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  QSize sizeHint() const override;

 signals:
  // After every change of the text (the edit's own rewrite included) and
  // after every refused keystroke.
  void OnValueChanged();
  // A left click into the text field.
  void OnClickEdit();

 protected:
  explicit TArrowEdit(QWidget* parent);

  // Parses the text, clamps and stores it; false (nothing stored) when the
  // text is not a number of the edit's kind.
  virtual bool AcceptText(const QString& text) = 0;
  // The stored value in the edit's text format.
  virtual QString StoredText() const = 0;
  // Adds `direction` × Increment to the stored value, clamped.
  virtual void Step(int direction) = 0;

  // Writes the stored value into the field; a different text runs the
  // text-change handling.
  void Rewrite();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void TextChanged(const QString& text);
  void ArrowClicked(int direction);
  void LayOut();

  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
  bool flatArrow_ = false;
  int arrowWidth_ = 16;
  QString shownText_;  // the text before the last keystroke
};
