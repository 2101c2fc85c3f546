/*
 * Builds a row of correction controls and keeps it in step with a shared configuration record. A
 * change made by the user goes through the connections into the record at once, while tool choices
 * leave as the ToolChosen signal; ShowRecord carries the record back into the controls. The
 * operation in the combo box decides which groups are visible. The constructor leaves the captions
 * empty: Localize fills them and then measures the room the arrangements need, so it has to run
 * again after a change of language.
 */
#include "shell/BottomPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "collections/IntEdit.h"
#include "collections/PalettePanel.h"
#include "collections/RealEdit.h"
#include "document/ToolMode.h"
#include "shell/ShellText.h"
#include "shell/ToolIcons.h"

namespace {

constexpr int kButtonSize = 34;
constexpr QSize kIconSize(24, 24);
constexpr int kSwatchWidth = 26;
constexpr int kSwatchHeight = 25;
// The limits for the number of swatches; the lower one also sets the minimum width of the palette
// area.
constexpr int kMinSwatches = 3;
constexpr int kPlentySwatches = 16;

QToolButton* NewButton(QWidget* parent, const char* name, TToolIcon icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setIcon(ToolIcon(icon));
  button->setIconSize(kIconSize);
  button->setAutoRaise(true);
  button->setMinimumSize(kButtonSize, kButtonSize);
  return button;
}

QWidget* NewBlock(QWidget* parent, const char* name) {
  auto* block = new QWidget(parent);
  block->setObjectName(QLatin1String(name));
  return block;
}

// Controls side by side, flush with the edges of their block.
QHBoxLayout* NewRow(QWidget* block, int spacing) {
  // Constructing the layout with the block installs it there. A widget takes a single layout, so
  // call this once for each block.
  auto* row = new QHBoxLayout(block);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

QGroupBox* NewGroup(QWidget* parent, const char* name) {
  auto* group = new QGroupBox(parent);
  group->setObjectName(QLatin1String(name));
  return group;
}

// One row of controls inside a group box.
QHBoxLayout* RowOf(QGroupBox* group) {
  // This too installs a layout, so a group can be passed here just once.
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(6, 2, 6, 4);
  row->setSpacing(8);
  return row;
}

TIntEdit* NewIntEdit(QWidget* parent, const char* name, int32_t min, int32_t max) {
  auto* edit = new TIntEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->SetMin(min);
  edit->SetMax(max);
  edit->SetIncrement(1);
  // The hint is made from the limits themselves, so the two cannot disagree: -99 and 100 show as
  // "-99..100".
  edit->setToolTip(QStringLiteral("%1..%2").arg(min).arg(max));
  edit->setMinimumWidth(64);
  return edit;
}

}  // namespace

TBottomPanel::TBottomPanel(TConfigRecord& config, QWidget* parent) : QFrame(parent), Config(config) {
  setObjectName(QStringLiteral("BottomPanel"));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  // The group joins buttons that sit in different blocks: Select Regions and the three reference
  // buttons. It must exist before the blocks are built, since they add their buttons to it.
  RegionButtons = new QButtonGroup(this);
  RegionButtons->setExclusive(true);

  OperationArea = NewBlock(this, "OperationArea");
  QHBoxLayout* operations = NewRow(OperationArea, 6);
  operations->addWidget(NewReferencePanel());
  // The group functions only fill their members, so each must run before its member is added to
  // the row.
  NewImageGroup();
  operations->addWidget(grbImage);
  NewLayerGroup();
  operations->addWidget(grbLayer);
  operations->addWidget(NewParameterPanel());
  operations->addWidget(NewFilterPanel());
  operations->addStretch(1);

  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::VLine);
  separator->setFrameShadow(QFrame::Sunken);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 6, 4);
  row->setSpacing(10);
  row->addWidget(NewOperationBlock());
  row->addWidget(NewRegionButtons());
  row->addWidget(OperationArea);
  row->addWidget(separator);
  row->addWidget(NewPaletteArea(), 1);

  pumImage = new QMenu(this);
  pumImage->setObjectName(QStringLiteral("pumImage"));
  mnCopyImage = pumImage->addAction(QString());
  mnCopyImage->setObjectName(QStringLiteral("mnPopupCopyImage"));
  mnPasteImage = pumImage->addAction(QString());
  mnPasteImage->setObjectName(QStringLiteral("mnPopupPasteImage"));

  // Comes after the controls are made, because the connections need their pointers. The record's
  // values are not shown yet; that takes ApplySettings or ShowSettings.
  ConnectSettings();
  ArrangeForOperation(0);
  // A notification shows the record without forcing the operation to be chosen again, so the
  // current tool is kept when the operation is unchanged.
  ConfigListening = ConfigNotifier().Listen([this] { ShowSettings(); });
}

