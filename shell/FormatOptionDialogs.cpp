/*
 * Asks for a format's options before a save and writes the answers into the settings block.
 * ConfirmFormatOptions picks the dialog by extension and runs it; the constructors show the stored
 * values, and accept writes them back. Each accept stores its own value first and then calls its
 * base, which stores the "Display" flag and closes the dialog. The dialogs hold references into
 * the settings, so the settings block must outlive them.
 */
#include "shell/FormatOptionDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/DialogControls.h"
#include "shell/ShellText.h"

namespace {

// Captions the language file has no positions for; they name the formats'
// own terms.
constexpr char kPackbits[] = "Packbits";
constexpr char kInterlacing[] = "Interlacing";
constexpr char kInterlaced[] = "Interlaced";
constexpr char kNoninterlaced[] = "Noninterlaced";

}  // namespace

// Binds to the caller's flag and only reads it here; the check box holds the user's answer until
// accept. The derived constructor must still call LayOut, since its choices do not exist yet at
// this point.
TFormatOptionsDialog::TFormatOptionsDialog(const TTextSource& texts, uint8_t& shown, TInputOutputText caption,
                                           const char* name, QWidget* parent)
    : TCentredDialog(parent),
      Texts(texts),
      Shown(shown),
      chbDisplay(new QCheckBox(LanguageText(texts, ioDisplay), this)) {
  setObjectName(name);
  setWindowTitle(LanguageText(texts, caption));
  chbDisplay->setObjectName("chbDisplay");
  chbDisplay->setChecked(shown != 0);
}

// To be called once per dialog, because a widget takes a single top-level layout. The fixed size
// constraint keeps the dialog at the size its contents ask for, so the user cannot resize it.
void TFormatOptionsDialog::LayOut(QWidget* choices) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(choices);
  layout->addWidget(chbDisplay);
  layout->addWidget(MakeButtons(Texts));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Cancel ends in reject, which is not overridden, so the flag stays as it was.
void TFormatOptionsDialog::accept() {
  Shown = chbDisplay->isChecked() ? 1 : 0;
  TCentredDialog::accept();
}

TTwoChoiceOptionsDialog::TTwoChoiceOptionsDialog(const TTextSource& texts, uint8_t& shown,
                                                 TInputOutputText caption, const char* name,
                                                 const QString& groupCaption, const char* groupName,
                                                 const TChoice& first, const TChoice& second,
                                                 bool secondChecked, QWidget* parent)
    : TFormatOptionsDialog(texts, shown, caption, name, parent),
      rbtFirst(MakeNamedRadio(first.Caption, first.Name, this)),
      rbtSecond(MakeNamedRadio(second.Caption, second.Name, this)) {
  (secondChecked ? rbtSecond : rbtFirst)->setChecked(true);
  // The radio buttons start as children of the dialog, and adding them to the group's layout makes
  // them children of the group. They share a parent throughout, which is what makes Qt uncheck one
  // when the other is checked.
  auto* group = new QGroupBox(groupCaption, this);
  group->setObjectName(groupName);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(rbtFirst);
  layout->addWidget(rbtSecond);
  LayOut(group);
}

bool TTwoChoiceOptionsDialog::SecondChecked() const { return rbtSecond->isChecked(); }

// Only the stored value 1 checks "Packbits". Another value, such as 5, shows as uncompressed and
// becomes 0 on OK.
TTiffOptionsDialog::TTiffOptionsDialog(const TTextSource& texts, TLocalSettings& local, QWidget* parent)
    : TTwoChoiceOptionsDialog(texts, local.ShowTiffOptions, ioTiffCaption, "TiffOptionsDialog",
                              LanguageText(texts, ioTiffCompression), "grbCompression",
                              {LanguageText(texts, ioTiffUncompressed), "rbtUncompressed"},
                              {QString::fromLatin1(kPackbits), "rbtPackbits"}, local.TiffCompression == 1,
                              parent),
      Local(local) {}

