// What the windows tell the user: the star of an unsaved picture, the whole
// caption of a narrow window, the zoom and the read-out of the status bar,
// the keys of the commands, and where the Open dialog starts.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <map>

#include "shell/DocumentWindows.h"
#include "shell/ImageFiles.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/StatusPanels.h"
#include "shell/UpdateControls.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"
#include "tests/shell/services/ModalAnswer.h"
#include "tests/support/Pictures.h"

namespace {

class TWindowStateTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    Config().PromptToSave = 0;
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }
  // A picture with a bright and a dark patch marked as reference white and black.
  TfrmMDIChild* OpenMarkedFile(const std::string& name) {
    const std::string path = TestFolder() + "/" + name;
    WriteFlatPicture(path, 60, 40, {90, 100, 110});
    bool opened = false;
    BoxesShownBy([&] { opened = Window->Files().OpenImageFile(path); });
    EXPECT_TRUE(opened);
    TfrmMDIChild* child = Window->Windows().Active();
    const std::pair<TRegionKind, TRect> marks[] = {{rkWhite, {50, 10, 54, 14}}, {rkBlack, {1, 10, 5, 14}}};
    for (const auto& [kind, rect] : marks) {
      auto mark = std::make_unique<TRefRegion>();
      mark->Kind = kind;
      mark->Rect = rect;
      child->Document().Regions.Add(std::move(mark));
    }
    SetPixel(child->Image(), 52, 12, {250, 240, 230});
    SetPixel(child->Image(), 2, 12, {20, 10, 5});
    return child;
  }
  // The keys as the user types them into the active main window.
  void PressKeys(int key, Qt::KeyboardModifiers modifiers) {
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    BoxesShownBy([&] { QTest::keyClick(Window->windowHandle(), Qt::Key(key), modifiers); }, QMessageBox::Yes);
  }
};