QWidget* TBottomPanel::NewOperationBlock() {
  auto* block = new QWidget(this);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  lbImageOperation = new QLabel(block);
  lbImageOperation->setObjectName(QStringLiteral("lbImageOperation"));
  cmbImageOperation = new QComboBox(block);
  cmbImageOperation->setObjectName(QStringLiteral("cmbImageOperation"));
  cmbImageOperation->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  cmbImageOperation->setMaxVisibleItems(kOperationCount);
  // The entries are empty until Localize names them. An entry's index is the operation number kept
  // in the record, so their order must not change by itself.
  for (int i = 0; i < kOperationCount; ++i) cmbImageOperation->addItem(QString());
  lbImageOperation->setBuddy(cmbImageOperation);
  column->addStretch(1);
  column->addWidget(lbImageOperation);
  column->addWidget(cmbImageOperation);
  column->addStretch(1);
  return block;
}

QWidget* TBottomPanel::NewRegionButtons() {
  QWidget* block = NewBlock(this, "RegionButtons");
  QHBoxLayout* row = NewRow(block, 2);
  btSelectRegions = NewButton(block, "btSelectRegions", TToolIcon::SelectRegions);
  btSelectRegions->setCheckable(true);
  btSelectRegions->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The button's id in the group is its tool mode, which lets one connection turn a click on any
  // button of the group into ToolChosen.
  RegionButtons->addButton(btSelectRegions, tmColorRegion);
  // This one stays out of the group and is not checkable: it triggers an action and does not
  // select a tool mode.
  btFromImage = NewButton(block, "btFromImage", TToolIcon::ExtractColor);
  row->addWidget(btSelectRegions);
  row->addWidget(btFromImage);
  return block;
}

