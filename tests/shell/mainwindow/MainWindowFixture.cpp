/*
 * Starts and closes a real main window for each test and answers the modal boxes that would
 * otherwise block it. Settings go into the store before the window is built, and pending events
 * run after each opening or closing, so tests see a settled state. The helpers for boxes and files
 * are free functions that need no window.
 */
#include "tests/shell/mainwindow/MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "core/SettingsRecords.h"
#include "platform/Registry.h"
#include "shell/DocumentWindows.h"
#include "shell/SettingsStore.h"
#include "tests/shell/SettingsTestHome.h"
#include "tests/shell/services/ModalAnswer.h"
#include "tests/support/Pictures.h"

void TMainWindowTest::SetUp() { StartWindow(); }

void TMainWindowTest::TearDown() {
  // A test may have closed the window itself, which leaves Window null.
  if (Window) CloseWindow();
}

void TMainWindowTest::StartWindow(bool firstStart) {
  if (firstStart) {
    ClearTestStore();
    Local() = TLocalSettings{};
    // The collection folder of the test, so that the starter collection the
    // first start copies there is never the program's own.
    Registry::WriteString("DirSection", "PaletteDirectory", TestFolder() + "/Collection");
  } else {
    // A later start keeps what the earlier window stored, so a test can check what survives a
    // restart.
    ReadLocalSettings();
  }
  Local().ShowTechniques = 0;
  WriteLocalSettings();
  Window = std::make_unique<TfrmMDIParent>(Texts);
  Window->resize(1280, 800);
  Window->show();
  QApplication::processEvents();  // message 1187
}

bool TMainWindowTest::CloseWindow() {
  Config().PromptToSave = 0;
  // The result is kept before reset() destroys the window it came from.
  const bool closed = Window->close();
  Window.reset();
  QApplication::processEvents();
  return closed;
}

TfrmMDIChild* TMainWindowTest::OpenPicture(const std::string& name, int32_t width, int32_t height) {
  TfrmMDIChild* child = Window->Windows().Open(MakeFlatPicture(width, height, {40, 80, 120}), name);
  QCoreApplication::processEvents();  // the controls follow the new window
  return child;
}

QStringList BoxesShownBy(const std::function<void()>& action, QMessageBox::StandardButton answer) {
  QStringList texts;
  AnswerModalsWhile(action, [&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      texts << box->text();
      if (QAbstractButton* button = box->button(answer))
        button->click();
      else
        box->done(answer);
    }
  });
  return texts;
}

std::string TestFolder() {
  // The folder is made on the first call and shared by later ones, so files from one test are
  // still there for the next.
  static const std::string folder = [] {
    const std::string path = TestConfigHome() + "/files";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

void WriteFlatPicture(const std::string& path, int32_t width, int32_t height, RGBTRIPLE colour) {
  const auto picture = MakeFlatPicture(width, height, colour);
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(picture->SaveToFile(path, nullptr, nullptr, TSaveOptions{}), 0) << path;
}
