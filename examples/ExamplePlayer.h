// The example player: plays the main window's script on the live program.
// It does not call the program's commands; it moves the real cursor and
// gives the program mouse buttons of its own at the screen points of the
// recorded commands, so that every step goes through the same controls as
// a user's. Only image openings, notes and pauses are done directly.
//
// Two timers drive it and never run together: TimerClick steps through the
// commands, TimerMove animates the cursor (and a dragged document window).
// While the program is busy or in the background both wait. While it plays,
// the input filter swallows the user's clicks and keys, except Esc (stop or
// go on), Ctrl+Break (stop at once) and Page Up / Page Down (speed).
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "examples/ExampleScreen.h"
#include "examples/ShowCom.h"
#include "platform/SyntheticInput.h"

class QWidget;
class QWindow;
class TMessageBoxes;
class TNoteWindow;

// Who started the playback; only the main window (the Examples menu) gets
// the message at its end.
enum class TPlayCaller { MainWindow, PlayerDialog, Master };

// What the player asks of the main window.
struct TPlayerHost {
  // An image operation runs (the timers wait).
  std::function<bool()> Busy;
  // The state of an example's initial-state block: settings, collection,
  // gamma list, and every image closed without questions.
  std::function<void(const std::vector<uint8_t>& block)> RestoreInitialState;
  // Opens an image file; false when it could not be opened (the opening
  // has said why).
  std::function<bool(const std::string& path)> OpenImageFile;
  // The main window's caption without the example.
  std::function<QString()> BaseCaption;
  // The name of the language the program runs in ("Deutsch"), which the
  // choice of the note language preselects when the example has it.
  std::function<std::string()> ProgramLanguage;
};

class TExamplePlayer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMinSpeed = 1;
  static constexpr int kMaxSpeed = 20;

  TExamplePlayer(TShowList& show, const TExampleScreen& screen, TPlayerHost host, const TTextSource& texts,
                 const TMessageBoxes& boxes, TLocalSettings& local, QWidget& mainWindow);
  ~TExamplePlayer() override;

  // Plays the current script; false when it does not start (the language or
  // the window-size question was declined).
  bool StartPlay(TPlayCaller caller);
  // Ends playback, or with `ask` asks first whether to break it off.
  void StopPlay(bool interrupted, bool ask);
  // Ctrl+Break: stops at once and hands the position to the recorder.
  void BreakPlay();
  // Loads the example file into the script (the load's error box on
  // failure) and, for the Examples menu, Common #31 after it; then plays.
  bool PlayFile(const std::string& path, TPlayCaller caller);

  bool Playing() const { return playing_; }
  int PlayIndex() const { return playIndex_; }
  // 1..20, kept in the local settings.
  int Speed() const;
  void SetSpeed(int speed);
  TShowList& Show() const { return show_; }
  const TSyntheticMouse& Mouse() const { return mouse_; }

  // The input filter, for the main window's application hook: true when
  // the event was swallowed.
  bool Filter(QObject* watched, QEvent* event);

 signals:
  // Every end of playback.
  void PlayFinished(bool interrupted);
  void PlayEnded();
  // After Ctrl+Break, with the index of the command being played.
  void TruncateAndRecord(int index);

 private:
  void TimerClickStep();
  void TimerMoveStep();
  bool MayStep() const;
  // The note language the choice starts from: the program's language when
  // the example has notes in it, otherwise the one chosen last.
  int PreselectedLanguage() const;
  void PlayMouse(const TShowMouse& command);
  void MakeVisible(TfrmMDIChild& window);
  void StartMove(QPoint target);
  void StartWindowMove(QPoint target);
  void PressButtons(uint8_t event);
  void ShowNote(const TShowCmd& command);
  // A command that cannot be played at its place: playback stops as interrupted.
  void Refuse(const QString& text);
  void EndTimers();
  QWindow* WindowAt(QPoint global) const;

  TShowList& show_;
  const TExampleScreen& screen_;
  TPlayerHost host_;
  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  TLocalSettings& local_;
  QWidget& mainWindow_;
  TSyntheticMouse mouse_;
  QTimer timerClick_;
  QTimer timerMove_;
  std::unique_ptr<TNoteWindow> noteWindow_;

  bool playing_ = false;
  int playIndex_ = 0;
  bool startedFromMenu_ = false;
  bool moving_ = false;
  QPoint moveTarget_;
  bool movingWindow_ = false;
  QPoint grabOffset_;
};