QWidget* TBottomPanel::NewReferencePanel() {
  ReferencePanel = NewBlock(this, "ReferencePanel");
  auto* grid = new QGridLayout(ReferencePanel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(0);
  btWhite = NewButton(ReferencePanel, "btWhite", TToolIcon::ReferenceWhite);
  btBlack = NewButton(ReferencePanel, "btBlack", TToolIcon::ReferenceBlack);
  btGray = NewButton(ReferencePanel, "btGray", TToolIcon::ReferenceGray);
  // The order here is the order on screen: white, black and gray take columns 0, 1 and 2, and the
  // check box below spans the three.
  const std::pair<QToolButton*, TToolMode> buttons[] = {
      {btWhite, tmWhite}, {btBlack, tmBlack}, {btGray, tmGray}};
  int column = 0;
  for (const auto& [button, mode] : buttons) {
    button->setCheckable(true);
    RegionButtons->addButton(button, mode);
    grid->addWidget(button, 0, column++);
  }
  chbAuto = new QCheckBox(ReferencePanel);
  chbAuto->setObjectName(QStringLiteral("chbAuto"));
  grid->addWidget(chbAuto, 1, 0, 1, 3, Qt::AlignHCenter);
  return ReferencePanel;
}

void TBottomPanel::NewImageGroup() {
  grbImage = NewGroup(this, "grbImage");
  auto* column = new QVBoxLayout(grbImage);
  column->setContentsMargins(6, 0, 6, 2);
  column->setSpacing(0);
  // Radio buttons with the same parent exclude each other without a button group, so checking one
  // is enough to release the other.
  rbtColor = new QRadioButton(grbImage);
  rbtColor->setObjectName(QStringLiteral("rbtColor"));
  rbtColorBrightness = new QRadioButton(grbImage);
  rbtColorBrightness->setObjectName(QStringLiteral("rbtColorBrightness"));
  column->addWidget(rbtColor);
  column->addWidget(rbtColorBrightness);
}

void TBottomPanel::NewLayerGroup() {
  grbLayer = NewGroup(this, "grbLayer");
  edtLayerRange = NewIntEdit(grbLayer, "edtLayerRange", -99, 100);
  RowOf(grbLayer)->addWidget(edtLayerRange);
}

QWidget* TBottomPanel::NewParameterPanel() {
  ParameterPanel = NewBlock(this, "ParameterPanel");
  QHBoxLayout* row = NewRow(ParameterPanel, 2);
  grbGamma = NewGroup(ParameterPanel, "grbGamma");
  edtGamma = new TRealEdit(grbGamma);
  edtGamma->setObjectName(QStringLiteral("edtGamma"));
  edtGamma->SetMin(0.01L);
  edtGamma->SetMax(9.99L);
  edtGamma->SetIncrement(0.1L);
  edtGamma->SetBeforePoint(1);
  edtGamma->SetAfterPoint(2);
  edtGamma->SetFlatArrow(true);
  edtGamma->SetArrowWidth(16);
  edtGamma->setToolTip(QStringLiteral("0.01..9.99"));
  edtGamma->setMinimumWidth(64);
  RowOf(grbGamma)->addWidget(edtGamma);
  btParameters = NewButton(ParameterPanel, "btParameters", TToolIcon::CorrectionParameters);
  // Checkable, but not in RegionButtons, so choosing a tool does not release it, nor does pressing
  // it release a tool.
  btParameters->setCheckable(true);
  row->addWidget(grbGamma);
  row->addWidget(btParameters, 0, Qt::AlignBottom);
  return ParameterPanel;
}

QWidget* TBottomPanel::NewFilterPanel() {
  FilterPanel = NewBlock(this, "FilterPanel");
  QHBoxLayout* row = NewRow(FilterPanel, 6);
  grbLayerRange = NewGroup(FilterPanel, "grbLayerRange");
  // The same limits as the layer edit, but with a record field of its own, so the filter operation
  // and the layer operations each keep their range.
  edtFilterRange = NewIntEdit(grbLayerRange, "edtFilterRange", -99, 100);
  RowOf(grbLayerRange)->addWidget(edtFilterRange);
  grbLayerPasses = NewGroup(FilterPanel, "grbLayerPasses");
  edtFilterPasses = NewIntEdit(grbLayerPasses, "edtFilterPasses", 1, 10);
  RowOf(grbLayerPasses)->addWidget(edtFilterPasses);
  row->addWidget(grbLayerRange);
  row->addWidget(grbLayerPasses);
  return FilterPanel;
}

QWidget* TBottomPanel::NewPaletteArea() {
  // Placed by hand (LayOutPaletteArea): the strip's fixed size must not
  // keep the main window from getting narrower.
  PaletteArea = NewBlock(this, "PaletteArea");
  Palette = new TPalettePanel(PaletteArea);
  Palette->setObjectName(QStringLiteral("Palette"));
  Palette->SetButtonWidth(kSwatchWidth);
  Palette->SetButtonHeight(kSwatchHeight);
  lbRGB = new QLabel(PaletteArea);
  lbRGB->setObjectName(QStringLiteral("lbRGB"));
  lbComment = new QLabel(PaletteArea);
  lbComment->setObjectName(QStringLiteral("lbComment"));
  const int labelHeight = lbRGB->sizeHint().height();
  // The strip's width if it had three swatches. With 10 swatches of 26 pixels and 30 pixels for
  // the rest, 290 - 7 × 26 leaves 108, which is 30 + 3 × 26.
  const int stripWidth = Palette->width() - (Palette->Buttons() - kMinSwatches) * kSwatchWidth;
  // Wide enough for the short strip or the labels, whichever needs more, and high enough for the
  // swatches, a gap of 2 and two lines of text.
  PaletteArea->setMinimumSize(std::max(stripWidth, LabelWidth()), kSwatchHeight + 2 + 2 * labelHeight);
  // The area is a plain QWidget, so its resizing is caught by a filter here instead of in a class
  // of its own.
  PaletteArea->installEventFilter(this);

  pumCollection = new QMenu(this);
  pumCollection->setObjectName(QStringLiteral("pumCollection"));
  mnAddCollection = pumCollection->addAction(QString());
  mnAddCollection->setObjectName(QStringLiteral("mnAddCollection"));
  mnEditCollection = pumCollection->addAction(QString());
  mnEditCollection->setObjectName(QStringLiteral("mnEditCollection"));
  mnDeleteCollection = pumCollection->addAction(QString());
  mnDeleteCollection->setObjectName(QStringLiteral("mnDeleteCollection"));
  Palette->SetPopupMenu(pumCollection);
  return PaletteArea;
}

// The strip is laid out when the area changes size, not the panel. The event is passed on
// afterwards, so the area still handles it itself.
bool TBottomPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PaletteArea && event->type() == QEvent::Resize) LayOutPaletteArea();
  return QFrame::eventFilter(watched, event);
}

