/*
 * Shows the favourite gammas as a sorted list of texts and passes values between it and the gamma
 * edit. A click goes through Choose, which parses the text, sets the edit and then reports the
 * value the edit holds. Adding goes the other way, from the edit's value to a new text. The panel
 * keeps no numbers of its own, so Items returns just what the list shows.
 */
#include "collections/GammaPanel.h"
#include "localization/LanguageText.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>

#include "collections/GammaList.h"
#include "collections/NumberText.h"
#include "collections/RealEdit.h"
#include "collections/TextConversion.h"

namespace {

QToolButton* NewFlatButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  return button;
}
}  // namespace

TGammaPanel::TGammaPanel(QWidget* parent, const TTextSource& texts, TRealEdit& gammaEdit)
    : QFrame(parent), gammaEdit_(gammaEdit) {
  setObjectName(QStringLiteral("panelGammas"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);

  lbGammas_ = new QLabel(LanguageText(texts, bpGammas), this);
  lbGammas_->setObjectName(QStringLiteral("lbGammas"));
  lstGammas_ = new QListWidget(this);
  lstGammas_->setObjectName(QStringLiteral("lstGammas"));
  lstGammas_->setToolTip(LanguageText(texts, bpGammaListHint));
  // Sorting compares characters, not numbers, so "10.00" stands before "2.20".
  lstGammas_->setSortingEnabled(true);
  btAddGamma_ = NewFlatButton(this, "btAddGamma");
  btAddGamma_->setText(LanguageText(texts, bpAddGamma));
  btAddGamma_->setToolTip(LanguageText(texts, bpAddGammaHint));
  btDeleteGamma_ = NewFlatButton(this, "btDeleteGamma");
  btDeleteGamma_->setText(LanguageText(texts, bpDeleteGamma));
  btDeleteGamma_->setToolTip(LanguageText(texts, bpDeleteGammaHint));
  btClose_ = NewFlatButton(this, "btCloseGammas");
  btClose_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  btClose_->setIconSize(QSize(8, 8));

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(2);
  layout->addWidget(lbGammas_, 0, 0);
  layout->addWidget(btClose_, 0, 1, Qt::AlignRight);
  layout->addWidget(lstGammas_, 1, 0, 1, 2);
  layout->addWidget(btAddGamma_, 2, 0);
  layout->addWidget(btDeleteGamma_, 2, 1);

  connect(lstGammas_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Choose(item, false); });
  // The first click of a double click already chooses the value; this signal chooses it again and
  // closes the panel.
  connect(lstGammas_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { Choose(item, true); });
  connect(btAddGamma_, &QToolButton::clicked, this, &TGammaPanel::AddCurrentGamma);
  connect(btDeleteGamma_, &QToolButton::clicked, this, &TGammaPanel::DeleteSelected);
  connect(btClose_, &QToolButton::clicked, this, &QWidget::hide);

  SetItems(DesignedGammas());
  resize(sizeHint());
  // An explicitly hidden child stays hidden when its parent is shown, until Toggle shows it.
  hide();
}

void TGammaPanel::SetItems(const std::vector<std::string>& items) {
  lstGammas_->clear();
  for (const std::string& item : items) lstGammas_->addItem(QString::fromStdString(item));
  // Row 0 is the lowest text after sorting, not the first one given. An empty list has no row to
  // select.
  lstGammas_->setCurrentRow(0);
}

std::vector<std::string> TGammaPanel::Items() const {
  std::vector<std::string> items;
  items.reserve(size_t(lstGammas_->count()));
  for (int i = 0; i < lstGammas_->count(); ++i) items.push_back(lstGammas_->item(i)->text().toStdString());
  return items;
}

void TGammaPanel::PlaceOver(const QWidget& anchor, const QWidget& bottomPanel) {
  QWidget* parent = parentWidget();
  if (!parent) return;
  // Anchor and bottom panel may have different parents, so both points go through global
  // coordinates. With the bottom panel's top at 500 and a height of 120, the panel is placed at y
  // = 380.
  const QPoint client = anchor.mapToGlobal(anchor.contentsRect().topLeft());
  const QPoint bottomTop = bottomPanel.mapToGlobal(QPoint(0, 0));
  move(parent->mapFromGlobal(client).x(), parent->mapFromGlobal(bottomTop).y() - height());
}

void TGammaPanel::Toggle(const QWidget& anchor, const QWidget& bottomPanel) {
  // isHidden() tells the panel's own state even while its parent is not visible. The position is
  // set before showing, so the panel does not appear at its old place, and raise() puts it above
  // its siblings.
  if (isHidden()) PlaceOver(anchor, bottomPanel);
  setHidden(!isHidden());
  if (!isHidden()) raise();
}

void TGammaPanel::AddCurrentGamma() {
  lstGammas_->addItem(QString::fromStdString(FormatFixed(gammaEdit_.Value(), gammaEdit_.AfterPoint())));
}

void TGammaPanel::DeleteSelected() {
  QListWidgetItem* item = lstGammas_->currentItem();
  // An item can be current without being selected; then nothing is deleted.
  if (!item || !item->isSelected()) return;
  // The destructor of a QListWidgetItem takes the item out of its list.
  delete item;
  if (lstGammas_->count() > 0) lstGammas_->setCurrentRow(0);
}

void TGammaPanel::Choose(const QListWidgetItem* item, bool close) {
  long double value = 0;
  // A text that is no number changes nothing and leaves the panel open, even on a double click.
  if (!item || !ParseReal(item->text().toStdString(), value)) return;
  gammaEdit_.SetValue(value);
  emit OnGammaChosen(gammaEdit_.Value());
  if (close) hide();
}
