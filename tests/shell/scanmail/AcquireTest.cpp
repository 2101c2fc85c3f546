// Select Source and Acquire of the main window over SANE's test backend and
// the gray-only scanner of the tests.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "core/SettingsRecords.h"
#include "platform/Twain.h"
#include "shell/AcquireCommands.h"
#include "shell/DocumentWindows.h"
#include "shell/ProgressBox.h"
#include "shell/SelectSourceDialog.h"
#include "shell/SettingsStore.h"
#include "tests/platform/sane/SaneTestConfig.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"
#include "tests/shell/services/ModalAnswer.h"
#include "tests/support/Pictures.h"

namespace {

// The line ends with its newline because the cancel test appends further options to it.
const std::string kFeeder = "scan-source \"Automatic Document Feeder\"\n";

class TAcquireTest : public TMainWindowTest {
 protected:
  // Runs the command and returns the texts of the message boxes it showed; an empty list means
  // that it ended without a message.
  QStringList Acquire() {
    return BoxesShownBy([this] { Window->Acquisition().Acquire(); });
  }
  std::vector<TfrmMDIChild*> Windows() const { return Window->Windows().Windows(); }
};

// The header holds pixels per metre, and an inch is 0.0254 m. Rounding is needed: 20 dpi is stored
// as 787, which gives 19.99 and would be cut to 19.
int Dpi(const TDIBImage& picture) { return int(std::lround(picture.Header().biXPelsPerMeter * 0.0254)); }

TEST_F(TAcquireTest, AColourFlatbedOpensOneUntitledWindowWithScanimagesPixels) {
  TSaneTestConfig sane({"test"}, ColourTestConf());
  EXPECT_TRUE(Acquire().isEmpty());
  ASSERT_EQ(Window->Windows().Count(), 1);
  TfrmMDIChild* child = Windows()[0];
  EXPECT_FALSE(child->Document().Saved);
  EXPECT_EQ(child->Document().FileName, "Common#0");
  const TDIBImage& picture = child->Image();
  EXPECT_EQ(picture.BitCount(), 24u);
  EXPECT_EQ(Dpi(picture), 20);
  // The limits were computed: the colour pattern holds white and black.
  EXPECT_EQ(picture.WhiteLimit.rgbtRed, 254);

  // scanimage reads the same device in the same mode as an independent reference. The comparison
  // can ask for no differing pixel because the test backend draws a fixed pattern.
  ASSERT_EQ(RunScanimage({"-d", "test:0", "--mode", "Color", "--depth", "8"}, sane.Folder() + "/ref.pnm"), 0);
  TPnmPicture reference;
  ASSERT_TRUE(ReadPnm(sane.Folder() + "/ref.pnm", reference));
  EXPECT_EQ(DifferingPixels(picture, reference), 0);
  EXPECT_FALSE(platform::TWAIN_SourceIsOpen());
}

TEST_F(TAcquireTest, TheDocumentFeederOpensOneWindowPerPage) {
  TSaneTestConfig sane({"test"}, ColourTestConf(kFeeder));
  EXPECT_TRUE(Acquire().isEmpty());
  // The feeder of SANE's test backend delivers ten pages before it reports that it is empty.
  EXPECT_EQ(Window->Windows().Count(), 10);
  for (TfrmMDIChild* child : Windows()) EXPECT_EQ(child->Image().BitCount(), 24u);
  EXPECT_FALSE(platform::TWAIN_SourceIsOpen());
}

// The refusal comes after a source was found, so this path too has to close it again.
TEST_F(TAcquireTest, AGraySourceIsRefusedWithCommon58AndClosed) {
  TSaneTestConfig sane({"tintoragray"});
  EXPECT_EQ(Acquire(), QStringList{"Common#58"});
  EXPECT_EQ(Window->Windows().Count(), 0);
  EXPECT_FALSE(platform::TWAIN_SourceIsOpen());
}

TEST_F(TAcquireTest, WithoutAScannerBothCommandsShowCommon56) {
  // With no backend configured there is no device to find, for either command.
  TSaneTestConfig sane({});
  EXPECT_EQ(Acquire(), QStringList{"Common#56"});
  EXPECT_EQ(BoxesShownBy([this] { Window->Acquisition().SelectSource(); }), QStringList{"Common#56"});
  EXPECT_EQ(Window->Windows().Count(), 0);
}

TEST_F(TAcquireTest, AFailingScannerSaysWhyAndOpensNothing) {
  Texts.Set("Scanner", 5, "stopped: %s");
  TSaneTestConfig sane({"tintoragray"});
  // The stored device decides what Acquire opens, here the one that reports a jam.
  WriteScanSource({"tintoragray:jammed", 0});
  const QStringList boxes = Acquire();
  // The size is asserted first because the next line reads element 0, which an empty list does not
  // have.
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0], "stopped: Document feeder jammed");
  EXPECT_EQ(Window->Windows().Count(), 0);
}

