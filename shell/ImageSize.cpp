/*
 * Asks for a new picture size in pixels, inches or centimetres and answers it in pixels; the
 * resampling is left to the caller. The dialog keeps the size in curWidth_ and curHeight_ as whole
 * pixels, and the edits are only a view of them in the chosen unit. Typed text comes in through
 * Take, which may pull the other side along through KeepProportions, and Show writes values back.
 * AskImageSize runs the dialog and returns the size after OK.
 */
#include "shell/ImageSize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <new>

#include "collections/SystemBeep.h"
#include "imaging/ImagingLimits.h"
#include "shell/DialogControls.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"

// The ratio is computed from curWidth_ and curHeight_, so the class must declare these two before
// aspect_. A height of 0 gives the ratio 1 instead of a division by zero.
TImageSizeDialog::TImageSizeDialog(const TTextSource& texts, TConfigRecord& config, const TDIBImage& picture,
                                   QWidget* parent, const TMessageBoxes* boxes)
    : TCentredDialog(parent),
      texts_(texts),
      boxes_(boxes),
      config_(config),
      curWidth_(picture.Width()),
      curHeight_(picture.Height()),
      resX_(SizeResolution(picture.IsEmpty() ? 0 : picture.Header().biXPelsPerMeter)),
      resY_(SizeResolution(picture.IsEmpty() ? 0 : picture.Header().biYPelsPerMeter)),
      aspect_(curHeight_ > 0 ? (long double)curWidth_ / curHeight_ : 1.0L),
      units_(SizeUnitOf(config.SizeUnits)),
      edtWidth(MakeNumberEdit("edtWidth", this)),
      edtHeight(MakeNumberEdit("edtHeight", this)),
      cmbUnits(new QComboBox(this)),
      chbProportions(new QCheckBox(LanguageText(texts, isProportions), this)) {
  setObjectName("ImageSizeDialog");
  setWindowTitle(LanguageText(texts, isCaption));
  const QString pixelWord = QLatin1Char(' ') + LanguageText(texts, ctPixelWord);
  // The group of current values shows the header's own resolution, while the unit conversions use
  // resX_ and resY_, which went through SizeResolution.
  const int32_t shownResX = picture.IsEmpty() ? 0 : picture.Header().biXPelsPerMeter;
  const int32_t shownResY = picture.IsEmpty() ? 0 : picture.Header().biYPelsPerMeter;

  auto* current = new QGroupBox(LanguageText(texts, isCurrentGroup), this);
  current->setObjectName("grbCurrent");
  auto* currentForm = new QFormLayout(current);
  currentForm->addRow(WithColon(LanguageText(texts, ctWidth)),
                      MakeNamedLabel(QString::number(curWidth_) + pixelWord, "lbCurWidth", current));
  currentForm->addRow(WithColon(LanguageText(texts, ctHeight)),
                      MakeNamedLabel(QString::number(curHeight_) + pixelWord, "lbCurHeight", current));
  currentForm->addRow(WithColon(LanguageText(texts, ctResolution)),
                      MakeNamedLabel(QStringLiteral("%1x%2 dpi").arg(DpiOf(shownResX)).arg(DpiOf(shownResY)),
                                     "lbCurResolution", current));

  cmbUnits->setObjectName("cmbUnits");
  // The order of the items is the numbering of the units: the index goes straight to SizeUnitOf,
  // and units_ is used as the index.
  cmbUnits->addItems(
      {LanguageText(texts, ctUnitPixels), LanguageText(texts, ctUnitInches), LanguageText(texts, ctUnitCm)});
  cmbUnits->setCurrentIndex(units_);
  chbProportions->setObjectName("chbProportions");
  chbProportions->setChecked(config.SizeProportions != 0);

  auto* wanted = new QGroupBox(LanguageText(texts, isNewGroup), this);
  wanted->setObjectName("grbNew");
  auto* wantedForm = new QFormLayout(wanted);
  wantedForm->addRow(LanguageText(texts, ctWidth), edtWidth);
  wantedForm->addRow(LanguageText(texts, ctHeight), edtHeight);
  wantedForm->addRow(LanguageText(texts, isUnits), cmbUnits);
  wantedForm->addRow(chbProportions);

  Show(Width());
  Show(Height());
  for (const bool isWidth : {true, false}) {
    QLineEdit* edit = isWidth ? edtWidth : edtHeight;
    connect(edit, &QLineEdit::textEdited, this,
            [this, isWidth] { Take(isWidth ? Width() : Height(), false); });
    connect(edit, &QLineEdit::editingFinished, this,
            [this, isWidth] { Take(isWidth ? Width() : Height(), true); });
  }
  // Connected only after the stored unit and check mark are set, so that setting them does not run
  // these handlers.
  connect(cmbUnits, &QComboBox::currentIndexChanged, this, &TImageSizeDialog::UnitsChanged);
  connect(chbProportions, &QCheckBox::toggled, this, &TImageSizeDialog::ProportionsToggled);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(current);
  layout->addWidget(wanted);
  layout->addWidget(MakeButtons(texts, LanguageText(texts, ctStart)));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// setText also clears the modified flag, so a shown, possibly rounded, text is never read back as
// if it had been typed.
void TImageSizeDialog::Show(const TSide& side) {
  side.Edit->setText(QString::fromStdString(SizeValueText(side.Value, side.Resolution, units_)));
}

bool TImageSizeDialog::Take(const TSide& side, bool finished) {
  // Only what the user typed counts: leaving an edit that shows a cut
  // value ("13.88") must not turn 1000 pixels into 999.
  if (!side.Edit->isModified()) return true;
  const std::string text = side.Edit->text().toStdString();
  const int32_t value = SizeValueFromText(text, side.Resolution, units_);
  if (value < 1) {
    // While typing, "0." may be on its way to "0.5"; a letter never is.
    if (!finished && MayBecomeSizeValue(text, units_)) return false;
    // The edit returns to the last value taken. Since each keystroke that gives a usable value is
    // taken, a letter typed after "12" brings back 12, not the size from before the typing.
    SystemBeep();
    Show(side);
    return false;
  }
  side.Value = value;
  if (finished) side.Edit->setModified(false);
  // Runs on every keystroke taken, so the other edit follows while the user types.
  if (chbProportions->isChecked()) KeepProportions(side.Edit == edtWidth);
  return true;
}

// Uses the ratio of the picture as it was opened, not that of the current values, so rounding
// errors do not add up. For 1000 x 500 the ratio is 2 and a width of 300 gives a height of 150;
// for 3000 x 2 the same width gives 0.2, which is raised to 1.
void TImageSizeDialog::KeepProportions(bool fromWidth) {
  // Never below one pixel, however thin the picture.
  if (fromWidth) {
    curHeight_ = std::max(RoundToPixels(curWidth_ / aspect_), int32_t(1));
    Show(Height());
  } else {
    curWidth_ = std::max(RoundToPixels(curHeight_ * aspect_), int32_t(1));
    Show(Width());
  }
}

// Only the texts change; the pixel values stay exact, however often the unit is switched.
void TImageSizeDialog::UnitsChanged(int index) {
  units_ = SizeUnitOf(index);
  Show(Width());
  Show(Height());
}

// Switching it on lets the height follow the width: 300 x 400 with a ratio of 2 becomes 300 x 150.
// Switching it off keeps both values.
void TImageSizeDialog::ProportionsToggled(bool checked) {
  if (!checked) return;
  curHeight_ = std::max(RoundToPixels(curWidth_ / aspect_), int32_t(1));
  Show(Width());
  Show(Height());
}

void TImageSizeDialog::accept() {
  // Takes what is still being typed; a refused side keeps the dialog open.
  if (!Take(Width(), true) || !Take(Height(), true)) return;
  // Refused before anything is resampled: the user would wait for a picture
  // that could not be kept or saved.
  if (!imaging::PictureSizeAllowed(uint64_t(curWidth_), uint64_t(curHeight_))) {
    // The boxes are optional for the dialog; without them a refusal only beeps. Either way the
    // dialog stays open with its values.
    if (boxes_)
      boxes_->Error(LanguageText(texts_, ioTooLarge));
    else
      SystemBeep();
    return;
  }
  config_.SizeUnits = units_;
  TCentredDialog::accept();
}

// An empty result means a cancel or a failure that has already been reported, so the caller need
// not show anything.
std::optional<TPictureSize> AskImageSize(const TTextSource& texts, TConfigRecord& config,
                                         const TDIBImage& picture, const TMessageBoxes& boxes,
                                         QWidget* parent) {
  if (!picture.IsEmpty()) {
    try {
      TImageSizeDialog dialog(texts, config, picture, parent, &boxes);
      if (dialog.exec() != QDialog::Accepted) return std::nullopt;
      return TPictureSize{dialog.CurWidth(), dialog.CurHeight()};
    } catch (const std::bad_alloc&) {
    }
  }
  boxes.Error(LanguageText(texts, ctOutOfMemory));
  return std::nullopt;
}
