/*
 * Keeps a text field and a stored number in step, with the number's parsing, stepping and
 * formatting left to the derived class. Typed text goes through TextChanged to AcceptText, and
 * Rewrite then puts the stored value back into the field. Arrow buttons and the Up and Down keys
 * meet in ArrowClicked, which steps the value first and rewrites after. Rewriting a different text
 * runs TextChanged again, nested in the first call, and that pass ends once field and stored text
 * agree.
 */
#include "collections/ArrowEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

#include "collections/ArrowGlyph.h"
#include "collections/SystemBeep.h"

TArrowEdit::TArrowEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  edit_->setObjectName(QStringLiteral("edit"));
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  // Without focus of their own, the buttons leave the caret in the field; auto-repeat keeps
  // stepping while one is held down.
  for (QToolButton* button : {up_, down_}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
  }
  edit_->installEventFilter(this);
  // From here on a text change calls the pure virtual AcceptText, so this constructor must not set
  // any text.
  connect(edit_, &QLineEdit::textChanged, this, &TArrowEdit::TextChanged);
  connect(up_, &QToolButton::clicked, this, [this] { ArrowClicked(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { ArrowClicked(-1); });
  setFocusProxy(edit_);
  setFixedHeight(edit_->sizeHint().height());
  LayOut();
}

void TArrowEdit::SetFlatArrow(bool flat) {
  flatArrow_ = flat;
  up_->setAutoRaise(flat);
  down_->setAutoRaise(flat);
}

void TArrowEdit::SetArrowWidth(int width) {
  arrowWidth_ = std::max(width, 0);
  LayOut();
}

QSize TArrowEdit::sizeHint() const {
  return QSize(edit_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12 + arrowWidth_, height());
}

void TArrowEdit::Rewrite() {
  const QString text = StoredText();
  if (edit_->text() == text) return;
  // Keep the caret where the user typed; after a refused keystroke it goes
  // back by the characters that were taken away.
  const int typedLength = int(edit_->text().size());
  int caret = edit_->cursorPosition();
  // With "12" stored, typing "a" at the end gives "12a" and caret 3; the text goes back to "12"
  // and the caret to 3 - 1 = 2. The caret is read before setText, which moves it to the end.
  if (typedLength > text.size() && text == shownText_) caret -= typedLength - int(text.size());
  edit_->setText(text);
  edit_->setCursorPosition(std::clamp(caret, 0, int(text.size())));
}

void TArrowEdit::TextChanged(const QString& text) {
  if (!AcceptText(text)) SystemBeep();
  Rewrite();
  // Taken after Rewrite, so the next keystroke is compared with the text as stored, not as typed.
  shownText_ = edit_->text();
  emit OnValueChanged();
}

// Emits nothing itself: OnValueChanged comes through the text change, so a step that leaves the
// text alone, as at a limit, stays silent.
void TArrowEdit::ArrowClicked(int direction) {
  Step(direction);
  Rewrite();
}

bool TArrowEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    switch (event->type()) {
      case QEvent::FocusOut:
        Rewrite();
        break;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            edit_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
          emit OnClickEdit();
        break;
      case QEvent::KeyPress: {
        // The arrow keys work like the arrow buttons.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
          ArrowClicked(key == Qt::Key_Up ? +1 : -1);
          // Consumed here, so the line edit does not handle the key as well.
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TArrowEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void TArrowEdit::LayOut() {
  const int h = height();
  const int w = width();
  const int half = h / 2;
  edit_->setGeometry(0, 0, std::max(w - arrowWidth_, 0), h);
  up_->setGeometry(w - arrowWidth_, 0, arrowWidth_, half);
  // Measured from the bottom: at height 25 both buttons are 12 high and row 12 stays free between
  // them.
  down_->setGeometry(w - arrowWidth_, h - half, arrowWidth_, half);
  const QPixmap upGlyph = VerticalArrowGlyph(true, arrowWidth_, half);
  const QPixmap downGlyph = VerticalArrowGlyph(false, arrowWidth_, half);
  up_->setIcon(upGlyph);
  up_->setIconSize(upGlyph.size());
  down_->setIcon(downGlyph);
  down_->setIconSize(downGlyph.size());
}
