// The examples in the main window: the one script of the program, the
// player with its screen points and its input filter, the "Play Example"
// dialog, the Examples menu and the examples started from the command line.
// The main window owns it; the recorder joins it here.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "examples/ControlTargets.h"
#include "examples/ExampleScreen.h"
#include "examples/ShowCom.h"
#include "shell/MainWindowParts.h"

class TExampleMaker;
class TExamplePlayer;
class TPanoramaForm;
class TPlayShowDlg;

class TExampleServices : public QObject {
  Q_OBJECT

 public:
  // `panoramaWindow` answers the open panorama window, or nullptr.
  TExampleServices(TMainWindowParts& parts, std::function<TPanoramaForm*()> panoramaWindow);
  ~TExampleServices() override;

  TShowList& Script() { return script_; }
  const TControlTargets& Targets() const { return targets_; }
  const TExampleScreen& Screen() const { return *screen_; }
  TExamplePlayer& Player() const { return *player_; }
  TPlayShowDlg& PlayerDialog() const { return *dialog_; }
  // The recorder, the master window and the translation tool.
  TExampleMaker& Maker() const { return *maker_; }

  // "Play Example...": the dialog, shown without blocking the main window.
  void ShowPlayerDialog();
  // The command line: one file plays as the Examples menu plays it, several
  // in turn as "Play All" does (again and again with `cycle`).
  void PlayFiles(const QStringList& files, bool cycle);

  // The initial state of an example, applied to the program.
  void RestoreInitialState(const std::vector<uint8_t>& block);

  // Where the pictures an example leaves open are written when it has
  // played to its end (tintora --results); empty: nowhere.
  void SetResultsFolder(const std::string& folder) { resultsFolder_ = folder; }

 private:
  TMainWindowParts& parts_;
  TShowList script_;
  TControlTargets targets_;
  std::unique_ptr<TExampleScreen> screen_;
  std::unique_ptr<TExamplePlayer> player_;
  std::unique_ptr<TExampleMaker> maker_;
  TPlayShowDlg* dialog_ = nullptr;
  std::string resultsFolder_;
};
