// The background question of the correction: the picture has a large
// background; special (with suppression) or usual correction? The
// suppression coefficient is edited here and stored at every change.
#pragma once

#include <QDialog>

#include "core/SettingsRecords.h"
#include "core/TextSource.h"

class TRealEdit;

enum class TBackgroundAnswer { Special, Usual, Cancel };

class TBackgroundDialog : public QDialog {
  Q_OBJECT

 public:
  // Texts: "Background Box" #0-#3, Common #64. Shows and writes the
  // configuration record's suppression coefficient.
  TBackgroundDialog(const TTextSource& texts, TConfigRecord& config, QWidget* parent = nullptr);

  TBackgroundAnswer Answer() const { return Result; }
  TRealEdit* CoefficientEdit() const { return edtCoefficient; }

  // Shows the dialog modally and answers.
  static TBackgroundAnswer Ask(const TTextSource& texts, TConfigRecord& config, QWidget* parent = nullptr);

 private:
  void Finish(TBackgroundAnswer answer);

  TConfigRecord& Config;
  TRealEdit* edtCoefficient;
  TBackgroundAnswer Result = TBackgroundAnswer::Cancel;
};
