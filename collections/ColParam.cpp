/*
 * Builds the tool window and ties each list and check box to one byte of the shared configuration
 * record. A user's change runs through the handlers made by BindLevel and BindSwitch straight into
 * the record. The other way, UpdateControls copies the record to the controls with updating_ set,
 * so that the handlers write nothing back. The Photo preset takes that second way too: it changes
 * the record first and then shows it. ApplyEnableRule reads the level bytes, so it has to run
 * after they were stored.
 */
#include "collections/ColParam.h"
#include "localization/LanguageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "collections/TextConversion.h"

namespace {
constexpr int kLevelCount = 5;  // none, supersoft, soft, mean, deep
constexpr uint8_t kSoft = 2;

QCheckBox* NewSwitch(QWidget* parent, const QString& text, const char* name) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}
}  // namespace

// Qt::Tool makes this a floating window of its own even with a parent, and CustomizeWindowHint
// drops the default title bar hints so that only the title and the close box are asked for. The
// window keeps a reference to `config`, so the record must outlive it.
TColCorParam::TColCorParam(QWidget* parent, const TTextSource& texts, TConfigRecord& config)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      config_(config) {
  const auto text = [&](TCorrectionParametersText position) { return LanguageText(texts, position); };
  setObjectName(QStringLiteral("ColCorParam"));
  setWindowTitle(text(cpCaption));

  auto* grbLevel = new QGroupBox(text(cpLevel), this);
  auto* lbWhite = new QLabel(text(cpWhiteHues), grbLevel);
  auto* lbBlack = new QLabel(text(cpBlackHues), grbLevel);
  cmbWhite_ = new QComboBox(grbLevel);
  cmbWhite_->setObjectName(QStringLiteral("cmbWhite"));
  cmbBlack_ = new QComboBox(grbLevel);
  cmbBlack_->setObjectName(QStringLiteral("cmbBlack"));
  for (QComboBox* list : {cmbWhite_, cmbBlack_}) {
    list->clear();
    // The list index is the level byte itself, so the texts from cpLevelNone on must stay
    // consecutive and in level order: index 2 shows cpLevelNone + 2 and stores 2, which is kSoft.
    for (int i = 0; i < kLevelCount; ++i) list->addItem(text(TCorrectionParametersText(cpLevelNone + i)));
    list->setMaxVisibleItems(kLevelCount);
  }
  lbWhite->setBuddy(cmbWhite_);
  lbBlack->setBuddy(cmbBlack_);
  auto* levelLayout = new QGridLayout(grbLevel);
  levelLayout->addWidget(lbWhite, 0, 0);
  levelLayout->addWidget(lbBlack, 0, 1);
  levelLayout->addWidget(cmbWhite_, 1, 0);
  levelLayout->addWidget(cmbBlack_, 1, 1);

  auto* grbContrast = new QGroupBox(text(cpContrast), this);
  chbWhiteHues_ = NewSwitch(grbContrast, text(cpWhiteHues), "chbWhiteHues");
  chbBlackHues_ = NewSwitch(grbContrast, text(cpBlackHues), "chbBlackHues");
  auto* contrastLayout = new QVBoxLayout(grbContrast);
  contrastLayout->addWidget(chbWhiteHues_);
  contrastLayout->addWidget(chbBlackHues_);

  auto* grbGet = new QGroupBox(text(cpGet), this);
  chbWhiteSheet_ = NewSwitch(grbGet, text(cpWhiteSheet), "chbWhiteSheet");
  chbBlackPaint_ = NewSwitch(grbGet, text(cpBlackPaint), "chbBlackPaint");
  auto* getLayout = new QVBoxLayout(grbGet);
  getLayout->addWidget(chbWhiteSheet_);
  getLayout->addWidget(chbBlackPaint_);

  btPhoto_ = new QPushButton(text(cpPhoto), this);
  btPhoto_->setObjectName(QStringLiteral("btPhoto"));
  btPhoto_->setToolTip(text(cpPhotoHint));
  btHelp_ = new QPushButton(LanguageText(texts, ctHelp), this);
  btHelp_->setObjectName(QStringLiteral("btHelp"));
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btPhoto_);
  buttons->addWidget(btHelp_);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(grbLevel);
  layout->addWidget(grbContrast);
  layout->addWidget(grbGet);
  layout->addLayout(buttons);

  // Bound only now that the lists are filled: the first item added to an empty list becomes
  // current, and a handler already connected would store level 0 in the record.
  BindLevel(cmbWhite_, config_.WhiteLevel);
  BindLevel(cmbBlack_, config_.BlackLevel);
  BindSwitch(chbWhiteHues_, config_.WhiteContrast);
  BindSwitch(chbBlackHues_, config_.BlackContrast);
  BindSwitch(chbWhiteSheet_, config_.WhiteSheet);
  BindSwitch(chbBlackPaint_, config_.BlackPaint);
  connect(btPhoto_, &QPushButton::clicked, this, [this] {
    emit OnPhoto();
    ApplyPhotoPreset();
  });
  connect(btHelp_, &QPushButton::clicked, this, [this] { emit OnHelp(kHelpContext); });

  UpdateControls();
  // At least 450 × 57, and larger where the texts of a language need more room.
  resize(sizeHint().expandedTo(QSize(450, 57)));
  // Registered last, so that a notice finds every control already built.
  configListening_ = ConfigNotifier().Listen([this] { UpdateControls(); });
}

