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
  const int product = value * numerator;
  int quotient = product / denominator;
  const int twiceRemainder = 2 * (product % denominator);
  if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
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
    connect(fields_[i], &QLineEdit::textChanged, this,
            [this, i](const QString& text) { FieldChanged(i, text); });
    connect(sliders_[i], &QScrollBar::valueChanged, this, [this, i](int value) { SetField(i, value); });
  }
  grid->setRowMinimumHeight(3, 4);
  grid->setRowMinimumHeight(7, 4);
  grid->setColumnMinimumWidth(2, 200);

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

  for (int c = fRed; c <= fBlue; ++c) SetField(c, components_[c]);
  memo_->setPlainText(CommentToText(comment));
  ShowColor();
  resize(sizeHint().expandedTo(QSize(537, 256)));
}

std::string TfrmColor::Comment() const { return TextToComment(memo_->toPlainText()); }

void TfrmColor::SetField(int field, int value) {
  const QString text = QString::number(value);
  if (fields_[field]->text() != text) fields_[field]->setText(text);
}

void TfrmColor::SetSlider(int field, int value) {
  if (sliders_[field]->value() != value) sliders_[field]->setValue(value);
}

void TfrmColor::FieldChanged(int field, const QString& text) {
  int32_t value = 0;
  if (!ParseInteger(text.toStdString(), value) || value < 0 || value > kMaxComponent) {
    // The replacement text runs this handling again with 255.
    SystemBeep();
    fields_[field]->setText(QString::number(kMaxComponent));
    return;
  }
  if (field <= fBlue) {
    ComponentChanged(field, value);
  } else if (field <= fYellow) {
    SetSlider(field, value);
    SetField(field - fCyan, kMaxComponent - value);
  } else {
    BrightnessChanged(value);
  }
}

void TfrmColor::ComponentChanged(int component, int value) {
  components_[component] = value;
  SetSlider(component, value);
  SetField(component + fCyan, kMaxComponent - value);
  SetField(fBrightness, *std::max_element(components_.begin(), components_.end()));
  ShowColor();
}

void TfrmColor::BrightnessChanged(int value) {
  SetSlider(fBrightness, value);
  const int brightest = *std::max_element(components_.begin(), components_.end());
  for (int& component : components_)
    component = brightest == 0 ? value : ScaleHalfEven(component, value, brightest);
  for (int c = fRed; c <= fBlue; ++c) SetField(c, components_[c]);
  ShowColor();
}

void TfrmColor::MakeGray() {
  const int brightest = *std::max_element(components_.begin(), components_.end());
  for (int c = fRed; c <= fBlue; ++c) SetField(c, brightest);
}

void TfrmColor::ChooseSystemColor() {
  const QColor chosen = QColorDialog::getColor(QColor(Red(), Green(), Blue()), this);
  if (!chosen.isValid()) return;
  SetSlider(fRed, chosen.red());
  SetSlider(fGreen, chosen.green());
  SetSlider(fBlue, chosen.blue());
}

void TfrmColor::ShowColor() {
  QPalette palette = colorBox_->palette();
  palette.setColor(QPalette::Window, QColor(Red(), Green(), Blue()));
  colorBox_->setPalette(palette);
}
