/*
 * Plays scripted examples in the real main window while a test watches and steers them from
 * inside. Setup replaces the player's blocking waits and beeps with hooks that record them, and
 * Write fills the window's script, which Play then starts. Play and RunUntil pump the event loop
 * until a condition holds or the time is up, and modal dialogs are answered meanwhile. The hooks
 * point back to the fixture, so teardown stops a running player before it clears them.
 */
#include "tests/examples/PlayerFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>

#include "collections/SystemBeep.h"
#include "examples/BlockingWait.h"
#include "examples/ExampleText.h"
#include "shell/ExampleServices.h"
#include "tests/shell/services/ModalAnswer.h"
#include "tests/support/Pictures.h"

namespace {

// Counted from the moment the action returns, so time spent in a modal loop inside the action is
// not included.
constexpr int kPlayTimeoutMs = 30000;

}  // namespace

void TPlayerTest::SetUp() {
  TMainWindowTest::SetUp();
  Window->setGeometry(40, 30, 1200, 740);
  Local().PlaySpeed = TExamplePlayer::kMaxSpeed;
  SetBlockingWaitHook([this](int milliseconds) {
    Waits.push_back(milliseconds);
    if (OnWait) OnWait(milliseconds);
  });
  SetBeepHook([this] { ++Beeps; });
  QObject::connect(&Player(), &TExamplePlayer::PlayFinished, Window.get(), [this](bool interrupted) {
    Finished = true;
    Interrupted = interrupted;
  });
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
}

void TPlayerTest::TearDown() {
  if (Player().Playing()) Player().BreakPlay();
  SetBlockingWaitHook({});
  SetBeepHook({});
  TMainWindowTest::TearDown();
}

TExamplePlayer& TPlayerTest::Player() const { return Window->Examples().Player(); }
TShowList& TPlayerTest::Script() const { return Window->Examples().Script(); }

void TPlayerTest::Write(const std::string& text) {
  std::string error;
  ASSERT_TRUE(BuildExample(text, TestFolder() + "/", Script(), error)) << error;
  // This must follow BuildExample, which fills the same script object.
  Script().Header.HorizontalReference = Window->Examples().Screen().HorizontalReference();
  Script().Header.VerticalReference = Window->Examples().Screen().VerticalReference();
}

std::string TPlayerTest::Picture(const std::string& name, int32_t width, int32_t height, uint32_t seed) {
  const auto picture = MakePhotoLikePicture(width, height, seed);
  EXPECT_EQ(picture->SaveToFile(TestFolder() + "/" + name, nullptr, nullptr, TSaveOptions{}), 0);
  return name;
}

std::string TPlayerTest::SaveScript(const std::string& name) {
  const std::string path = TestFolder() + "/" + name;
  TShowList copy;
  copy.Assign(Script());
  EXPECT_TRUE(copy.SaveToFile(path));
  return path;
}

QPoint TPlayerTest::At(QWidget* control, QPoint client) { return control->mapToGlobal(client); }

bool TPlayerTest::RunUntil(const std::function<void()>& action, const std::function<bool()>& done,
                           const std::function<void(QWidget*)>& answer,
                           QMessageBox::StandardButton boxAnswer) {
  bool reached = false;
  // The condition is polled in here too, so dialogs that open while events are pumped are answered
  // like those the action opens itself.
  AnswerModalsWhile(
      [&] {
        action();
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < kPlayTimeoutMs)
          QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Asked once more, because the loop also ends when the time is up.
        reached = done();
      },
      [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          Boxes << box->text();
          // OK stands for Yes where the box asks.
          const QMessageBox::StandardButton which =
              boxAnswer == QMessageBox::Ok && box->button(QMessageBox::Yes) ? QMessageBox::Yes : boxAnswer;
          // A box without the wanted button is closed with the answer as its result, so that its
          // modal loop ends.
          if (QAbstractButton* button = box->button(which))
            button->click();
          else
            box->done(boxAnswer);
        } else if (answer) {
          answer(modal);
        }
      });
  return reached;
}

bool TPlayerTest::Play(TPlayCaller caller, const std::function<void(QWidget*)>& answer,
                       QMessageBox::StandardButton boxAnswer) {
  // Only Finished is reset: Boxes, Waits and Beeps keep growing over several plays in one test.
  Finished = false;
  bool started = false;
  // A refused start ends the wait at once. After a real start the end signal is not enough; the
  // player must have stopped playing too.
  const bool ended =
      RunUntil([&] { started = Player().StartPlay(caller); },
               [&] { return !started || (Finished && !Player().Playing()); }, answer, boxAnswer);
  // The end message (menu playback) comes after the end.
  QApplication::processEvents();
  return started && ended;
}
