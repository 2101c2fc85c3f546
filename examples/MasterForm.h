// "Example Master": the small tool bar that stays on top while an example is
// made. It starts, pauses and stops the main window's recorder, plays the
// recording to test it, opens the example editor, and loads and saves the
// script (the main window's one script, which it does not own).
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/TextSource.h"
#include "examples/ShowCom.h"

class QPushButton;
class TMessageBoxes;

class TMasterForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 408;
  static constexpr int kClientHeight = 20;

  // `mainWindow` and `bottomPanel` place the window above the right end of
  // the bottom panel; `imageDirectory` is where the file dialogs start.
  TMasterForm(TShowList& script, const TTextSource& texts, const TMessageBoxes& boxes, QWidget& mainWindow,
              const QWidget& bottomPanel, const QString& imageDirectory);

  // The main window's recorder and player.
  std::function<void(bool continueRecording)> OnStartRecording;
  std::function<void(bool pause)> OnPauseRecording;
  std::function<void()> OnStopRecording;
  std::function<void()> OnPlay;
  // The example editor on the script; true for OK.
  std::function<bool(TShowList& script)> RunEditor;
  // The file dialogs: the chosen path, or empty for Cancel.
  std::function<QString(const QString& folder)> ChooseOpenFile;
  std::function<QString(const QString& folder)> ChooseSaveFile;

  // "Make Example...": placed and shown when it is hidden.
  void ShowMaster();
  void UpdateButtons();
  void SetModified(bool modified);
  // Every end of a playback (the player's).
  void PlayEnded();
  // After Ctrl+Break in a playback of this window, with the index of the
  // command that was playing: offers to cut the script there and record on.
  void TruncateAndRecord(int index);

  bool MasterRecording() const { return masterRecording_; }
  bool PlayedFromMaster() const { return playedFromMaster_; }
  bool Modified() const { return modified_; }

  QPushButton* btRecord;
  QPushButton* btStop;
  QPushButton* btContinue;
  QPushButton* btPlay;
  QPushButton* btEdit;
  QPushButton* btOpen;
  QPushButton* btSave;
  QPushButton* btSaveAs;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Record();
  void Continue();
  void Stop();
  void Edit();
  void Play();
  void Open();
  void Save();
  void SaveAs();
  // Asks Common #45 when the script has changes; Yes saves it.
  void AskToSave();
  void SetRecordDown(bool down);

  TShowList& script_;
  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  QWidget& mainWindow_;
  const QWidget& bottomPanel_;
  const QString& imageDirectory_;
  bool masterRecording_ = false;
  bool playedFromMaster_ = false;
  bool modified_ = false;
};
