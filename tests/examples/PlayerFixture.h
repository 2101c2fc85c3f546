// The real main window on an offscreen screen of 1280 x 800 pixels, with
// examples written as text (examples/ExampleText.h) and played by the
// program's player. The blocking waits are counted instead of waited, and
// the beeps are counted.
#pragma once

#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "examples/ExamplePlayer.h"
#include "examples/ShowCom.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"

class TPlayerTest : public TMainWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  TExamplePlayer& Player() const;
  TShowList& Script() const;

  // The main window's script built from the text, with the layout
  // references of this window (so that scaled points stay as written).
  void Write(const std::string& text);
  // Writes a photograph-like PNG picture into the test's folder; its bare name.
  static std::string Picture(const std::string& name, int32_t width, int32_t height, uint32_t seed = 1);
  // Saves the script as an example file in the test's folder; its path.
  std::string SaveScript(const std::string& name);

  // Plays the script and waits for its end. Message boxes are noted in
  // Boxes and answered with `boxAnswer` (OK: Yes where they ask); other
  // modal dialogs go to `answer`.
  // False when it did not start or did not end in time.
  bool Play(TPlayCaller caller = TPlayCaller::PlayerDialog, const std::function<void(QWidget*)>& answer = {},
            QMessageBox::StandardButton boxAnswer = QMessageBox::Ok);
  // Runs `action` with the same answers, until `done` holds.
  bool RunUntil(const std::function<void()>& action, const std::function<bool()>& done,
                const std::function<void(QWidget*)>& answer = {},
                QMessageBox::StandardButton boxAnswer = QMessageBox::Ok);

  // A screen point of a control's client point.
  static QPoint At(QWidget* control, QPoint client);

  QStringList Boxes;
  // The blocking waits, in milliseconds; OnWait runs during each.
  std::vector<int> Waits;
  std::function<void(int milliseconds)> OnWait;
  int Beeps = 0;
  bool Finished = false;
  bool Interrupted = false;
};