int TBottomPanel::LabelWidth() const {
  // The widest colour text, and a comment of 19 characters.
  const QFontMetrics metrics = lbRGB->fontMetrics();
  // The 4 extra pixels cover the indent of 2 that LayOutPaletteArea gives the labels and leave 2
  // spare.
  return std::max(metrics.horizontalAdvance(QStringLiteral("R:255, G:255, B:255")),
                  19 * metrics.averageCharWidth()) +
         4;
}

void TBottomPanel::LayOutPaletteArea() {
  // As many swatches as fit, up to a plenty; the number of colours in the
  // collection does not count, so that loading one keeps the strip's width.
  const int arrows = Palette->width() - Palette->Buttons() * kSwatchWidth;
  // What is left of the strip without its swatches is taken off first: with 30 pixels for that and
  // an area 300 wide, 270 / 26 gives 10 swatches. In a very narrow area the result can fall to
  // zero or below, and the clamp raises it to 3.
  const int fit = (PaletteArea->width() - arrows) / kSwatchWidth;
  Palette->SetButtons(std::clamp(fit, kMinSwatches, kPlentySwatches));
  const int labelHeight = lbRGB->sizeHint().height();
  // Centres the strip and its labels: with labels 15 high they need 57 pixels, so an area 77 high
  // starts them at 10. In a lower area they start at 0 and are cut off at the bottom instead of
  // the top.
  const int top = std::max(0, (PaletteArea->height() - kSwatchHeight - 2 - 2 * labelHeight) / 2);
  Palette->move(0, top);
  const int labelTop = top + kSwatchHeight + 2;
  const int width = std::max(0, PaletteArea->width() - 2);
  lbRGB->setGeometry(2, labelTop, width, labelHeight);
  lbComment->setGeometry(2, labelTop + labelHeight, width, labelHeight);
}

// The signals differ in when they fire. idClicked, clicked and activated come from the user alone,
// so code that checks a button or sets the combo index must emit ToolChosen or call the handler
// itself. The toggled signals also come when ShowRecord changes a button.
void TBottomPanel::ConnectSettings() {
  connect(RegionButtons, &QButtonGroup::idClicked, this,
          [this](int mode) { emit ToolChosen(uint8_t(mode)); });
  connect(btFromImage, &QToolButton::clicked, this, &TBottomPanel::ExtractColorClicked);
  connect(btParameters, &QToolButton::clicked, this, &TBottomPanel::ParametersClicked);
  connect(cmbImageOperation, &QComboBox::activated, this, &TBottomPanel::cmbImageOperationChange);
  connect(chbAuto, &QCheckBox::toggled, this, [this](bool on) { Config.Auto = on ? 1 : 0; });
  // A switch toggles both radio buttons. Only the one going on writes, so the one going off cannot
  // overwrite the new mode with its own.
  connect(rbtColor, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Config.FromReferenceMode = 0;
  });
  connect(rbtColorBrightness, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Config.FromReferenceMode = 1;
  });
  connect(edtGamma, &TRealEdit::OnValueChanged, this, [this] { Config.Gamma = float(edtGamma->Value()); });
  connect(edtGamma, &TRealEdit::OnClickEdit, this, &TBottomPanel::GammaEditClicked);
  connect(edtLayerRange, &TIntEdit::OnValueChanged, this,
          [this] { Config.LayerRange = edtLayerRange->Value(); });
  connect(edtFilterRange, &TIntEdit::OnValueChanged, this,
          [this] { Config.FilterRange = edtFilterRange->Value(); });
  connect(edtFilterPasses, &TIntEdit::OnValueChanged, this,
          [this] { Config.FilterPasses = int16_t(edtFilterPasses->Value()); });
}

