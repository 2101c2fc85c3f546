/*
 * Keeps a list of example files and plays them through a player it shares with others. PlayEntry
 * loads a file into the player's own script, hides the dialog and starts the playback; the
 * player's PlayFinished signal then either queues the next entry or brings the dialog back.
 * playAll_, currentIndex_ and startedHere_ carry the run from one call to the next, and showEvent
 * ends it by resetting both flags. Row n of lstFileNames stands for files_[n], so the two must be
 * changed together.
 */
#include "examples/PlayShow.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "examples/BlockingWait.h"
#include "examples/ExampleFiles.h"
#include "examples/ExamplePlayer.h"
#include "localization/LanguageText.h"

namespace {

constexpr int kHelpContext = 12;

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QStringList ChooseExampleFiles(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, QString(), folder, QStringLiteral("Example (*.shw)"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Several files can be chosen at once. Cancel gives an empty list, on which OpenExamples leaves
  // the present list alone.
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setDefaultSuffix(QStringLiteral("shw"));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

}  // namespace

TPlayShowDlg::TPlayShowDlg(TExamplePlayer& player, const TTextSource& texts, const TMessageBoxes& boxes,
                           QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), player_(player), texts_(texts), boxes_(boxes) {
  setObjectName(QStringLiteral("PlayShowDlg"));
  lbExamplesList = Named(new QLabel(this), "lbExamplesList");
  lstFileNames = Named(new QListWidget(this), "lstFileNames");
  btLoadShow = Named(new QPushButton(this), "btLoadShow");
  btPlay = Named(new QPushButton(this), "btPlay");
  btPlayAll = Named(new QPushButton(this), "btPlayAll");
  btHelp = Named(new QPushButton(this), "btHelp");
  btClose = Named(new QPushButton(this), "btClose");
  grbSpeed = Named(new QGroupBox(this), "grbSpeed");
  seSpeed = Named(new QSpinBox(grbSpeed), "seSpeed");
  seSpeed->setRange(TExamplePlayer::kMinSpeed, TExamplePlayer::kMaxSpeed);
  seSpeed->setToolTip(QStringLiteral("1..20"));
  chbPlayCyclically = Named(new QCheckBox(this), "chbPlayCyclically");
  grbKeys = Named(new QGroupBox(this), "grbKeys");
  lbKey1 = Named(new QLabel(grbKeys), "lbKey1");
  lbKey2 = Named(new QLabel(grbKeys), "lbKey2");
  lbKey3 = Named(new QLabel(grbKeys), "lbKey3");

  auto* speedColumn = new QVBoxLayout(grbSpeed);
  speedColumn->addWidget(seSpeed);
  auto* keysColumn = new QVBoxLayout(grbKeys);
  for (QLabel* key : {lbKey1, lbKey2, lbKey3}) keysColumn->addWidget(key);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {btLoadShow, btPlay, btPlayAll, btHelp, btClose}) buttons->addWidget(button);
  buttons->addWidget(grbSpeed);
  buttons->addStretch();
  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(lbExamplesList);
  listColumn->addWidget(lstFileNames, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(listColumn, 1);
  top->addLayout(buttons);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top, 1);
  column->addWidget(chbPlayCyclically);
  column->addWidget(grbKeys);
  Localize(texts);

  ChooseFiles = [this](const QString& folder) { return ChooseExampleFiles(this, folder); };
  connect(btLoadShow, &QPushButton::clicked, this, &TPlayShowDlg::OpenExamples);
  connect(btPlay, &QPushButton::clicked, this, [this] {
    // Left set, this flag would make PlayFinished go on to another entry after a single example.
    // With no current row, currentRow() is -1, which PlayEntry turns down by its range check.
    playAll_ = false;
    PlayEntry(lstFileNames->currentRow());
  });
  connect(btPlayAll, &QPushButton::clicked, this, [this] {
    playAll_ = true;
    currentIndex_ = 0;
    PlayEntry(0);
  });
  connect(btHelp, &QPushButton::clicked, this, [this] {
    if (OnHelp) OnHelp(kHelpContext);
  });
  // Closing only hides the dialog, so the list of files is still there the next time it is shown.
  connect(btClose, &QPushButton::clicked, this, &QWidget::hide);
  // Connected after setRange, which may move the value into the range; connected earlier, building
  // the dialog could change the player's speed.
  connect(seSpeed, &QSpinBox::valueChanged, this, [this](int speed) { player_.SetSpeed(speed); });
  connect(lstFileNames, &QListWidget::itemSelectionChanged, this, &TPlayShowDlg::UpdateButtons);
  connect(&player_, &TExamplePlayer::PlayFinished, this, &TPlayShowDlg::PlayFinished);
  UpdateButtons();
}

void TPlayShowDlg::Localize(const TTextSource& texts) {
  setWindowTitle(LanguageText(texts, peCaption));
  const std::pair<QWidget*, TPlayExampleText> captions[] = {{lbExamplesList, peExamplesList},
                                                            {grbSpeed, peSpeed},
                                                            {grbKeys, peKeys},
                                                            {lbKey1, peKeyStop},
                                                            {lbKey2, peKeyFaster},
                                                            {lbKey3, peKeySlower},
                                                            {chbPlayCyclically, pePlayCyclically},
                                                            {btLoadShow, peLoadShow},
                                                            {btPlay, pePlay},
                                                            {btPlayAll, pePlayAll},
                                                            {btClose, peClose}};
  for (const auto& [widget, position] : captions) {
    const QString text = LanguageText(texts, position);
    // The three kinds of widget share no common setter for their text, so the type picks it. The
    // check box and the push buttons both go through QAbstractButton.
    if (auto* label = qobject_cast<QLabel*>(widget))
      label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
      group->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
      button->setText(text);
  }
  btHelp->setText(LanguageText(texts, ctHelp));
}

void TPlayShowDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The player's speed may have changed since the dialog was last visible, so the field is read
  // from it again. If that changes the value, valueChanged merely hands the same speed back to the
  // player.
  seSpeed->setValue(player_.Speed());
  UpdateButtons();
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  // Visible again: a run of all examples is over.
  playAll_ = false;
  startedHere_ = false;
}

