// The Options dialog: switches of the configuration record and the local
// settings block, the progress delay and the language file.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/SettingsRecords.h"
#include "localization/TextPositions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TIntEdit;
class TMessageBoxes;

// The display name of a language file (path in, name out).
using TLanguageNameFunc = std::function<std::string(const std::string& path)>;

class TOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // `languageFolder` is listed for "*.ini"; `languageFileName` is the stored
  // "LanguageFileName". The check boxes are stored on OK; the progress delay
  // at every change, also when the dialog ends with Cancel.
  TOptionsDialog(const TTextSource& texts, TConfigRecord& config, TLocalSettings& local,
                 const QString& languageFolder, const QString& languageFileName,
                 TLanguageNameFunc languageName, QWidget* parent = nullptr);

  // The chosen language file; the stored one while nothing is selected.
  QString SelectedLanguageFile() const;

  void accept() override;

 signals:
  // The Help button: the main window opens the topic.
  void HelpRequested(int context);

 private:
  void LanguageSelected(int index);

  TConfigRecord& Config;
  TLocalSettings& Local;
  QString Folder;
  QString StoredLanguageFile;
  TLanguageNameFunc LanguageName;
  QCheckBox* chbPromptToSave;
  QCheckBox* chbSaveCollection;
  QCheckBox* chbAdjustWindow;
  QCheckBox* chbShowTechniques;
  QCheckBox* chbShowJpegOptions;
  QCheckBox* chbShowTiffOptions;
  QCheckBox* chbShowPngOptions;
  TIntEdit* edtProgressDelay;
  QComboBox* cmbLanguageFiles;
  QLabel* lbLanguage;
};

// Shows the dialog modally. After OK answers the language file name to store
// as "LanguageFileName"; after Cancel nothing. A dialog that cannot be made
// reports Common #57 through `boxes`.
std::optional<QString> ShowOptionsDialog(const TTextSource& texts, TConfigRecord& config,
                                         TLocalSettings& local, const QString& languageFolder,
                                         const QString& languageFileName, const TMessageBoxes& boxes,
                                         const std::function<void(int)>& showHelp, QWidget* parent = nullptr);
