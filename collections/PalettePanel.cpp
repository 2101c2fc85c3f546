/*
 * Keeps a colour collection with two indices into it, the selected entry and the first visible
 * one. SetPressedButton and SetPosition do the assigning: both clamp to the current count, enable
 * or disable their arrows and repaint the strip. Methods that edit entries therefore change the
 * list first and then assign the selection again. Presses on the strip arrive as an x coordinate
 * and are turned into an index here.
 */
#include "collections/PalettePanel.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "collections/ArrowGlyph.h"
#include "collections/PaletteStrip.h"

namespace {
constexpr int kLeastButtonSize = 10;

QToolButton* NewArrowButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}
}  // namespace

TPalettePanel::TPalettePanel(QWidget* parent)
    : QWidget(parent),
      scrollLeft_(NewArrowButton(this, "btScrollLeft")),
      strip_(new TPaletteStrip(*this)),
      scrollRight_(NewArrowButton(this, "btScrollRight")),
      moveLeft_(NewArrowButton(this, "btMoveLeft")),
      moveRight_(NewArrowButton(this, "btMoveRight")) {
  strip_->setObjectName(QStringLiteral("Strip"));
  connect(scrollLeft_, &QToolButton::clicked, this, [this] { SetPosition(position_ - 1); });
  connect(scrollRight_, &QToolButton::clicked, this, [this] { SetPosition(position_ + 1); });
  connect(moveLeft_, &QToolButton::clicked, this, [this] { MoveCurrent(-1); });
  connect(moveRight_, &QToolButton::clicked, this, [this] { MoveCurrent(+1); });
  connect(strip_, &TPaletteStrip::LeftPressed, this, &TPalettePanel::StripPressed);
  connect(strip_, &TPaletteStrip::DoubleClicked, this, &TPalettePanel::OnDblClick);
  LayOut();
  // On the still empty collection this turns the initial 0 into −1 and disables the move arrows;
  // SetPosition does the same for the scroll arrows.
  SetPressedButton(0);
  SetPosition(0);
}

TPalettePanel::~TPalettePanel() = default;

void TPalettePanel::SetButtons(int buttons) {
  buttons_ = std::max(buttons, 1);
  LayOut();
  // More places lower the highest position: with 12 entries it is 7 for 5 places but 4 for 8, so
  // the old position is clamped again.
  SetPosition(position_);
}

void TPalettePanel::SetButtonWidth(int width) {
  buttonWidth_ = width <= kLeastButtonSize ? kLeastButtonSize : width;
  LayOut();
}

void TPalettePanel::SetButtonHeight(int height) {
  buttonHeight_ = height <= kLeastButtonSize ? kLeastButtonSize : height;
  LayOut();
}

void TPalettePanel::SetPressedButton(int index) {
  index = std::max(index, 0);
  // The upper limit comes second on purpose: an empty collection has the limit −1, which must win
  // over 0.
  index = std::min(index, list_.Count() - 1);
  pressedButton_ = index;
  moveLeft_->setEnabled(pressedButton_ > 0);
  moveRight_->setEnabled(pressedButton_ < list_.Count() - 1);
  strip_->update();
  emit OnColorChanged();
}

void TPalettePanel::SetPosition(int position) {
  position = std::min(position, list_.Count() - buttons_);
  // Here the lower limit comes second: 3 entries in 5 places give 3 − 5 = −2, which has to end as
  // 0.
  position = std::max(position, 0);
  position_ = position;
  scrollLeft_->setEnabled(position_ > 0);
  scrollRight_->setEnabled(position_ + buttons_ < list_.Count());
  strip_->update();
}

void TPalettePanel::SetMoveVisible(bool visible) {
  moveVisible_ = visible;
  LayOut();
}

QString TPalettePanel::ScrollHint() const { return scrollLeft_->toolTip(); }

void TPalettePanel::SetScrollHint(const QString& hint) {
  scrollLeft_->setToolTip(hint);
  scrollRight_->setToolTip(hint);
}

QString TPalettePanel::MoveHint() const { return moveLeft_->toolTip(); }

void TPalettePanel::SetMoveHint(const QString& hint) {
  moveLeft_->setToolTip(hint);
  moveRight_->setToolTip(hint);
}

bool TPalettePanel::GetCurrentColor(TPaletteColor& entry) const {
  if (pressedButton_ < 0 || pressedButton_ >= list_.Count()) return false;
  entry = *list_[pressedButton_];
  return true;
}

