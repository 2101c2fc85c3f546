/*
 * Keeps three views of one colour in step: red, green and blue, their complements, and the
 * brightness, which is the largest component. A change enters through a slider, a typed text or a
 * button and reaches FieldChanged, which checks the number and passes it on to the other fields
 * and sliders. These updates call each other in circles and end because SetField and SetSlider do
 * nothing when the control already shows the value. components_ holds the colour itself and must
 * be up to date before a field is set, since the handlers read it again. Typed text waits in
 * typedField_ until ApplyTyped takes it.
 */
#include "collections/ColSelect.h"
#include "localization/LanguageText.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "collections/NumberText.h"
#include "collections/SystemBeep.h"
#include "collections/TextConversion.h"

namespace {

constexpr int kMaxComponent = 255;

struct TFieldNames {
  const char* label;
  const char* field;
  const char* slider;
};
// Indexed by TField, so the rows must keep the order of that enum.
constexpr TFieldNames kNames[TfrmColor::kFieldCount] = {
    {"lbR", "edtR", "ScrollBarR"},
    {"lbG", "edtG", "ScrollBarG"},
    {"lbB", "edtB", "ScrollBarB"},
    {"lbCyan", "edtC", "ScrollBarC"},
    {"lbMagenta", "edtM", "ScrollBarM"},
    {"lbYellow", "edtY", "ScrollBarY"},
    {"lbBrightness", "edtBr", "ScrollBarBr"},
};

// value × numerator / denominator to the nearest integer, halves to the even
// one, in exact integer arithmetic (a floating-point factor would turn the
// tie 100 × 255 / 200 = 127.5 into 127.49… or 127.50…).
int ScaleHalfEven(int value, int numerator, int denominator) {
  // The denominator must be above 0, and BrightnessChanged handles black separately for that
  // reason. Components reach at most 255 × 255 = 65025, far from overflow. For 100 × 255 / 200 the
  // quotient is 127 with remainder 100, a tie, and the odd 127 goes up to 128; 5 × 50 / 100 gives
  // 2 with remainder 50, and the even 2 stays.
  const int product = value * numerator;
  int quotient = product / denominator;
  const int twiceRemainder = 2 * (product % denominator);
  if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

// The text as a component: a whole number from 0 to 255.
bool ReadComponent(const QString& text, int32_t& value) {
  return ParseInteger(text.toStdString(), value) && value >= 0 && value <= kMaxComponent;
}

}  // namespace

TfrmColor::TfrmColor(QWidget* parent, const TTextSource& texts, const QString& title, uint8_t red,
                     uint8_t green, uint8_t blue, const std::string& comment)
    : QDialog(parent), components_{red, green, blue} {
  setWindowTitle(title);

  auto* previewPanel = new QFrame(this);
  previewPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  previewPanel->setFixedSize(317, 37);
  colorBox_ = new QWidget(previewPanel);
  colorBox_->setObjectName(QStringLiteral("ColorBox"));
  colorBox_->setAutoFillBackground(true);
  auto* previewLayout = new QHBoxLayout(previewPanel);
  previewLayout->setContentsMargins(2, 2, 2, 2);
  previewLayout->addWidget(colorBox_);

  auto* grid = new QGridLayout;
  for (int i = 0; i < kFieldCount; ++i) {
    auto* label = new QLabel(LanguageText(texts, TColorDialogText(cdRed + i)), this);
    label->setObjectName(QLatin1String(kNames[i].label));
    fields_[i] = new QLineEdit(this);
    fields_[i]->setObjectName(QLatin1String(kNames[i].field));
    // Three characters are enough for 255 but still let 999 in, so the range is checked in
    // FieldChanged.
    fields_[i]->setMaxLength(3);
    fields_[i]->setFixedWidth(fields_[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10);
    label->setBuddy(fields_[i]);
    sliders_[i] = new QScrollBar(Qt::Horizontal, this);
    sliders_[i]->setObjectName(QLatin1String(kNames[i].slider));
    sliders_[i]->setRange(0, kMaxComponent);
    sliders_[i]->setPageStep(16);
    // The brightness row stands apart from the two triples.
    const int row = i + (i >= fCyan ? 1 : 0) + (i == fBrightness ? 1 : 0);
    grid->addWidget(label, row, 0);
    grid->addWidget(fields_[i], row, 1);
    grid->addWidget(sliders_[i], row, 2);
    // textEdited comes only from the user's typing. The setText calls in SetField do not raise it,
    // so updates made by the program never count as typing.
    connect(fields_[i], &QLineEdit::textEdited, this, [this, i] { FieldEdited(i); });
    connect(fields_[i], &QLineEdit::editingFinished, this, [this] { ApplyTyped(true); });
    // The arrows and the slider act at once, after any typing is applied.
    connect(sliders_[i], &QScrollBar::actionTriggered, this, [this] { ApplyTyped(true); });
    connect(sliders_[i], &QScrollBar::valueChanged, this, [this, i](int value) { SetField(i, value); });
  }
  // Rows 3 and 7 hold no controls: red to blue take rows 0 to 2, cyan to yellow 4 to 6 and
  // brightness 8.
  grid->setRowMinimumHeight(3, 4);
  grid->setRowMinimumHeight(7, 4);
  grid->setColumnMinimumWidth(2, 200);

  typingPause_ = new QTimer(this);
  typingPause_->setSingleShot(true);
  typingPause_->setInterval(kTypingPauseMs);
  connect(typingPause_, &QTimer::timeout, this, [this] { ApplyTyped(false); });

  auto* btGray = new QPushButton(LanguageText(texts, cdMakeGray), this);
  btGray->setObjectName(QStringLiteral("btGray"));
  auto* btPalette = new QPushButton(LanguageText(texts, cdSystemPalette), this);
  btPalette->setObjectName(QStringLiteral("btPalette"));
  auto* lbCommentary = new QLabel(LanguageText(texts, cdCommentary), this);
  lbCommentary->setObjectName(QStringLiteral("lbCommentary"));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo"));
  memo_->setTabChangesFocus(true);
  lbCommentary->setBuddy(memo_);
  auto* btOk = new QPushButton(QStringLiteral("OK"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  auto* btCancel = new QPushButton(LanguageText(texts, ctCancel), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  connect(btGray, &QPushButton::clicked, this, &TfrmColor::MakeGray);
  connect(btPalette, &QPushButton::clicked, this, &TfrmColor::ChooseSystemColor);
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* left = new QVBoxLayout;
  left->addWidget(previewPanel);
  left->addLayout(grid);
  left->addStretch();
  auto* colourButtons = new QHBoxLayout;
  colourButtons->addWidget(btGray);
  colourButtons->addWidget(btPalette);
  auto* dialogButtons = new QHBoxLayout;
  dialogButtons->addStretch();
  dialogButtons->addWidget(btOk);
  dialogButtons->addWidget(btCancel);
  auto* right = new QVBoxLayout;
  right->addLayout(colourButtons);
  right->addWidget(lbCommentary);
  right->addWidget(memo_, 1);
  right->addLayout(dialogButtons);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(right, 1);

  // The fields are still empty, so each differs from its number and the first SetField starts the
  // whole chain. All three components were stored beforehand, because the brightness is taken from
  // their maximum as soon as red is set.
  for (int c = fRed; c <= fBlue; ++c) SetField(c, components_[c]);
  memo_->setPlainText(CommentToText(comment));
  ShowColor();
  resize(sizeHint().expandedTo(QSize(537, 256)));
}

std::string TfrmColor::Comment() const { return TextToComment(memo_->toPlainText()); }

void TfrmColor::accept() {
  ApplyTyped(true);
  QDialog::accept();
}

void TfrmColor::SetField(int field, int value) {
  const QString text = QString::number(value);
  if (fields_[field]->text() == text) return;
  fields_[field]->setText(text);
  FieldChanged(field, text);
}

// Typing in another field first finishes the one before. Each further key restarts the pause.
void TfrmColor::FieldEdited(int field) {
  if (typedField_ != field) ApplyTyped(true);
  typedField_ = field;
  typingPause_->start();
}

void TfrmColor::ApplyTyped(bool finished) {
  typingPause_->stop();
  const int field = typedField_;
  if (field < 0) return;
  const QString text = fields_[field]->text();
  // A pause in the middle of a number applies only what is already a valid
  // number; an empty or wrong text is answered when the typing is finished.
  int32_t value = 0;
  if (!finished && !ReadComponent(text, value)) return;
  FieldChanged(field, text);
  if (!finished) return;
  // Cleared only after FieldChanged, because BrightnessChanged looks at typedField_ to tell typing
  // from other changes. A mere pause leaves both members alone, so digits typed after it still
  // belong to the same entry.
  typedField_ = -1;
  typedFrom_.reset();
}

void TfrmColor::SetSlider(int field, int value) {
  if (sliders_[field]->value() != value) sliders_[field]->setValue(value);
}

void TfrmColor::FieldChanged(int field, const QString& text) {
  int32_t value = 0;
  if (!ReadComponent(text, value)) {
    // The replacement text runs this handling again with 255.
    SystemBeep();
    SetField(field, kMaxComponent);
    return;
  }
  if (field <= fBlue) {
    ComponentChanged(field, value);
  } else if (field <= fYellow) {
    SetSlider(field, value);
    // The colour is changed through its component: cyan 55 sets red to 200, and red sets cyan to
    // 255 − 200 = 55, which is already shown, so the circle ends there.
    SetField(field - fCyan, kMaxComponent - value);
  } else {
    BrightnessChanged(value);
  }
}

// Stores the component before anything else, as the maximum below covers all three. When that
// maximum moves the brightness field, BrightnessChanged scales by value / value and leaves the
// colour as it is: (50, 100, 40) with brightness 100 stays (50, 100, 40).
void TfrmColor::ComponentChanged(int component, int value) {
  components_[component] = value;
  SetSlider(component, value);
  SetField(component + fCyan, kMaxComponent - value);
  SetField(fBrightness, *std::max_element(components_.begin(), components_.end()));
  ShowColor();
}

void TfrmColor::BrightnessChanged(int value) {
  SetSlider(fBrightness, value);
  // While brightness is typed, each number scales the colour from before the
  // typing, unless something else changed the colour in between.
  if (typedField_ == fBrightness) {
    // With (200, 100, 40), typing 20 and pausing gives (20, 10, 4). Going on to 200 scales from
    // the kept (200, 100, 40) and restores it exactly, without the rounding of the small numbers.
    // If components_ no longer equals typedResult_, the current colour becomes the new start.
    if (!typedFrom_ || components_ != typedResult_) typedFrom_ = components_;
  } else {
    typedFrom_.reset();
  }
  const std::array<int, 3> from = typedFrom_.value_or(components_);
  const int brightest = *std::max_element(from.begin(), from.end());
  // Black has no proportions to keep and becomes a gray of the typed value. All components are
  // computed before the fields are set: scaling (200, 100, 40) to 20 in a single loop would set
  // red to 20, find the maximum 100 and push the brightness back up to 100.
  for (int c = fRed; c <= fBlue; ++c)
    components_[c] = brightest == 0 ? value : ScaleHalfEven(from[c], value, brightest);
  typedResult_ = components_;
  for (int c = fRed; c <= fBlue; ++c) SetField(c, components_[c]);
  ShowColor();
}

void TfrmColor::MakeGray() {
  const int brightest = *std::max_element(components_.begin(), components_.end());
  // The maximum was read before the loop and does not change in it, so (200, 100, 40) becomes
  // (200, 200, 200).
  for (int c = fRed; c <= fBlue; ++c) SetField(c, brightest);
}

void TfrmColor::ChooseSystemColor() {
  const QColor chosen = QColorDialog::getColor(QColor(Red(), Green(), Blue()), this);
  // A cancelled colour dialog returns an invalid colour, and the present one stays.
  if (!chosen.isValid()) return;
  // Moving a slider raises valueChanged, which runs the same chain as dragging it.
  SetSlider(fRed, chosen.red());
  SetSlider(fGreen, chosen.green());
  SetSlider(fBlue, chosen.blue());
}

void TfrmColor::ShowColor() {
  QPalette palette = colorBox_->palette();
  // The box has autoFillBackground set, so Qt paints it with the Window colour of its palette.
  palette.setColor(QPalette::Window, QColor(Red(), Green(), Blue()));
  colorBox_->setPalette(palette);
}