void TColCorParam::BindLevel(QComboBox* list, uint8_t& level) {
  connect(list, &QComboBox::currentIndexChanged, this, [this, &level](int index) {
    // Index −1 means that nothing is selected and is no level. The updating_ test also keeps a
    // damaged byte: a level of 9 is shown as index 4, and without the test that 4 would overwrite
    // the 9.
    if (updating_ || index < 0) return;
    level = uint8_t(index);
    ApplyEnableRule();
  });
}

void TColCorParam::BindSwitch(QCheckBox* box, uint8_t& flag) {
  connect(box, &QCheckBox::toggled, this, [this, &flag](bool checked) {
    if (!updating_) flag = checked ? 1 : 0;
  });
}

void TColCorParam::UpdateControls() {
  updating_ = true;
  // A damaged record may hold a level beyond "deep"; it is shown as "deep"
  // and its byte is left as it is until the user chooses.
  cmbWhite_->setCurrentIndex(std::min<int>(config_.WhiteLevel, kLevelCount - 1));
  cmbBlack_->setCurrentIndex(std::min<int>(config_.BlackLevel, kLevelCount - 1));
  chbWhiteHues_->setChecked(config_.WhiteContrast != 0);
  chbBlackHues_->setChecked(config_.BlackContrast != 0);
  chbWhiteSheet_->setChecked(config_.WhiteSheet != 0);
  chbBlackPaint_->setChecked(config_.BlackPaint != 0);
  updating_ = false;
  // The handlers did nothing while updating_ was set, and an unchanged index raises no signal at
  // all, so the switches are enabled or disabled here in every case.
  ApplyEnableRule();
}

void TColCorParam::ApplyPhotoPreset() {
  config_.WhiteLevel = config_.BlackLevel = kSoft;
  config_.WhiteContrast = config_.BlackContrast = config_.WhiteSheet = config_.BlackPaint = 1;
  UpdateControls();
}

void TColCorParam::ApplyEnableRule() {
  const bool white = config_.WhiteLevel != 0;
  const bool black = config_.BlackLevel != 0;
  chbWhiteHues_->setEnabled(white);
  chbWhiteSheet_->setEnabled(white);
  chbBlackHues_->setEnabled(black);
  chbBlackPaint_->setEnabled(black);
}

// Qt also sends show and hide events when the window system restores or minimizes the window, so
// the signal does not depend on a call of show() or hide().
void TColCorParam::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit OnVisibilityChanged(true);
}

void TColCorParam::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  emit OnVisibilityChanged(false);
}
