// The main window as the program makes it, over a settings store of the
// test's own and a text source that names every position ("Common#33"),
// shown on the offscreen platform. The techniques box is switched off in the
// store unless a test wants it.
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "core/DIBImage.h"
#include "document/MDIChild.h"
#include "shell/MDIParent.h"
#include "tests/shell/services/FakeTexts.h"

class TMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A start without the techniques box; a first start empties the store.
  void StartWindow(bool firstStart = true);
  // Closes the window as the user does (document windows without questions)
  // and frees it; true when it closed.
  bool CloseWindow();
  // A new document window with a small picture; the pending events have run
  // (the controls are enabled for it).
  TfrmMDIChild* OpenPicture(const std::string& name = "/pictures/test.bmp", int32_t width = 40,
                            int32_t height = 30);

  TFakeTexts Texts;
  std::unique_ptr<TfrmMDIParent> Window;
};

// The texts of the message boxes that `action` shows, each answered with
// `answer`.
QStringList BoxesShownBy(const std::function<void()>& action,
                         QMessageBox::StandardButton answer = QMessageBox::Ok);

// A folder of the test's own, removed with the test program.
std::string TestFolder();
// Writes a 24-bit picture of one colour to `path` through the file library.
void WriteFlatPicture(const std::string& path, int32_t width, int32_t height, RGBTRIPLE colour);