void TBottomPanel::Localize(const TTextSource& texts) {
  const auto text = [&texts](TBottomToolbarText position) { return LanguageText(texts, position); };
  btBlack->setToolTip(text(bpBlack));
  btWhite->setToolTip(text(bpWhite));
  btGray->setToolTip(text(bpGray));
  lbImageOperation->setText(text(bpImageOperation));
  // The texts are addressed as bpCorrectImage + i, so they must stand one after another in the
  // order of the operation numbers. Renaming an entry leaves the selection alone.
  for (int i = 0; i < kOperationCount; ++i)
    cmbImageOperation->setItemText(i, text(TBottomToolbarText(bpCorrectImage + i)));
  btSelectRegions->setText(text(bpSelectRegions));
  btSelectRegions->setToolTip(text(bpSelectRegions));
  btFromImage->setToolTip(text(bpFromImage));
  grbLayerRange->setTitle(text(bpLayerRange));
  grbLayerPasses->setTitle(text(bpLayerPasses));
  grbLayer->setTitle(text(bpLayer));
  grbImage->setTitle(text(bpImage));
  rbtColor->setText(text(bpColor));
  rbtColorBrightness->setText(text(bpColorBrightness));
  Palette->SetScrollHint(text(bpPaletteScrollHint));
  Palette->SetMoveHint(text(bpPaletteMoveHint));
  btParameters->setToolTip(text(bpParameters));
  grbGamma->setTitle(text(bpGamma));
  chbAuto->setToolTip(text(bpAutoHint));
  chbAuto->setText(text(bpAuto));
  mnAddCollection->setText(text(bpAddCollection));
  mnEditCollection->setText(text(bpEditCollection));
  mnDeleteCollection->setText(text(bpDeleteCollection));
  mnCopyImage->setText(LanguageText(texts, mmCopyImage));
  mnPasteImage->setText(LanguageText(texts, mmPasteImage));
  // Set again here, because the current entry has just got a new text while the index, whose
  // change normally updates the hint, stayed the same.
  cmbImageOperation->setToolTip(cmbImageOperation->currentText());
  // The panel keeps the height of its tallest arrangement, so that the
  // document area does not change with the operation.
  OperationArea->setMinimumHeight(
      std::max({ReferencePanel->sizeHint().height(), grbImage->sizeHint().height(),
                ParameterPanel->sizeHint().height()}));
  // And the width of its widest, so that the collection beside it stays
  // where the user found it whichever operation is chosen.
  int widest = 0;
  for (int operation = 0; operation < kOperationCount; ++operation) {
    // Each operation is arranged in turn just to be measured; hidden groups do not count in the
    // layout's size hint.
    ArrangeForOperation(operation);
    // A layout caches its size hint, and without this the next line could return the width of the
    // previous arrangement.
    OperationArea->layout()->invalidate();
    widest = std::max(widest, OperationArea->layout()->sizeHint().width());
  }
  // Goes back to the operation the user had. The index is -1 when the combo box has no selection,
  // which then counts as operation 0.
  ArrangeForOperation(std::max(0, cmbImageOperation->currentIndex()));
  OperationArea->setMinimumWidth(widest);
}

