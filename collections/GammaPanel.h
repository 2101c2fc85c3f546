// The list of favourite gamma values that pops up over the gamma group of
// the main window's bottom panel when the gamma edit's text is clicked.
// Clicking a value gives it to the gamma edit; Add puts the edit's value in.
#pragma once

#include <QFrame>
#include <string>
#include <vector>

#include "core/TextSource.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class TRealEdit;

class TGammaPanel : public QFrame {
  Q_OBJECT

 public:
  // Starts hidden with the designed items; `gammaEdit` must outlive the panel.
  TGammaPanel(QWidget* parent, const TTextSource& texts, TRealEdit& gammaEdit);

  // Replaces the items (kept sorted as text) and selects item 0.
  void SetItems(const std::vector<std::string>& items);
  // The items in list order, as they are stored.
  std::vector<std::string> Items() const;

  // Stands the panel on top of `bottomPanel`, its left edge at the left of
  // the client area of `anchor` (the gamma group); both may lie anywhere in
  // the panel's parent.
  void PlaceOver(const QWidget& anchor, const QWidget& bottomPanel);
  // The gamma edit's OnClickEdit: placed first when hidden, then shown or hidden.
  void Toggle(const QWidget& anchor, const QWidget& bottomPanel);

  // Formats the gamma edit's value and adds it (an equal text may be there).
  void AddCurrentGamma();
  // Deletes the selected item, then selects item 0.
  void DeleteSelected();

  QListWidget* List() const { return lstGammas_; }
  QToolButton* AddButton() const { return btAddGamma_; }
  QToolButton* DeleteButton() const { return btDeleteGamma_; }
  QToolButton* CloseButton() const { return btClose_; }

 signals:
  // A value was chosen by a click; the gamma edit has taken it (clamped).
  void OnGammaChosen(long double value);

 private:
  void Choose(const QListWidgetItem* item, bool close);

  TRealEdit& gammaEdit_;
  QLabel* lbGammas_;
  QListWidget* lstGammas_;
  QToolButton* btAddGamma_;
  QToolButton* btDeleteGamma_;
  QToolButton* btClose_;
};