void TPlayShowDlg::UpdateButtons() {
  // The list may have a current item that is not selected, or none at all; both cases disable the
  // play buttons.
  const bool selected = lstFileNames->currentItem() && lstFileNames->currentItem()->isSelected();
  btPlay->setEnabled(selected);
  btPlayAll->setEnabled(selected);
}

void TPlayShowDlg::OpenExamples() {
  if (!ChooseFiles) return;
  const QStringList chosen = ChooseFiles(ExamplesFolder);
  if (chosen.isEmpty()) return;
  SetFiles(chosen);
}

void TPlayShowDlg::SetFiles(const QStringList& paths) {
  files_.clear();
  lstFileNames->clear();
  for (const QString& path : paths) {
    // This list serves only to check the file and to get its title; PlayEntry loads the file again
    // when it is played.
    TShowList header;
    // A file that does not load is left out of files_ and of the list alike, so that their indexes
    // still match. Of three files with a bad second one, the third becomes row 1 in both.
    if (!LoadExample(header, path.toStdString(), texts_, boxes_, true)) continue;
    QString entry = QString::fromStdString(BareFileName(path.toStdString()));
    const std::string title = ShowTitle(header.Header);
    if (!title.empty()) entry += QStringLiteral(" - ") + QString::fromStdString(title);
    files_ << path;
    lstFileNames->addItem(entry);
  }
  // Selecting the first row makes Play and Play all available at once.
  if (lstFileNames->count() > 0) lstFileNames->setCurrentRow(0);
  UpdateButtons();
}

void TPlayShowDlg::PlayEntry(int index) {
  // The range check comes first, since it guards files_[index]. The load fills the script that the
  // player itself will play, so no copy has to be handed over.
  if (index >= 0 && index < files_.size() &&
      LoadExample(player_.Show(), files_[index].toStdString(), texts_, boxes_)) {
    // Hidden first, so that it covers nothing the example clicks.
    startedHere_ = true;
    hide();
    if (player_.StartPlay(TPlayCaller::PlayerDialog)) return;
  }
  // Nothing plays (the file is gone, or the language or window-size question
  // was declined): the list comes back.
  if (isHidden()) ShowAgain();
}

void TPlayShowDlg::PlayFinished(bool interrupted) {
  // The player also reports playbacks that were started elsewhere; their script must not be
  // cleared here, nor the dialog shown.
  if (!startedHere_ && !playAll_) return;
  player_.Show().Clear();
  // An interruption ends the whole run, not just the current example.
  if (playAll_ && !interrupted) {
    ++currentIndex_;
    // With three files, the end of the last one raises currentIndex_ from 2 to 3. Played
    // cyclically it returns to 0; otherwise 3 < 3 fails and the dialog comes back.
    if (chbPlayCyclically->isChecked() && currentIndex_ >= files_.size()) currentIndex_ = 0;
    if (currentIndex_ < files_.size()) {
      // After the player has finished with this example.
      QTimer::singleShot(0, this, [this] {
        BlockingWait(kPauseBetweenMs);
        // The dialog stays hidden through the pause. If this entry cannot be loaded or started,
        // PlayEntry shows the dialog again, and showEvent ends the run by clearing playAll_.
        PlayEntry(currentIndex_);
      });
      return;
    }
  }
  ShowAgain();
}

void TPlayShowDlg::ShowAgain() {
  startedHere_ = false;
  show();
}
