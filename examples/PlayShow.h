// "Play Example": a list of example files to play one by one, all in turn,
// or all again and again (five seconds between two) until Esc and Break,
// with the play speed. It plays through the main window's player and hides
// while an example plays.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "core/TextSource.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TExamplePlayer;
class TMessageBoxes;

class TPlayShowDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPauseBetweenMs = 5000;

  TPlayShowDlg(TExamplePlayer& player, const TTextSource& texts, const TMessageBoxes& boxes, QWidget* parent);

  // The files of "Open examples": the chosen paths, or none for Cancel.
  std::function<QStringList(const QString& folder)> ChooseFiles;
  std::function<void(int topic)> OnHelp;
  // Where "Open examples" starts.
  QString ExamplesFolder;

  // The list rebuilt from these files, in this order.
  void SetFiles(const QStringList& paths);
  const QStringList& Files() const { return files_; }

  // Every end of playback.
  void PlayFinished(bool interrupted);

  QLabel* lbExamplesList;
  QListWidget* lstFileNames;
  QPushButton* btLoadShow;
  QPushButton* btPlay;
  QPushButton* btPlayAll;
  QPushButton* btHelp;
  QPushButton* btClose;
  QGroupBox* grbSpeed;
  QSpinBox* seSpeed;
  QCheckBox* chbPlayCyclically;
  QGroupBox* grbKeys;
  QLabel* lbKey1;
  QLabel* lbKey2;
  QLabel* lbKey3;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Localize(const TTextSource& texts);
  void UpdateButtons();
  void OpenExamples();
  void PlayEntry(int index);
  void ShowAgain();

  TExamplePlayer& player_;
  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  QStringList files_;
  bool playAll_ = false;
  int currentIndex_ = 0;
  bool startedHere_ = false;
};
