// The bottom panel of the main window: the reference buttons and "Select
// regions" (one group of exclusive buttons that may all be up), "Extract new
// color from image", the image operation list, the engine's parameter
// groups, "Auto" and the collection palette with its colour and comment
// labels. The panel rearranges its groups for the chosen image operation and
// keeps the configuration record in step with its controls.
#pragma once

#include <QFrame>
#include <cstdint>

#include "core/ConfigNotifier.h"
#include "core/SettingsRecords.h"
#include "core/TextSource.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QToolButton;
class TIntEdit;
class TPalettePanel;
class TRealEdit;

class TBottomPanel : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kOperationCount = 6;

  TBottomPanel(TConfigRecord& config, QWidget* parent);

  void Localize(const TTextSource& texts);
  // The controls show the configuration record (start-up, and an example's
  // initial state); the image operation runs cmbImageOperationChange. Values
  // outside their ranges are shown clamped and stored back so.
  void ApplySettings();
  // The controls show the record again after it changed behind them (the
  // notice of ConfigNotifier); a changed image operation is chosen as in the
  // list.
  void ShowSettings();
  // The list's choice: no tool, the hint, the settings and the arrangement;
  // for the layer operations and the filter "Select regions" is pressed.
  void cmbImageOperationChange();
  // Which groups are shown for operation 0..5.
  void ArrangeForOperation(int operation);
  // The reference buttons and "Select regions" all up; no signal.
  void ReleaseReferenceButtons();
  // "Select regions" pressed and clicked: it chooses tmColorRegion.
  void PressSelectRegions();

  QWidget* OperationArea;  // the groups that change with the operation
  QLabel* lbImageOperation;
  QComboBox* cmbImageOperation;
  QToolButton* btSelectRegions;
  QToolButton* btFromImage;
  QWidget* ReferencePanel;  // btWhite, btBlack, btGray and chbAuto
  QToolButton* btWhite;
  QToolButton* btBlack;
  QToolButton* btGray;
  QCheckBox* chbAuto;
  QGroupBox* grbImage;  // "From reference color"
  QRadioButton* rbtColor;
  QRadioButton* rbtColorBrightness;
  QGroupBox* grbLayer;  // "Layer range, %"
  TIntEdit* edtLayerRange;
  QWidget* ParameterPanel;  // the gamma group and btParameters
  QGroupBox* grbGamma;
  TRealEdit* edtGamma;
  QToolButton* btParameters;
  QWidget* FilterPanel;
  QGroupBox* grbLayerRange;  // the filter's "Range, %"
  TIntEdit* edtFilterRange;
  QGroupBox* grbLayerPasses;  // "Passes"
  TIntEdit* edtFilterPasses;
  // The collection and its labels; the collection commands handle their events.
  TPalettePanel* Palette;
  QLabel* lbRGB;
  QLabel* lbComment;
  // The collection pop-up menu of the palette.
  QMenu* pumCollection;
  QAction* mnAddCollection;
  QAction* mnEditCollection;
  QAction* mnDeleteCollection;
  // The panel's own pop-up menu.
  QMenu* pumImage;
  QAction* mnCopyImage;
  QAction* mnPasteImage;

 signals:
  // A reference button or "Select regions" was pressed (its tool mode), or
  // the image operation changed (tmNone first).
  void ToolChosen(uint8_t mode);
  void ExtractColorClicked();
  void ParametersClicked();
  // A click into the gamma edit's text: the gamma list shows or hides.
  void GammaEditClicked();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The record in the controls; the image operation runs
  // cmbImageOperationChange when asked to or when it changed.
  void ShowRecord(bool chooseOperation);
  QWidget* NewOperationBlock();
  QWidget* NewRegionButtons();
  QWidget* NewReferencePanel();
  void NewImageGroup();
  void NewLayerGroup();
  QWidget* NewParameterPanel();
  QWidget* NewFilterPanel();
  QWidget* NewPaletteArea();
  void ConnectSettings();
  // The palette strip takes the width its area has; the labels sit below it.
  void LayOutPaletteArea();
  int LabelWidth() const;

  TConfigRecord& Config;
  QButtonGroup* RegionButtons;
  QWidget* PaletteArea;
  TConfigNotifier::TListening ConfigListening;
};