void TTiffOptionsDialog::accept() {
  Local.TiffCompression = SecondChecked() ? 1 : 0;
  TTwoChoiceOptionsDialog::accept();
}

// "Interlaced" is the first button and "Noninterlaced" the second, so the second is checked when
// the stored flag is 0. The sense is therefore the reverse of the TIFF dialog's, here and in
// accept.
TPngOptionsDialog::TPngOptionsDialog(const TTextSource& texts, TLocalSettings& local, QWidget* parent)
    : TTwoChoiceOptionsDialog(
          texts, local.ShowPngOptions, ioPngCaption, "PngOptionsDialog", QString::fromLatin1(kInterlacing),
          "grbInterlacing", {QString::fromLatin1(kInterlaced), "rbtInterlaced"},
          {QString::fromLatin1(kNoninterlaced), "rbtNoninterlaced"}, local.PngInterlaced == 0, parent),
      Local(local) {}

void TPngOptionsDialog::accept() {
  // The reverse of the constructor's test: second button checked gives 0, first gives 1. Change
  // both together, or the dialog would show the opposite of what it stored.
  Local.PngInterlaced = SecondChecked() ? 0 : 1;
  TTwoChoiceOptionsDialog::accept();
}

TJpegOptionsDialog::TJpegOptionsDialog(const TTextSource& texts, TLocalSettings& local, QWidget* parent)
    : TFormatOptionsDialog(texts, local.ShowJpegOptions, ioJpegCaption, "JpegOptionsDialog", parent),
      Local(local),
      lstQuality(new QListWidget(this)) {
  lstQuality->setObjectName("lstQuality");
  // Nine rows, 0 to 8: row 0 is "10%" and stands for quality 1, row 8 is "90%" and stands for
  // quality 9.
  for (int percent = 10; percent <= 90; percent += 10)
    lstQuality->addItem(QStringLiteral("%1%").arg(percent));
  // A stored quality outside 1..9 (a damaged settings block) shows its nearest.
  lstQuality->setCurrentRow(std::clamp(local.JpegQuality, 1, 9) - 1);
  // Room for all nine rows plus the frame above and below, so that nothing scrolls: rows of 18
  // pixels and a frame of 1 give 164. The rows must be there already, as an empty list has no row
  // height to give.
  lstQuality->setFixedHeight(lstQuality->sizeHintForRow(0) * 9 + 2 * lstQuality->frameWidth());
  // A double click on a quality chooses it and closes the dialog as OK does.
  connect(lstQuality, &QListWidget::itemDoubleClicked, this, &TJpegOptionsDialog::accept);

  auto* group = new QGroupBox(LanguageText(texts, ioJpegQuality), this);
  group->setObjectName("grbQuality");
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(lstQuality);
  LayOut(group);
}

void TJpegOptionsDialog::accept() {
  // With no current row the list answers -1, which the clamp turns into row 0 and so quality 1.
  // Row 6, "70%", is stored as 7.
  Local.JpegQuality = std::clamp(lstQuality->currentRow(), 0, 8) + 1;
  TFormatOptionsDialog::accept();
}

// The extension is compared exactly, dot and lower case included: ".TIF" or ".jpeg" matches no
// branch, so no dialog appears and the answer is true.
bool ConfirmFormatOptions(std::string_view extension, const TTextSource& texts, TLocalSettings& local,
                          QWidget* parent) {
  // The dialog is a temporary that lives until exec returns. By then accept has written the
  // settings, so the caller can save with the new values at once.
  if (extension == ".tif" && local.ShowTiffOptions)
    return TTiffOptionsDialog(texts, local, parent).exec() == QDialog::Accepted;
  if (extension == ".png" && local.ShowPngOptions)
    return TPngOptionsDialog(texts, local, parent).exec() == QDialog::Accepted;
  if (extension == ".jpg" && local.ShowJpegOptions)
    return TJpegOptionsDialog(texts, local, parent).exec() == QDialog::Accepted;
  return true;
}
