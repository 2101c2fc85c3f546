// The colour collection of the main window's bottom panel: a strip of
// swatches with two arrows to scroll it and two to move the selected colour
// within the collection. The panel owns the collection.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "collections/PaletteList.h"

class QToolButton;
class TPaletteStrip;

class TPalettePanel : public QWidget {
  Q_OBJECT

 public:
  explicit TPalettePanel(QWidget* parent = nullptr);
  ~TPalettePanel() override;

  // Load into it, then call ResetView.
  TPaletteList& List() { return list_; }
  const TPaletteList& List() const { return list_; }

  // Number of visible swatches; below 1 stores 1.
  int Buttons() const { return buttons_; }
  void SetButtons(int buttons);
  // Swatch size; 10 or less stores 10.
  int ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(int width);
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonHeight(int height);
  // The selected entry, −1 only for an empty collection. Every assignment
  // clamps, repaints and fires OnColorChanged (also for the same value).
  int PressedButton() const { return pressedButton_; }
  void SetPressedButton(int index);
  // The first visible entry, 0 .. max(0, Count − Buttons).
  int Position() const { return position_; }
  void SetPosition(int position);
  bool MoveVisible() const { return moveVisible_; }
  void SetMoveVisible(bool visible);
  QString ScrollHint() const;
  void SetScrollHint(const QString& hint);
  QString MoveHint() const;
  void SetMoveHint(const QString& hint);

  // Set by every change of the entries through the panel; the owner clears
  // it after a successful save.
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // A copy of the selected entry; false without one.
  bool GetCurrentColor(TPaletteColor& entry) const;
  // Appends a copy, selects it and scrolls it to the last visible place.
  void AddColor(const TPaletteColor& entry);
  void ReplaceCurrent(const TPaletteColor& entry);
  // The selection stays on the same index (now the next entry) or moves to
  // the new last entry.
  void DeleteCurrent();
  // Moves the selected entry by `step` places (clamped to the collection),
  // scrolling it into view.
  void MoveCurrent(int step);
  // Selects entry 0 and scrolls to the start; after every load.
  void ResetView();
  bool IsEmpty() const { return list_.IsEmpty(); }

  // The menu shown on a right click (the main window's Add/Edit/Delete);
  // the panel does not own it. OnPopup fires first so that the owner can
  // enable its items.
  void SetPopupMenu(QMenu* menu);
  QMenu* PopupMenu() const;

  TPaletteStrip* Strip() const { return strip_; }
  QToolButton* ScrollLeftButton() const { return scrollLeft_; }
  QToolButton* ScrollRightButton() const { return scrollRight_; }
  QToolButton* MoveLeftButton() const { return moveLeft_; }
  QToolButton* MoveRightButton() const { return moveRight_; }

 signals:
  void OnColorChanged();
  // Every left press on the strip, whether or not it hit a swatch.
  void OnColorClick();
  void OnDblClick();
  void OnPopup(const QPoint& globalPosition);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void LayOut();
  void StripPressed(int x);

  TPaletteList list_;
  int buttons_ = 5;
  int buttonWidth_ = 32;
  int buttonHeight_ = 32;
  int pressedButton_ = 0;
  int position_ = 0;
  bool moveVisible_ = true;
  bool modified_ = false;
  QPointer<QMenu> popupMenu_;
  QToolButton* scrollLeft_;
  TPaletteStrip* strip_;
  QToolButton* scrollRight_;
  QToolButton* moveLeft_;
  QToolButton* moveRight_;
};