void TPalettePanel::AddColor(const TPaletteColor& entry) {
  // The list owns a new copy, so the caller's entry may go away.
  const int index = list_.Add(std::make_unique<TPaletteColor>(entry));
  SetPressedButton(index);
  // With 5 places and the new entry at index 7 the position becomes 3, showing entries 3 to 7.
  // Shorter collections are clamped to 0.
  SetPosition(pressedButton_ - buttons_ + 1);
  modified_ = true;
}

void TPalettePanel::ReplaceCurrent(const TPaletteColor& entry) {
  if (pressedButton_ < 0 || pressedButton_ >= list_.Count()) return;
  *list_[pressedButton_] = entry;
  // The index is unchanged, but the assignment repaints and tells listeners about the new colour.
  SetPressedButton(pressedButton_);
  modified_ = true;
}

void TPalettePanel::DeleteCurrent() {
  if (pressedButton_ < 0 || pressedButton_ >= list_.Count()) return;
  list_.Delete(pressedButton_);
  // Deleting index 4 of 5 leaves 4 entries, so the same index is clamped to 3; deleting the only
  // entry gives −1.
  SetPressedButton(pressedButton_);
  // A shorter collection may no longer fill the places from the old position.
  SetPosition(position_);
  modified_ = true;
}

void TPalettePanel::MoveCurrent(int step) {
  // Has to come before the clamp, whose upper limit of −1 would lie below its lower limit of 0.
  if (list_.IsEmpty()) return;
  // Added in 64 bits so that a huge step cannot overflow before it is clamped.
  const int target = int(std::clamp<int64_t>(int64_t(pressedButton_) + step, 0, list_.Count() - 1));
  if (target == pressedButton_) return;
  list_.Move(pressedButton_, target);
  SetPressedButton(target);
  // Scrolls only as far as needed: a target left of the view becomes the first visible entry, one
  // right of it the last.
  if (pressedButton_ < position_)
    SetPosition(pressedButton_);
  else if (pressedButton_ > position_ + buttons_ - 1)
    SetPosition(pressedButton_ - buttons_ + 1);
  modified_ = true;
}

void TPalettePanel::ResetView() {
  SetPressedButton(0);
  SetPosition(0);
}

void TPalettePanel::StripPressed(int x) {
  // At position 2 with 32-pixel swatches, x = 70 gives 2 + 2 = entry 4. The width is never below
  // 10, so the division is defined.
  const int index = position_ + x / buttonWidth_;
  // Pressing the selected swatch again fires no OnColorChanged, and a press beyond the last entry
  // keeps the selection.
  if (index != pressedButton_ && index < list_.Count()) SetPressedButton(index);
  emit OnColorClick();
}

void TPalettePanel::SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

QMenu* TPalettePanel::PopupMenu() const { return popupMenu_; }

void TPalettePanel::contextMenuEvent(QContextMenuEvent* event) {
  emit OnPopup(event->globalPos());
  // The QPointer becomes null when the menu is destroyed elsewhere, so no dangling menu is opened.
  if (popupMenu_) popupMenu_->popup(event->globalPos());
  event->accept();
}

void TPalettePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// Places the children from left to right and fixes the panel to their total width. With the
// default sizes that is 16 + 162 + 16 + 16 + 16 = 226 pixels, or 194 without the move arrows.
void TPalettePanel::LayOut() {
  const int arrowWidth = buttonWidth_ / 2;
  const QPixmap left = HorizontalArrowGlyph(true, arrowWidth, buttonHeight_);
  const QPixmap right = HorizontalArrowGlyph(false, arrowWidth, buttonHeight_);
  int x = 0;
  const auto place = [&](QWidget* child, int width) {
    child->setGeometry(x, 0, width, buttonHeight_);
    x += width;
  };
  place(scrollLeft_, arrowWidth);
  // Two pixels more than the swatches need, for the strip's frame on the left and right.
  place(strip_, buttonWidth_ * buttons_ + 2);
  place(scrollRight_, arrowWidth);
  moveLeft_->setVisible(moveVisible_);
  moveRight_->setVisible(moveVisible_);
  if (moveVisible_) {
    place(moveLeft_, arrowWidth);
    place(moveRight_, arrowWidth);
  }
  for (QToolButton* button : {scrollLeft_, moveLeft_}) {
    button->setIcon(left);
    button->setIconSize(left.size());
  }
  for (QToolButton* button : {scrollRight_, moveRight_}) {
    button->setIcon(right);
    button->setIconSize(right.size());
  }
  // A new size can lead back here through resizeEvent; the comparison ends that recursion once the
  // size fits.
  if (size() != QSize(x, buttonHeight_)) setFixedSize(x, buttonHeight_);
  strip_->update();
}
