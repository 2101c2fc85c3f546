// Print image and Print all images in the main window: which pictures go to
// the print layout dialog, in which order, and Start printing them into the
// PDF output that stands in for a missing printer.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include "printing/Print.h"
#include "printing/PrinterReader.h"
#include "shell/DocumentWindows.h"
#include "shell/HelpWindow.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/PrintCommands.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"

namespace {

class PrintCommandsTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    // No printer of the machine: the program falls back to its PDF output.
    qputenv("CUPS_SERVER", QFile::encodeName(Folder.filePath("no-scheduler.sock")));
    TMainWindowTest::SetUp();
    StartWindow();
    for (const char* name : {"/pictures/one.png", "/pictures/two.png", "/pictures/three.png"})
      OpenPicture(name, 60, 40);
    Window->Print().PageFillingFile = Folder.filePath("Tintora.prn").toStdString();
  }
  // The dialog's image names; Start when `start`, else Cancel.
  QStringList Run(QAction* command, bool start) {
    QStringList names;
    Window->Print().BeforeDialog = [&](TPrintForm& form) {
      for (int i = 0; i < form.cmb_Images->count(); ++i) names << form.cmb_Images->itemText(i);
      form.ChooseOutputFile = [this](QWidget*, const QString&) { return Folder.filePath("sheet.pdf"); };
      QTimer::singleShot(0, &form, [&form, start] { (start ? form.btStart : form.btCancel)->click(); });
    };
    command->trigger();
    return names;
  }

  QTemporaryDir Folder;
};

TEST_F(PrintCommandsTest, PrintAllImagesTakesTheActiveFirstAndPrintsIntoThePdf) {
  Window->Windows().Activate(Window->Windows().Windows()[1]);
  EXPECT_EQ(Run(Window->Menu().mnPrintAllImages, true), (QStringList{"two.png", "one.png", "three.png"}));
  EXPECT_TRUE(PrintsToPdf(Window->Print().Printer()));
  EXPECT_EQ(Window->Print().LastResult, TPrintResult::Printed);
  EXPECT_GT(QFile(Folder.filePath("sheet.pdf")).size(), 0);
  EXPECT_TRUE(QFile::exists(Folder.filePath("Tintora.prn")));
}

TEST_F(PrintCommandsTest, PrintImageTakesOnlyTheActiveAndCancelPrintsNothing) {
  EXPECT_EQ(Run(Window->ToolBar().tbPrint, false), (QStringList{"three.png"}));
  EXPECT_EQ(Window->Print().LastResult, TPrintResult::Cancelled);
  EXPECT_FALSE(QFile::exists(Folder.filePath("sheet.pdf")));
  EXPECT_FALSE(QFile::exists(Folder.filePath("Tintora.prn")));
}

TEST_F(PrintCommandsTest, HelpOpensThePrintTopic) {
  Window->Print().BeforeDialog = [](TPrintForm& form) {
    QTimer::singleShot(0, &form, [&form] {
      form.btHelp->click();
      form.btCancel->click();
    });
  };
  Window->Menu().mnPrintImage->trigger();
  EXPECT_TRUE(Window->Help().isVisible());
  EXPECT_TRUE(Window->Help().Browser()->source().toString().endsWith("print.html"));
}

}  // namespace