// Takes over a newly loaded record: the controls are set first and then read back. Reading first
// would overwrite the record with what the controls showed before.
void TBottomPanel::ApplySettings() {
  ShowRecord(true);
  // A damaged block may hold values no control can show; the record takes
  // what the controls show, so that the engine never sees them.
  Config.FromReferenceMode = rbtColorBrightness->isChecked() ? 1 : 0;
  // A stored 7 shows as checked and becomes 1 here. The toggled signal would not see to that if
  // the box was already checked.
  Config.Auto = chbAuto->isChecked() ? 1 : 0;
  Config.LayerRange = edtLayerRange->Value();
  Config.Gamma = float(edtGamma->Value());
  Config.FilterRange = edtFilterRange->Value();
  Config.FilterPasses = int16_t(edtFilterPasses->Value());
}

void TBottomPanel::ShowSettings() { ShowRecord(false); }

// Carries the record into the controls. With chooseOperation set, the operation is chosen again
// even if the combo box already shows it, which also resets the tool; otherwise that happens only
// when it differs.
void TBottomPanel::ShowRecord(bool chooseOperation) {
  (Config.FromReferenceMode == 1 ? rbtColorBrightness : rbtColor)->setChecked(true);
  // An operation number beyond the list is shown as operation 0, so the index is valid.
  const int operation = Config.ImageOperation < kOperationCount ? Config.ImageOperation : 0;
  if (chooseOperation || operation != cmbImageOperation->currentIndex()) {
    cmbImageOperation->setCurrentIndex(operation);
    // setCurrentIndex does not emit activated, so the handler has to be called by hand.
    cmbImageOperationChange();
  }
  edtLayerRange->SetValue(Config.LayerRange);
  chbAuto->setChecked(Config.Auto != 0);
  edtGamma->SetValue(Config.Gamma);
  edtFilterRange->SetValue(Config.FilterRange);
  edtFilterPasses->SetValue(Config.FilterPasses);
}

// Serves both the user's choice and ShowRecord. The old tool is given up first; for operations
// from 1 up, region selection is then switched on, so a listener gets tmNone followed by
// tmColorRegion and the last one stands.
void TBottomPanel::cmbImageOperationChange() {
  emit ToolChosen(tmNone);
  cmbImageOperation->setToolTip(cmbImageOperation->currentText());
  // Without the lower limit, an index of -1 would be stored as 255.
  const int operation = std::max(0, cmbImageOperation->currentIndex());
  Config.ImageOperation = uint8_t(operation);
  ArrangeForOperation(operation);
  if (operation >= 1) PressSelectRegions();
}

// Operation 0 shows the reference buttons, image choice and parameters; operation 1 shows the same
// and the layer range; 2 to 4 show the layer range alone, and 5 the filter panel alone. Localize
// relies on this having no effect beyond visibility when it tries the operations one by one.
void TBottomPanel::ArrangeForOperation(int operation) {
  const bool correction = operation == 0 || operation == 1;
  ReferencePanel->setVisible(correction);
  grbImage->setVisible(correction);
  ParameterPanel->setVisible(correction);
  grbLayer->setVisible(operation >= 1 && operation <= 4);
  FilterPanel->setVisible(operation == 5);
}

void TBottomPanel::ReleaseReferenceButtons() {
  // An exclusive group keeps one button down; for a moment it is not one.
  RegionButtons->setExclusive(false);
  // This releases Select Regions as well, since it belongs to the same group. Unchecking from code
  // emits no idClicked, so ToolChosen is not sent and a caller that needs the tool changed must do
  // it separately.
  for (QAbstractButton* button : RegionButtons->buttons()) button->setChecked(false);
  RegionButtons->setExclusive(true);
}

void TBottomPanel::PressSelectRegions() {
  // Checking the button releases a pressed reference button through the group, but sends no
  // idClicked, hence the signal on the next line.
  btSelectRegions->setChecked(true);
  emit ToolChosen(tmColorRegion);
}

// Right clicks on child controls arrive here too when the child ignores the event. popup() returns
// at once and does not wait for a choice.
void TBottomPanel::contextMenuEvent(QContextMenuEvent* event) { pumImage->popup(event->globalPos()); }
