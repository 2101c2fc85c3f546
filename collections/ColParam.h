// The "Color correction parameters" tool window: the white and black
// correction levels and the four contrast and sheet/paint switches. Its
// controls edit the six parameter bytes of the configuration record
// directly; the engine reads them there when a correction runs.
#pragma once

#include <QWidget>

#include "core/ConfigNotifier.h"
#include "core/SettingsRecords.h"
#include "core/TextSource.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TColCorParam : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 2;

  // Created hidden; the owner places it (ParamsLeft, ParamsTop) and shows it.
  TColCorParam(QWidget* parent, const TTextSource& texts, TConfigRecord& config);

  // Shows the record's bytes again (after settings were loaded).
  void UpdateControls();

  QComboBox* WhiteLevelList() const { return cmbWhite_; }
  QComboBox* BlackLevelList() const { return cmbBlack_; }
  QCheckBox* WhiteHuesBox() const { return chbWhiteHues_; }
  QCheckBox* BlackHuesBox() const { return chbBlackHues_; }
  QCheckBox* WhiteSheetBox() const { return chbWhiteSheet_; }
  QCheckBox* BlackPaintBox() const { return chbBlackPaint_; }
  QPushButton* PhotoButton() const { return btPhoto_; }
  QPushButton* HelpButton() const { return btHelp_; }

  // The Photo preset: levels "soft", all four switches on.
  void ApplyPhotoPreset();

 signals:
  // Fired by Photo before the preset is applied (the main window sets the
  // gamma to 1.00).
  void OnPhoto();
  // Help asks for its topic (kHelpContext).
  void OnHelp(int helpContext);
  // The window was shown or hidden (also by its close box), for the main
  // window's toggle button.
  void OnVisibilityChanged(bool visible);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // A level of 0 ("none") disables that side's two switches; they keep
  // their values and bytes.
  void ApplyEnableRule();
  void BindLevel(QComboBox* list, uint8_t& level);
  void BindSwitch(QCheckBox* box, uint8_t& flag);

  TConfigRecord& config_;
  TConfigNotifier::TListening configListening_;  // UpdateControls on every notice
  bool updating_ = false;
  QComboBox* cmbWhite_;
  QComboBox* cmbBlack_;
  QCheckBox* chbWhiteHues_;
  QCheckBox* chbBlackHues_;
  QCheckBox* chbWhiteSheet_;
  QCheckBox* chbBlackPaint_;
  QPushButton* btPhoto_;
  QPushButton* btHelp_;
};
