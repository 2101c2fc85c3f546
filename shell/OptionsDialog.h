// The Options dialog: switches of the configuration record and the local
// settings block, the progress delay and the language file.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/SettingsRecords.h"
#include "core/TextPositions.h"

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
  // The largest picture in megapixels, 0 for the machine's default (what
  // half of its memory holds); the edit shows that default for 0. Taken on OK.
  void SetMaxMegapixels(int32_t megapixels);
  int32_t MaxMegapixels() const { return maxMegapixels_; }
  // The memory of undo and redo in megabytes, 0 for the default (a quarter
  // of the machine's memory); the same rules.
  void SetUndoMegabytes(int32_t megabytes);
  int32_t UndoMegabytes() const { return undoMegabytes_; }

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
  TIntEdit* edtMaxMegapixels;
  int32_t maxMegapixels_ = 0;
  TIntEdit* edtUndoMemory;
  int32_t undoMegabytes_ = 0;
  QComboBox* cmbLanguageFiles;
  QLabel* lbLanguage;
};

// What OK of the dialog chose besides the two records.
struct TOptionsChoice {
  QString LanguageFile;       // to store as "LanguageFileName"
  int32_t MaxMegapixels = 0;  // the largest picture, 0 for the default
  int32_t UndoMegabytes = 0;  // the memory of undo and redo, 0 for the default
};

// Shows the dialog modally. After OK answers the choice; after Cancel
// nothing. A dialog that cannot be made reports Common #57 through `boxes`.
std::optional<TOptionsChoice> ShowOptionsDialog(const TTextSource& texts, TConfigRecord& config,
                                                TLocalSettings& local, const QString& languageFolder,
                                                const QString& languageFileName, int32_t maxMegapixels,
                                                int32_t undoMegabytes, const TMessageBoxes& boxes,
                                                const std::function<void(int)>& showHelp,
                                                QWidget* parent = nullptr);
