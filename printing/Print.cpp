/*
 * Runs the print layout dialog around one TPrintLayout, which holds the state that the controls
 * and the preview show. The constructor builds the controls group by group, loads the filled areas
 * and settings, and ends with PrinterChanged() to fill everything in. A change in a position, size
 * or option control goes into the layout first, and ShowLayout() then writes the layout's answer
 * back to the controls. The preview works on the same layout and filled areas through plain
 * pointers, so it needs new sources whenever the layout is replaced. Accepting the dialog records
 * the settings and areas but does not itself print.
 */
#include "printing/Print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "collections/IntEdit.h"
#include "collections/RealEdit.h"
#include "localization/LanguageText.h"
#include "localization/TextFormat.h"
#include "printing/PageFillingFile.h"
#include "printing/PrintPreview.h"
#include "printing/PrinterReader.h"
#include "printing/TitleFont.h"
#include "shell/DialogControls.h"

namespace {

constexpr int kPreviewRoom = 330;  // the preview panel, pixels each way
// Limits both the copies edit and the count taken over from the system's print dialog.
constexpr int kMaxCopies = 10000;
constexpr int kLeftColumnChars = 62;  // room for the longest of the shipped languages

QString Text(const TTextSource& texts, TPrintText position) { return LanguageText(texts, position); }

QString Formatted(const QString& format, std::initializer_list<std::string_view> arguments) {
  return QString::fromStdString(FormatText(format.toStdString(), arguments));
}

// Rounds to whole dots for display: 299.6 by 300.2 is shown as "300 x 300 dpi".
QString DpiText(long double x, long double y) {
  return QString::asprintf("%d x %d dpi", int(std::lround(x)), int(std::lround(y)));
}

TRealEdit* MakeUnitEdit(const char* name, QWidget* parent) {
  auto* edit = new TRealEdit(parent);
  edit->setObjectName(name);
  edit->SetBeforePoint(1);
  edit->SetAfterPoint(2);
  return edit;
}

QCheckBox* MakeCheck(const QString& text, const char* name, QWidget* parent) {
  return MakeNamed<QCheckBox>(text, name, parent);
}

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = MakeNamed<QPushButton>(text, name, parent);
  // Push buttons in a QDialog are auto-default, so Enter would press whichever has the focus. With
  // this off, Enter goes to Start, which the constructor makes the default.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// The layout starts on the empty noImages_ list, so the controls have a layout to work on before
// SetImages() is called. The class declares noImages_ before layout_, which makes it live longer
// than the layout that refers to it; keep that order.
TPrintForm::TPrintForm(const TTextSource& texts, QPrinter& printer, TLocalSettings& local,
                       std::string pageFillingFile, QWidget* parent)
    : TCentredDialog(parent),
      texts_(texts),
      printer_(printer),
      local_(local),
      fillingFile_(std::move(pageFillingFile)),
      layout_(std::make_unique<TPrintLayout>(noImages_)) {
  setObjectName("TPrintForm");
  setWindowTitle(Text(texts, prCaption));
  // A replaceable function, so a caller can supply the file name without a file dialog. It uses
  // the member texts_ because it runs long after the constructor's parameter is gone.
  ChooseOutputFile = [this](QWidget* owner, const QString& suggested) {
    return QFileDialog::getSaveFileName(owner, Text(texts_, prCaption), suggested, Text(texts_, prPdfFilter),
                                        nullptr, QFileDialog::DontUseNativeDialog);
  };

  auto* left = new QVBoxLayout;
  left->addWidget(MakePrinterGroup());
  left->addWidget(MakeImageGroup());
  left->addWidget(MakePositionGroup());
  left->addWidget(MakeTitleGroup());
  left->addWidget(MakeCopiesGroup());
  left->addStretch(1);
  // The left column is as wide in every language (unless a language needs
  // more), so that Start and Cancel lie at the same place in all of them:
  // an example points at them from the dialog's corner.
  auto* leftColumn = new QWidget(this);
  leftColumn->setObjectName(QStringLiteral("pnlLeftColumn"));
  left->setContentsMargins(0, 0, 0, 0);
  leftColumn->setLayout(left);
  // Measured in average characters of the dialog's font, so the minimum width grows with the font.
  leftColumn->setMinimumWidth(kLeftColumnChars * fontMetrics().averageCharWidth());
  auto* columns = new QHBoxLayout;
  columns->addWidget(leftColumn);
  columns->addWidget(MakeSheetColumn(), 1);

  auto* buttons = new QDialogButtonBox(this);
  btStart = MakeButton(LanguageText(texts, ctStart), "btStart", this);
  btStart->setDefault(true);
  btHelp = MakeButton(LanguageText(texts, ctHelp), "btHelp", this);
  btCancel = MakeButton(LanguageText(texts, ctCancel), "btCancel", this);
  // The box arranges the buttons by role. Their clicks are connected one by one below, and the
  // box's own accepted and rejected signals are not connected.
  buttons->addButton(btStart, QDialogButtonBox::AcceptRole);
  buttons->addButton(btHelp, QDialogButtonBox::HelpRole);
  buttons->addButton(btCancel, QDialogButtonBox::RejectRole);
  connect(btStart, &QPushButton::clicked, this, &TPrintForm::accept);
  connect(btCancel, &QPushButton::clicked, this, &TPrintForm::reject);
  connect(btHelp, &QPushButton::clicked, this, &TPrintForm::HelpRequested);

  auto* all = new QVBoxLayout(this);
  all->addLayout(columns);
  all->addWidget(buttons);

  // The result can be ignored: a failed load leaves the list empty, and the dialog then opens with
  // four free sheets. The font, colour and units below must also be in place before
  // PrinterChanged(), which shows them.
  LoadPageFilling(filling_, fillingFile_);
  titleFont_ = TitleFontFromSettings(local_);
  titleColour_ = TitleFontColor(local_);
  edtCopies->SetValue(local_.Copies);
  (local_.PrintUnits == puInches ? rbInch : rbMm)->setChecked(true);
  // setChecked() does not emit clicked, so the radio button above does not reach UnitsChosen() and
  // the layout is told the units here. Any stored value other than inches counts as millimetres.
  layout_->SetUnits(local_.PrintUnits == puInches ? puInches : puMillimetres);
  // The preview gets its sources before PrinterChanged() asks it to lay itself out and redraw.
  PagePanel->SetSources(layout_.get(), &filling_);
  PrinterChanged();
}

TPrintForm::~TPrintForm() = default;

QWidget* TPrintForm::MakePrinterGroup() {
  auto* group = MakeNamed<QGroupBox>(Text(texts_, prCurrentPrinter), "grbCurrentPrinter", this);
  lbCurrentPrinter = MakeNamedLabel({}, "lbCurrentPrinter", group);
  QFont bold = lbCurrentPrinter->font();
  bold.setBold(true);
  lbCurrentPrinter->setFont(bold);
  lb_PrinterResolution = MakeNamedLabel({}, "lb_PrinterResolution", group);
  lb_PageSize = MakeNamedLabel({}, "lb_PageSize", group);
  btPrinterSetup = MakeButton(Text(texts_, prPrinterSetup), "btPrinterSetup", group);
  connect(btPrinterSetup, &QPushButton::clicked, this, &TPrintForm::SetupPrinter);
  auto* grid = new QGridLayout(group);
  grid->addWidget(lbCurrentPrinter, 0, 0, 1, 2);
  grid->addWidget(MakeNamedLabel(Text(texts_, prPrinterResolution), "lbPrinterResolution", group), 1, 0);
  grid->addWidget(lb_PrinterResolution, 1, 1);
  grid->addWidget(MakeNamedLabel(Text(texts_, prPageSize), "lbPageSize", group), 2, 0);
  grid->addWidget(lb_PageSize, 2, 1);
  grid->addWidget(btPrinterSetup, 3, 0, 1, 2, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  return group;
}

QWidget* TPrintForm::MakeImageGroup() {
  auto* group = MakeNamed<QGroupBox>(Text(texts_, prActiveImage), "grbActiveImage", this);
  cmb_Images = new QComboBox(group);
  cmb_Images->setObjectName("cmb_Images");
  btImageDelete = MakeButton(Text(texts_, prImageDelete), "btImageDelete", group);
  btImageDelete->setToolTip(Text(texts_, prImageDeleteHint));
  lb_ImageResolution = MakeNamedLabel({}, "lb_ImageResolution", group);
  lb_ImageSize = MakeNamedLabel({}, "lb_ImageSize", group);
  // activated reports the user's choice only, so refilling the box in ShowLayout() does not select
  // a picture again.
  connect(cmb_Images, &QComboBox::activated, this, [this](int index) {
    layout_->SelectImage(index);
    ShowLayout();
  });
  // Works on the active picture. ShowLayout() afterwards rebuilds the list and sets the button's
  // enabled state from CanDelete().
  connect(btImageDelete, &QPushButton::clicked, this, [this] {
    layout_->DeleteActive();
    ShowLayout();
  });
  auto* grid = new QGridLayout(group);
  grid->addWidget(cmb_Images, 0, 0, 1, 2);
  grid->addWidget(btImageDelete, 0, 2);
  grid->addWidget(MakeNamedLabel(WithColon(LanguageText(texts_, ctResolution)), "lbImageResolution", group),
                  1, 0);
  grid->addWidget(lb_ImageResolution, 1, 1, 1, 2);
  grid->addWidget(MakeNamedLabel(Text(texts_, prImageSize), "lbImageSize", group), 2, 0);
  grid->addWidget(lb_ImageSize, 2, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  return group;
}

QWidget* TPrintForm::MakePositionGroup() {
  auto* group = MakeNamed<QGroupBox>(Text(texts_, prPositionSize), "grbPositionSize", this);
  edtTop = MakeUnitEdit("edtTop", group);
  edtLeft = MakeUnitEdit("edtLeft", group);
  edtWidth = MakeUnitEdit("edtWidth", group);
  edtHeight = MakeUnitEdit("edtHeight", group);
  chbCenterHorizontally = MakeCheck(Text(texts_, prCenterHorizontally), "chbCenterHorizontally", group);
  chbCenterVertically = MakeCheck(Text(texts_, prCenterVertically), "chbCenterVertically", group);
  chbKeepAspectRatio = MakeCheck(Text(texts_, prKeepAspectRatio), "chbKeepAspectRatio", group);
  chbFitToPage = MakeCheck(Text(texts_, prFitToPage), "chbFitToPage", group);
  chb1to1 = MakeCheck(Text(texts_, prOneToOne), "chb1to1", group);
  rbMm = MakeNamedRadio(LanguageText(texts_, ctUnitMm), "rbMm", group);
  rbInch = MakeNamedRadio(LanguageText(texts_, ctUnitInches), "rbInch", group);

  const std::pair<TRealEdit*, TPrintLayout::TEditId> edits[] = {{edtTop, TPrintLayout::edTop},
                                                                {edtLeft, TPrintLayout::edLeft},
                                                                {edtWidth, TPrintLayout::edWidth},
                                                                {edtHeight, TPrintLayout::edHeight}};
  // The init captures copy the pointer and the id into each handler. Capturing the loop's bindings
  // by reference would leave the handlers with dangling references once the loop is over.
  for (const auto& [edit, id] : edits)
    connect(edit, &TRealEdit::OnValueChanged, this, [this, edit = edit, id = id] { EditChanged(edit, id); });
  const std::pair<QCheckBox*, TPrintLayout::TOption> checks[] = {
      {chbKeepAspectRatio, TPrintLayout::opKeepAspectRatio},
      {chbFitToPage, TPrintLayout::opFitToPage},
      {chb1to1, TPrintLayout::opOneToOne},
      {chbCenterHorizontally, TPrintLayout::opCenterHorizontally},
      {chbCenterVertically, TPrintLayout::opCenterVertically}};
  // Listens to clicked rather than toggled, so the setChecked() calls in ShowLayout() do not come
  // back here. The whole layout is shown again because one option may change the other boxes and
  // the edits.
  for (const auto& [box, option] : checks)
    connect(box, &QCheckBox::clicked, this, [this, option = option](bool checked) {
      layout_->SetCheck(option, checked);
      ShowLayout();
    });
  // With toggled, one switch of units would be reported twice, by the button going off and by the
  // one going on; clicked comes once, from the button pressed.
  connect(rbMm, &QRadioButton::clicked, this, [this] { UnitsChosen(puMillimetres); });
  connect(rbInch, &QRadioButton::clicked, this, [this] { UnitsChosen(puInches); });

  auto* grid = new QGridLayout(group);
  grid->addWidget(MakeNamedLabel(Text(texts_, prTop), "lbTop", group), 0, 0);
  grid->addWidget(edtTop, 0, 1);
  grid->addWidget(MakeNamedLabel(Text(texts_, prLeft), "lbLeft", group), 0, 2);
  grid->addWidget(edtLeft, 0, 3);
  grid->addWidget(MakeNamedLabel(LanguageText(texts_, ctHeight), "lbHeight", group), 1, 0);
  grid->addWidget(edtHeight, 1, 1);
  grid->addWidget(MakeNamedLabel(LanguageText(texts_, ctWidth), "lbWidth", group), 1, 2);
  grid->addWidget(edtWidth, 1, 3);
  grid->addWidget(chbCenterHorizontally, 2, 0, 1, 2);
  grid->addWidget(chbCenterVertically, 2, 2, 1, 2);
  grid->addWidget(chbKeepAspectRatio, 3, 0, 1, 2);
  grid->addWidget(chbFitToPage, 3, 2, 1, 2);
  grid->addWidget(chb1to1, 4, 0, 1, 2);
  auto* units = new QHBoxLayout;
  units->addWidget(rbMm);
  units->addWidget(rbInch);
  grid->addLayout(units, 4, 2, 1, 2);
  return group;
}

QWidget* TPrintForm::MakeTitleGroup() {
  auto* group = MakeNamed<QGroupBox>(Text(texts_, prTitle), "grbTitle", this);
  edtTitle = new QLineEdit(group);
  edtTitle->setObjectName("edtTitle");
  btFont = MakeButton(Text(texts_, prFont), "btFont", group);
  lbFont = MakeNamedLabel({}, "lbFont", group);
  // textEdited comes from typing and not from setText(), so a title shown by ShowLayout() is not
  // written back. A new title needs just the preview redrawn; the other controls keep their
  // contents.
  connect(edtTitle, &QLineEdit::textEdited, this, [this](const QString& text) {
    layout_->SetTitle(text.toStdString());
    PagePanel->Redraw();
  });
  connect(btFont, &QPushButton::clicked, this, &TPrintForm::ChooseFont);
  auto* grid = new QGridLayout(group);
  grid->addWidget(edtTitle, 0, 0, 1, 2);
  grid->addWidget(btFont, 0, 2);
  grid->addWidget(MakeNamedLabel(Text(texts_, prCurrentFont), "lbCurrentFont", group), 1, 0);
  grid->addWidget(lbFont, 1, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  return group;
}

QWidget* TPrintForm::MakeCopiesGroup() {
  auto* group = MakeNamed<QGroupBox>(Text(texts_, prCopies), "grbCopies", this);
  edtCopies = new TIntEdit(group);
  edtCopies->setObjectName("edtCopies");
  edtCopies->SetMin(1);
  edtCopies->SetMax(kMaxCopies);
  edtCopies->SetIncrement(1);
  auto* row = new QHBoxLayout(group);
  row->addWidget(edtCopies);
  row->addStretch(1);
  return group;
}

QWidget* TPrintForm::MakeSheetColumn() {
  auto* column = new QWidget(this);
  PageControl = new QTabBar(column);
  PageControl->setObjectName("PageControl");
  // The labels count from 1 but the tab index from 0, and the index is what gets stored as an
  // area's Page: the tab "Page 3" has index 2.
  for (int page = 1; page <= TPageFilling::kPages; ++page)
    PageControl->addTab(QStringLiteral("Page %1").arg(page));
  btClear = MakeButton(Text(texts_, prClear), "btClear", column);
  btClear->setToolTip(Text(texts_, prClearHint));
  PagePanel = new TPrintPreview(column);
  PagePanel->setFixedSize(kPreviewRoom, kPreviewRoom);
  // Connected after the tabs exist, since adding the first tab to an empty QTabBar already emits
  // currentChanged, at a time when PagePanel has not been created.
  connect(PageControl, &QTabBar::currentChanged, this, [this](int page) { PagePanel->SetPage(page); });
  // Clears the current sheet in memory. The file changes when accept() saves, so Cancel brings the
  // areas back the next time the dialog opens.
  connect(btClear, &QPushButton::clicked, this, [this] {
    filling_.DeletePage(PageControl->currentIndex());
    PagePanel->Redraw();
  });
  // A change made in the preview ends in ShowLayout() just like one made in the controls, so the
  // edits follow the picture.
  connect(PagePanel, &TPrintPreview::LayoutChanged, this, &TPrintForm::ShowLayout);
  auto* tabs = new QHBoxLayout;
  tabs->addWidget(PageControl, 1);
  tabs->addWidget(btClear);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(tabs);
  layout->addWidget(PagePanel, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return column;
}

// Replaces the layout by one on the given list and carries the printer's metrics and the units
// over. Both are copied first because the old layout is destroyed by the assignment. They are set
// before PlaceImages(), so that the pictures are placed on the current sheet and not on a new
// layout's defaults.
void TPrintForm::SetImages(TPrintedImageList& images) {
  const TPrinterMetrics metrics = layout_->Metrics();
  const TPrintUnits units = layout_->Units();
  layout_ = std::make_unique<TPrintLayout>(images);
  layout_->SetMetrics(metrics);
  layout_->SetUnits(units);
  layout_->PlaceImages();
  // Until this call the preview still points to the destroyed layout, so nothing above may make it
  // redraw.
  PagePanel->SetSources(layout_.get(), &filling_);
  ShowLayout();
}

// The order matters: the metrics go in first, then the preview works out its geometry.
// ApplyTitleFont() comes after both, because it sizes the preview's font from the vertical
// resolution and the preview's scale.
void TPrintForm::PrinterChanged() {
  layout_->SetMetrics(ReadPrinterMetrics(printer_, Text(texts_, prPdfPrinter)));
  PagePanel->Relayout();
  ShowPrinter();
  ApplyTitleFont(titleFont_);
  ShowLayout();
}

void TPrintForm::ShowPrinter() {
  const TPrinterMetrics& m = layout_->Metrics();
  lbCurrentPrinter->setText(QString::fromStdString(m.Name));
  lb_PrinterResolution->setText(QString::asprintf("%d x %d dpi", m.ResolutionX, m.ResolutionY));
  // Inches need a decimal where whole millimetres will do: a 210 x 297 mm sheet is shown as 8.3 x
  // 11.7 inches. The label depends on the units, so UnitsChosen() calls this method as well.
  if (layout_->Units() == puInches)
    lb_PageSize->setText(QString::asprintf("%.1f x %.1f '' ", double(m.PaperWidthMm() * kInchesPerMillimetre),
                                           double(m.PaperHeightMm() * kInchesPerMillimetre)));
  else
    lb_PageSize->setText(Formatted(
        Text(texts_, prPageSizeFormat),
        {std::to_string(std::lround(m.PaperWidthMm())), std::to_string(std::lround(m.PaperHeightMm()))}));
}

// Copies state one way, from the layout to the controls. It can be called after any change, as
// long as no control answers by reporting a change of its own.
void TPrintForm::ShowLayout() {
  const std::pair<TRealEdit*, TPrintLayout::TEditId> edits[] = {{edtTop, TPrintLayout::edTop},
                                                                {edtLeft, TPrintLayout::edLeft},
                                                                {edtWidth, TPrintLayout::edWidth},
                                                                {edtHeight, TPrintLayout::edHeight}};
  for (const auto& [edit, id] : edits) {
    const TUnitEdit& state = layout_->Edit(id);
    // Without the blocker, setting a value could emit OnValueChanged and lead through
    // EditChanged() back into this method in the middle of the update.
    const QSignalBlocker quiet(edit);
    // The limits go in before the value, so that the value is set against its own range and not
    // against the one of the picture or units shown before.
    edit->SetMin(state.Min);
    edit->SetMax(state.Max);
    edit->SetIncrement(state.Increment);
    edit->SetValue(state.Value);
    edit->setEnabled(state.Enabled);
  }
  const TPrintOptions& checks = layout_->Checks();
  const std::pair<QCheckBox*, bool> boxes[] = {{chbKeepAspectRatio, checks.KeepAspectRatio},
                                               {chbFitToPage, checks.FitToPage},
                                               {chb1to1, checks.OneToOne},
                                               {chbCenterHorizontally, checks.CenterHorizontally},
                                               {chbCenterVertically, checks.CenterVertically}};
  // No blocker is needed, as the handlers of the boxes listen to clicked.
  for (const auto& [box, checked] : boxes) box->setChecked(checked);

  const TPrintedImageList& images = layout_->Images();
  {
    const QSignalBlocker quiet(cmb_Images);
    cmb_Images->clear();
    for (int i = 0; i < images.Count(); ++i) cmb_Images->addItem(QString::fromStdString(images[i]->Name));
    // Row 0 is chosen after each refill, so the box names the active picture only as long as the
    // layout keeps that picture first in its list. With an empty list, -1 leaves the box without a
    // choice.
    cmb_Images->setCurrentIndex(images.IsEmpty() ? -1 : 0);
  }
  btImageDelete->setEnabled(layout_->CanDelete());
  const TPrintedImage* active = layout_->Active();
  // An entry may have a name and a place but no Image, so the pointer is tested before its size is
  // read.
  if (active && active->Image) {
    lb_ImageSize->setText(
        Formatted(Text(texts_, prImageSizeFormat),
                  {std::to_string(active->Image->Width()), std::to_string(active->Image->Height())}));
    lb_ImageResolution->setText(DpiText(active->ResolutionX, active->ResolutionY));
  }
  const QString title = active ? QString::fromStdString(active->Title) : QString();
  // setText() moves the cursor to the end and clears the undo history, so a title that is already
  // shown is left alone.
  if (edtTitle->text() != title) edtTitle->setText(title);
  PagePanel->Redraw();
}

// The layout may correct the value or change other edits along with it, so all of them are shown
// again, including the one just edited.
void TPrintForm::EditChanged(TRealEdit* edit, TPrintLayout::TEditId id) {
  layout_->EditChanged(id, edit->Value());
  ShowLayout();
}

void TPrintForm::UnitsChosen(TPrintUnits units) {
  layout_->SetUnits(units);
  ShowPrinter();
  ShowLayout();
}

// Shows the font in two ways: the title edit gets it as chosen, while the preview gets a version
// fitted to the printer's resolution and the preview's scale. The colour stays the one read from
// the settings. The font is kept in titleFont_, and accept() is what stores it.
void TPrintForm::ApplyTitleFont(const QFont& font) {
  titleFont_ = font;
  PagePanel->SetTitleFont(PreviewFont(font, layout_->Metrics().ResolutionY, PagePanel->Geometry().Sy),
                          titleColour_);
  edtTitle->setFont(font);
  lbFont->setText(QStringLiteral("%1, %2").arg(font.family()).arg(font.pointSize()));
}

void TPrintForm::ChooseFont() {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, titleFont_, this, Text(texts_, prFont),
                                          QFontDialog::ScalableFonts | QFontDialog::DontUseNativeDialog);
  // getFont() returns the initial font when the user cancels, so ok is what tells a choice from a
  // cancel.
  if (ok) ApplyTitleFont(font);
}

// The number of copies travels both ways: it goes into the printer so that the system's dialog
// opens with it, and comes back from there when the dialog is accepted.
void TPrintForm::SetupPrinter() {
  printer_.setCopyCount(edtCopies->Value());
  QPrintDialog dialog(&printer_, this);
  // Page range, selection, current page and collating are switched off, leaving the dialog to
  // choose and set up the printer and the copies.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
  if (dialog.exec() != QDialog::Accepted) return;
  // The system's dialog has limits of its own, so the count is brought into the range of the edit:
  // 20000 becomes 10000.
  edtCopies->SetValue(std::clamp(printer_.copyCount(), 1, kMaxCopies));
  PrinterChanged();
}

// A file name the printer already has comes first. Otherwise the active picture gives the name,
// losing just its last extension: "beach.old.tif" suggests "beach.old.pdf" in the documents
// folder. Without a picture or a usable name it is "Tintora.pdf".
QString TPrintForm::SuggestedOutputFile() const {
  if (!printer_.outputFileName().isEmpty()) return printer_.outputFileName();
  const TPrintedImage* active = layout_->Active();
  const QString base =
      active ? QFileInfo(QString::fromStdString(active->Name)).completeBaseName() : QString();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
      .filePath((base.isEmpty() ? QStringLiteral("Tintora") : base) + QStringLiteral(".pdf"));
}

// The output file is settled before anything is stored, so backing out of the file choice leaves
// the settings and the filled areas as they were.
void TPrintForm::accept() {
  if (PrintsToPdf(printer_)) {
    // An unset ChooseOutputFile counts as an empty answer, so a PDF printer then cannot be started
    // from this dialog.
    const QString file = ChooseOutputFile ? ChooseOutputFile(this, SuggestedOutputFile()) : QString();
    if (file.isEmpty()) return;
    printer_.setOutputFileName(file);
  }
  StoreTitleFont(titleFont_, local_);
  local_.Copies = edtCopies->Value();
  local_.PrintUnits = layout_->Units();
  const TPrintedImageList& images = layout_->Images();
  for (int i = 0; i < images.Count(); ++i) {
    const TPrintedImage& image = *images[i];
    // Left and Top are kept and the size is turned into the far edges: Left 100 with Width 400
    // gives Right 500. All pictures are booked on the sheet whose tab is current, before the
    // dialog closes.
    filling_.AddArea({image.Left, image.Top, image.Left + image.Width, image.Top + image.Height,
                      PageControl->currentIndex()});
  }
  // A failed save does not hold up the job: the dialog closes as accepted, and the caller can ask
  // FillingSaved().
  fillingSaved_ = SavePageFilling(filling_, fillingFile_);
  TCentredDialog::accept();
}
