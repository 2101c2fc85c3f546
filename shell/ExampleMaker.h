// Making examples in the main window: the recorder and its hooks, the
// "Example Master" window, "Make Example..." (Ctrl+M, an entry not shown in
// the Examples menu) and "Translate Example...". The examples' services own
// it beside the player, with which it shares the script and the screen.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "examples/ExampleScreen.h"
#include "examples/ShowCom.h"
#include "shell/MainWindowParts.h"

class TExamplePlayer;
class TExampleRecorder;
class TMasterForm;
class TPanoramaForm;

class TExampleMaker : public QObject {
  Q_OBJECT

 public:
  TExampleMaker(TMainWindowParts& parts, TShowList& script, const TExampleScreen& screen,
                TExamplePlayer& player, std::function<TPanoramaForm*()> panoramaWindow);
  ~TExampleMaker() override;

  TExampleRecorder& Recorder() const { return *recorder_; }
  TMasterForm& Master() const;
  // Recording, or paused while the example editor is open: pictures are
  // not saved then, nor is anything undone.
  bool RecordingOrPaused() const;

  // A new recording: every picture closed (each may be saved first), the
  // header and the initial state of now; or, to continue, recording again.
  void StartRecording(bool continueRecording);
  void PauseRecording(bool pause);
  void StopRecording();
  // Message 1185 of a command chosen from a menu that opens where the user clicked.
  void RecordRelativeClick();
  // "Translate Example...".
  void TranslateExample();

 private:
  TMainWindowParts& parts_;
  TShowList& script_;
  const TExampleScreen& screen_;
  std::unique_ptr<TExampleRecorder> recorder_;
  QPointer<TMasterForm> master_;
};
