// The start-up box "Techniques of color correction": one of fifteen
// techniques with the offer to watch the built-in example that shows it.
// Which technique comes next and whether the box appears at start-up live in
// the local settings block.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "core/SettingsRecords.h"
#include "core/TextSource.h"

class QCheckBox;
class QLabel;
class QPushButton;

inline constexpr int kTechniqueCount = 15;

// The technique after `number`: + 1 below 15, otherwise 1. A number below 1
// (a damaged settings block) also goes on to 1.
int NextTechnique(int number);
// The example to play after the box was closed with Yes: the technique just
// shown, which is the stored number - 1, with 0 meaning 15.
QString TechniqueExampleName(int storedNumber);

class TTipBox : public QDialog {
  Q_OBJECT

 public:
  // Texts: "Techniques Dialog" #0-#19, Common #65-#67. Reads and writes
  // TechniqueNumber and ShowTechniques of `settings`.
  TTipBox(const TTextSource& texts, TLocalSettings& settings, QWidget* parent = nullptr);

  QString HeadingText() const;
  QString TipText() const;

  // Yes is accept(), No (and Escape, the close box) reject(); either answer
  // advances the stored technique number once more.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowTechnique(int number);
  QString TechniqueText(int number) const;
  // Makes the text field tall enough for the longest technique, so that Next
  // neither cuts a text nor makes the box jump.
  void FitLongestTechnique();
  void NextClicked();

  const TTextSource& Texts;
  TLocalSettings& Settings;
  QLabel* lbTipNumber;
  QLabel* lbTip;
  QLabel* lbComment;
  QPushButton* btYes;
  QPushButton* btNo;
  QPushButton* btNext;
  QCheckBox* chbDisplay;
  bool Closed = false;
};

// Start-up: when ShowTechniques is on, shows the box modally; after Yes calls
// `playBuiltIn` with the name of the example ("Example" + n). Answers whether
// an example was asked for.
bool ShowTechniquesAtStartup(const TTextSource& texts, TLocalSettings& settings,
                             const std::function<void(const QString& exampleName)>& playBuiltIn,
                             QWidget* parent = nullptr);