TEST_F(TAcquireTest, CancelWhilePageTwoIsReadKeepsPageOneAndOpensNothingMore) {
  Texts.Set("Scanner", 4, "Scanning page %d");
  // Without a delay the progress box is up from the start of a page, so the watcher can see the
  // caption of page one as well.
  Config().ProgressDelay = 0;
  // Reads of 1 kB, so that each page takes many progress steps.
  TSaneTestConfig sane({"test"}, ColourTestConf(kFeeder + "read-limit true\nread-limit-size 1024\n"));
  auto* box = Window->findChild<TProgressBox*>();
  ASSERT_NE(box, nullptr);
  QStringList captions;
  QTimer watcher;
  // An interval of 0 fires whenever the event loop has nothing else to do, so the watcher gets its
  // turn while the scan handles events.
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (!box->isVisible()) return;
    // Many ticks fall on one page, so a caption is noted only when it differs from the last one.
    if (captions.isEmpty() || captions.back() != box->windowTitle()) captions << box->windowTitle();
    if (box->windowTitle() == "Scanning page 2") box->findChild<QPushButton*>("btCancel")->click();
  });
  watcher.start();
  // Cancelling is no failure: no message box may follow it.
  EXPECT_TRUE(Acquire().isEmpty());
  watcher.stop();
  EXPECT_EQ(captions, (QStringList{"Scanning page 1", "Scanning page 2"}));
  EXPECT_EQ(Window->Windows().Count(), 1);
  EXPECT_FALSE(box->isVisible());
  // The main window must take input again after a cancelled scan.
  EXPECT_TRUE(Window->isEnabled());
  EXPECT_FALSE(platform::TWAIN_SourceIsOpen());
}

TEST_F(TAcquireTest, SelectSourceStoresTheDeviceAndResolutionThatAcquireUses) {
  TSaneTestConfig sane({"test"}, ColourTestConf());
  QStringList devices, resolutions;
  AnswerModalsWhile([this] { Window->Acquisition().SelectSource(); },
                    [&](QWidget* modal) {
                      auto* dialog = qobject_cast<TSelectSourceDialog*>(modal);
                      // A failed ASSERT leaves only this lambda, not the test; the checks after
                      // the call then fail on the empty lists.
                      ASSERT_NE(dialog, nullptr);
                      auto* list = dialog->findChild<QListWidget*>("lstSources");
                      auto* combo = dialog->findChild<QComboBox*>("cmbResolution");
                      for (int i = 0; i < list->count(); ++i) devices << list->item(i)->text();
                      list->setCurrentRow(1);
                      for (int i = 0; i < combo->count(); ++i) resolutions << combo->itemText(i);
                      // The entry is found by its data, the number 75, because the labels here all
                      // carry the same unformatted text.
                      combo->setCurrentIndex(combo->findData(75));
                      dialog->findChild<QPushButton*>("btOK")->click();
                    });
  EXPECT_EQ(devices, (QStringList{"Noname frontend-tester (test:0)", "Noname frontend-tester (test:1)"}));
  EXPECT_TRUE(resolutions.contains("Scanner#3")) << "formatted with the language's text";
  // The store keeps the device name that SANE uses, not the longer label of the list.
  EXPECT_EQ(ReadScanSource().Device, "test:1");
  EXPECT_EQ(ReadScanSource().Resolution, 75);
  EXPECT_FALSE(platform::TWAIN_SourceIsOpen());

  // Acquire takes the stored choice without asking: 75 dpi here, where the first test got 20 with
  // nothing chosen.
  EXPECT_TRUE(Acquire().isEmpty());
  ASSERT_EQ(Window->Windows().Count(), 1);
  EXPECT_EQ(Dpi(Windows()[0]->Image()), 75);
  EXPECT_EQ(Windows()[0]->Image().Width(), 236);  // 80 mm at 75 dpi
}

TEST_F(TAcquireTest, SelectSourceShowsTheStoredChoiceAndCancelKeepsIt) {
  Texts.Set("Scanner", 3, "%d dpi");
  TSaneTestConfig sane({"test"}, ColourTestConf());
  WriteScanSource({"test:1", 150});
  int row = -1;
  QString resolution;
  AnswerModalsWhile([this] { Window->Acquisition().SelectSource(); },
                    [&](QWidget* modal) {
                      auto* dialog = qobject_cast<TSelectSourceDialog*>(modal);
                      ASSERT_NE(dialog, nullptr);
                      row = dialog->findChild<QListWidget*>("lstSources")->currentRow();
                      resolution = dialog->findChild<QComboBox*>("cmbResolution")->currentText();
                      // Another row is picked before Cancel, so a dialog that stored its selection
                      // anyway would leave test:0 behind.
                      dialog->findChild<QListWidget*>("lstSources")->setCurrentRow(0);
                      dialog->findChild<QPushButton*>("btCancel")->click();
                    });
  EXPECT_EQ(row, 1);
  EXPECT_EQ(resolution, "150 dpi");
  EXPECT_EQ(ReadScanSource().Device, "test:1");
  EXPECT_EQ(ReadScanSource().Resolution, 150);
}

}  // namespace
