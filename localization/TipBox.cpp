/*
 * Shows one technique at a time in a dialog and keeps the position in the caller's settings block.
 * The constructor builds the widgets, measures every technique and then shows the stored one; Next
 * advances the stored number and shows the result, and closing advances it once more. The start-up
 * function reads the number only after the box has closed, so the example's name is worked out by
 * stepping back one.
 */
#include "localization/TipBox.h"

#include <algorithm>
#include <string>

#include "localization/LanguageText.h"
#include "localization/TextFormat.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLabel* WrappedLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  // Plain text keeps markup in a language file from being interpreted.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

int NextTechnique(int number) { return number >= 1 && number < kTechniqueCount ? number + 1 : 1; }

QString TechniqueExampleName(int storedNumber) {
  // Stored 4 gives 3, while stored 1 gives 0 and so the last technique, 15.
  const int shown = storedNumber - 1;
  return QStringLiteral("Example%1").arg(shown == 0 ? kTechniqueCount : shown);
}

// Texts and settings are held by reference, so both must outlive the box.
TTipBox::TTipBox(const TTextSource& texts, TLocalSettings& settings, QWidget* parent)
    : QDialog(parent),
      Texts(texts),
      Settings(settings),
      lbTipNumber(new QLabel(this)),
      lbTip(WrappedLabel(this, "lbTip")),
      lbComment(WrappedLabel(this, "lbComment")),
      btYes(new QPushButton(LanguageText(texts, ctYes), this)),
      btNo(new QPushButton(LanguageText(texts, ctNo), this)),
      btNext(new QPushButton(LanguageText(texts, ctNext), this)),
      chbDisplay(new QCheckBox(LanguageText(texts, tdDisplay), this)) {
  setObjectName("TipBox");
  setWindowTitle(LanguageText(texts, tdCaption));
  lbTipNumber->setObjectName("lbTipNumber");
  btYes->setObjectName("btYes");
  btNo->setObjectName("btNo");
  btNext->setObjectName("btNext");
  chbDisplay->setObjectName("chbDisplay");

  // The sunken panel in the tooltip colours, as a note on the desk.
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // A child widget lets its parent's background show through by default, so without this the
  // tooltip colour would not appear.
  panel->setAutoFillBackground(true);
  QPalette notePalette = panel->palette();
  notePalette.setColor(QPalette::Window, notePalette.color(QPalette::ToolTipBase));
  notePalette.setColor(QPalette::WindowText, notePalette.color(QPalette::ToolTipText));
  panel->setPalette(notePalette);
  panel->setMinimumSize(313, 177);
  QFont headingFont = lbTipNumber->font();
  headingFont.setBold(true);
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
  lbTipNumber->setFont(headingFont);
  lbTip->setMinimumSize(295, 111);
  lbComment->setText(LanguageText(texts, tdComment));

  auto* note = new QVBoxLayout(panel);
  note->addWidget(lbTipNumber);
  note->addWidget(lbTip, 1);
  note->addWidget(lbComment);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btYes);
  buttons->addWidget(btNo);
  buttons->addWidget(btNext);
  buttons->addStretch();

  auto* top = new QHBoxLayout;
  top->addWidget(panel, 1);
  top->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(chbDisplay);
  setMinimumSize(410, 214);

  btYes->setDefault(true);
  connect(btYes, &QPushButton::clicked, this, &QDialog::accept);
  connect(btNo, &QPushButton::clicked, this, &QDialog::reject);
  connect(btNext, &QPushButton::clicked, this, &TTipBox::NextClicked);
  // Set before the connection below, so that showing the stored choice does not itself write to
  // the settings.
  chbDisplay->setChecked(Settings.ShowTechniques != 0);
  // Takes effect at the next start, once the block has been written back.
  connect(chbDisplay, &QCheckBox::toggled, this, [this](bool on) { Settings.ShowTechniques = on ? 1 : 0; });

  // Measuring leaves the last technique's text in the label, so the stored one has to be shown
  // afterwards.
  FitLongestTechnique();
  ShowTechnique(Settings.TechniqueNumber);
}

QString TTipBox::HeadingText() const { return lbTipNumber->text(); }
QString TTipBox::TipText() const { return lbTip->text(); }

QString TTipBox::TechniqueText(int number) const {
  if (number < 1 || number > kTechniqueCount) return {};
  // Numbers count from 1 and text positions from tdFirstTechnique, so technique 1 is at offset 0
  // and technique 15 at offset 14.
  return LanguageText(Texts, TTechniquesText(tdFirstTechnique + number - 1)) + "\n\n" +
         QString::fromStdString(FormatText(SectionText(Texts, tdQuestion), {std::to_string(number)}));
}

void TTipBox::ShowTechnique(int number) {
  lbTipNumber->setText(LanguageText(Texts, tdHeading) + ' ' + QString::number(number));
  lbTip->setText(TechniqueText(number));
}

void TTipBox::FitLongestTechnique() {
  // Measured at the least width the field gets; a wider box only needs less.
  int height = lbTip->minimumHeight();
  // The search starts from the height already set, 111, so short texts cannot shrink the field.
  for (int number = 1; number <= kTechniqueCount; ++number) {
    lbTip->setText(TechniqueText(number));
    height = std::max(height, lbTip->heightForWidth(lbTip->minimumWidth()));
  }
  lbTip->setMinimumHeight(height);
}

void TTipBox::NextClicked() {
  Settings.TechniqueNumber = NextTechnique(Settings.TechniqueNumber);
  ShowTechnique(Settings.TechniqueNumber);
}

void TTipBox::done(int result) {
  // done() can come twice (a button and then the close of the window); the
  // number advances once per showing.
  if (!Closed) {
    Closed = true;
    Settings.TechniqueNumber = NextTechnique(Settings.TechniqueNumber);
  }
  QDialog::done(result);
}

void TTipBox::showEvent(QShowEvent* event) {
  // A box shown again counts as a new showing, so its closing may advance the number again.
  Closed = false;
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  // The centre of the screen's available area less the centre of the box gives the top left corner
  // to move to.
  if (screen) move(screen->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

bool ShowTechniquesAtStartup(const TTextSource& texts, TLocalSettings& settings,
                             const std::function<void(const QString& exampleName)>& playBuiltIn,
                             QWidget* parent) {
  if (settings.ShowTechniques == 0) return false;
  bool yes = false;
  {
    // The inner scope destroys the box before the example is played.
    TTipBox box(texts, settings, parent);
    yes = box.exec() == QDialog::Accepted;
  }
  if (!yes) return false;
  // Closing has already advanced the number: after technique 15 it holds 1, and the name comes out
  // as Example15.
  if (playBuiltIn) playBuiltIn(TechniqueExampleName(settings.TechniqueNumber));
  return true;
}