// The commands' keys: Ctrl+S and Ctrl+Shift+S on Save image as, Ctrl+Return
// on Start and Ctrl+Shift+Return on Repeat, and no key on two commands.
TEST_F(TWindowStateTest, EveryKeyBelongsToOneCommand) {
  EXPECT_EQ(Window->Menu().mnSaveAs->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+S"), QKeySequence("Ctrl+Shift+S")}));
  EXPECT_TRUE(Window->ToolBar().tbStart->shortcuts().contains(QKeySequence("Ctrl+Return")));
  EXPECT_TRUE(Window->ToolBar().tbRepeat->shortcuts().contains(QKeySequence("Ctrl+Shift+Return")));
  std::map<QString, QString> owners;
  for (const QAction* action : Window->findChildren<QAction*>())
    for (const QKeySequence& key : action->shortcuts()) {
      const auto [place, fresh] = owners.emplace(key.toString(), action->objectName());
      EXPECT_TRUE(fresh) << key.toString().toStdString() << ": " << place->second.toStdString() << " and "
                         << action->objectName().toStdString();
    }
  // Start and Repeat keep to the tool bar: no menu holds them.
  for (const QMenu* menu : Window->findChildren<QMenu*>())
    for (const QAction* action : menu->actions())
      EXPECT_TRUE(action != Window->ToolBar().tbStart && action != Window->ToolBar().tbRepeat);
}

// Ctrl+Return corrects in place, which the caption shows with its star; the
// keys of Repeat run the correction once more; a save takes the star away.
TEST_F(TWindowStateTest, KeysStartAndRepeatAndTheCaptionShowsTheChange) {
  Config().CreateNewWindow = 0;
  Window->ToolBar().ApplySettings();
  TfrmMDIChild* child = OpenMarkedFile("keys.bmp");
  EXPECT_EQ(child->windowTitle(), "keys.bmp (1:1)");
  PressKeys(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(child->Image().Corrected);
  EXPECT_EQ(PixelAt(child->Image(), 52, 12), (RGBTRIPLE{255, 255, 255}));
  EXPECT_EQ(child->windowTitle(), "*keys.bmp (1:1)");
  Window->Controls().UpdateControls();
  ASSERT_TRUE(Window->ToolBar().tbRepeat->isEnabled());
  SetPixel(child->Image(), 30, 30, {1, 2, 3});
  const RGBTRIPLE before = PixelAt(child->Image(), 30, 30);
  PressKeys(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_NE(PixelAt(child->Image(), 30, 30), before) << "Repeat ran";
  child->Document().MarkSaved();
  Window->Controls().UpdateControls();
  EXPECT_EQ(child->windowTitle(), "keys.bmp (1:1)");
}

// A title bar too narrow for its caption shows it whole as its tip; the zoom
// of the active window stands in the status bar.
TEST_F(TWindowStateTest, ANarrowWindowTellsItsCaptionAndTheStatusBarItsZoom) {
  TfrmMDIChild* child = OpenPicture("/pictures/a-long-name-of-a-scanned-photograph.bmp", 300, 200);
  QMdiSubWindow* sub = child->SubWindow();
  EXPECT_EQ(Window->Status().PanelText(2), "1:1");
  child->SetZoom(-2);
  EXPECT_EQ(Window->Status().PanelText(2), "1:2");
  const int titleBar = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
  // The tip that the title bar shows at `at`, empty when it shows none.
  const auto tipAt = [&](QPoint at) {
    QHelpEvent event(QEvent::ToolTip, at, sub->mapToGlobal(at));
    QApplication::sendEvent(sub, &event);
    return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  sub->resize(900, 300);
  EXPECT_FALSE(child->CaptionCut());
  EXPECT_EQ(tipAt(QPoint(100, titleBar / 2)), "");
  sub->resize(120, 300);
  EXPECT_TRUE(child->CaptionCut());
  EXPECT_EQ(tipAt(QPoint(40, titleBar / 2)), child->windowTitle());
  EXPECT_EQ(tipAt(QPoint(40, titleBar + 50)), "") << "no tip over the picture";
}

// The read-out of the last window goes with it.
TEST_F(TWindowStateTest, TheReadoutIsClearedWhenTheLastWindowCloses) {
  TfrmMDIChild* first = OpenPicture("/pictures/one.bmp");
  TfrmMDIChild* second = OpenPicture("/pictures/two.bmp");
  emit second->OnPixelInfo(3, 4, 10, 20, 30);
  ASSERT_FALSE(Window->Status().PanelText(0).isEmpty());
  second->CloseWindow();
  QApplication::processEvents();
  EXPECT_FALSE(Window->Status().PanelText(0).isEmpty()) << "a window is still open";
  first->CloseWindow();
  QApplication::processEvents();
  EXPECT_EQ(Window->Status().PanelText(0), "");
  EXPECT_EQ(Window->Status().PanelText(2), "");
}

// The Open dialog starts in the active picture's folder; without a picture
// from a file, in the folder last used.
TEST_F(TWindowStateTest, TheOpenDialogStartsInTheActivePicturesFolder) {
  const QString there = QString::fromStdString(TestFolder() + "/there");
  ASSERT_TRUE(QDir().mkpath(there));
  Window->State().ImageDirectory = QString::fromStdString(TestFolder());
  const auto startFolder = [&] {
    QString folder;
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      folder = QDir(dialog->directory()).canonicalPath();
      static_cast<QDialog*>(dialog)->reject();
    });
    Window->Files().OpenCommand();
    return folder;
  };
  OpenPicture("Untitled0");
  EXPECT_EQ(startFolder(), QDir(QString::fromStdString(TestFolder())).canonicalPath());
  OpenPicture((there + "/scan.bmp").toStdString());
  EXPECT_EQ(startFolder(), QDir(there).canonicalPath());
  EXPECT_EQ(Window->State().ImageDirectory, QString::fromStdString(TestFolder())) << "cancelled: unchanged";
}

}  // namespace
