// Start-up with and without stored settings, the checks of message 1187, and
// a shutdown that every document window must agree to.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "collections/ColParam.h"
#include "collections/IntEdit.h"
#include "collections/RealEdit.h"
#include "localization/Language.h"
#include "localization/TipBox.h"
#include "platform/Registry.h"
#include "shell/BottomPanel.h"
#include "shell/DocumentWindows.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/RecentFilesMenu.h"
#include "shell/SettingsStore.h"
#include "shell/Startup.h"
#include "shell/StatusPanels.h"
#include "shell/ToolSelection.h"
#include "shell/WindowMessages.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"

namespace {

using TStartupTest = TMainWindowTest;

// Reads the defaults off the controls of a window with nothing stored, then closes it and reads
// back what the close put into the store.
TEST_F(TStartupTest, FirstStartShowsTheDefaultsAndShutdownStoresThem) {
  EXPECT_EQ(Window->windowTitle(), "Tintora 3.89");
  TBottomPanel& bottom = Window->Bottom();
  EXPECT_TRUE(Window->ToolBar().cmbCreateNewImage->isChecked());
  EXPECT_EQ(bottom.cmbImageOperation->currentIndex(), 0);
  EXPECT_EQ(bottom.edtGamma->Value(), 1.0L);
  EXPECT_TRUE(bottom.chbAuto->isChecked());
  EXPECT_TRUE(bottom.rbtColor->isChecked());
  EXPECT_EQ(bottom.edtLayerRange->Value(), 0);
  EXPECT_EQ(bottom.edtFilterRange->Value(), 10);
  EXPECT_EQ(bottom.edtFilterPasses->Value(), 1);
  EXPECT_EQ(Window->Tools().Mode(), tmNone);
  EXPECT_FALSE(Window->Menu().RecentFiles->Separator()->isVisible());
  // Captions come from the language.
  EXPECT_EQ(Window->Menu().mnOpen->text(), "Main Menu#1");
  EXPECT_EQ(Window->ToolBar().tbStart->text(), "Main Toolbar#14");
  EXPECT_EQ(bottom.cmbImageOperation->itemText(5), "Bottom Toolbar#9");

  ASSERT_TRUE(CloseWindow());
  // The stored size counts 14 bytes (4 + 6 + 4) beyond the record, and sizeof moves the
  // expectation along when a field is added to the record.
  EXPECT_EQ(Registry::ReadInteger("", "ConfigSettingsSize", 0), int32_t(4 + 6 + 4 + sizeof(TConfigRecord)));
  EXPECT_TRUE(Registry::ReadBinary("", "LocalSettings", sizeof(TLocalSettings)).has_value());
  EXPECT_TRUE(ReadGammaBuffer().has_value());
  EXPECT_FALSE(Registry::ReadString("DirSection", "PaletteDirectory", "").empty());
  // The record in memory is spoiled first, so the gamma of 1.0 checked below cannot be left over
  // from before the close: 5.0 would remain if the read did nothing.
  Config() = TConfigRecord{};
  Config().Gamma = 5.0f;
  ReadConfigSettings(TWindowPlacement{});
  EXPECT_EQ(Config().Gamma, 1.0f);
  EXPECT_EQ(Config().CreateNewWindow, 1);
  EXPECT_EQ(Config().FilterRange, 10);
  EXPECT_EQ(Config().Placement.showCmd, 1u);
}

// Changes controls as a user would, closes, and starts a second window on the same store; only
// what the close wrote can bring the values back.
TEST_F(TStartupTest, StoredSettingsAreShownAtTheNextStart) {
  TBottomPanel& bottom = Window->Bottom();
  bottom.cmbImageOperation->setCurrentIndex(5);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // test emits it itself.
  emit bottom.cmbImageOperation->activated(5);
  bottom.edtGamma->SetValue(2.2L);
  bottom.rbtColorBrightness->click();
  Window->ToolBar().cmbCreateNewImage->click();
  Window->Recent().Add("/pictures/a.bmp");
  ASSERT_TRUE(CloseWindow());

  StartWindow(false);
  TBottomPanel& again = Window->Bottom();
  EXPECT_EQ(again.cmbImageOperation->currentIndex(), 5);
  // isVisibleTo asks whether the panel would show inside its parent, which holds even if the
  // windows above it are not on the screen.
  EXPECT_TRUE(again.FilterPanel->isVisibleTo(&again));
  // The edit shows two decimals, so the stored 2.2 reads 2.20.
  EXPECT_EQ(again.edtGamma->Edit()->text(), "2.20");
  EXPECT_TRUE(again.rbtColorBrightness->isChecked());
  EXPECT_FALSE(Window->ToolBar().cmbCreateNewImage->isChecked());
  EXPECT_EQ(Config().CreateNewWindow, 0);
  EXPECT_TRUE(Window->Menu().RecentFiles->Entry(0)->isVisible());
  EXPECT_EQ(Window->Menu().RecentFiles->Entry(0)->text(), "&1 /pictures/a.bmp");
  // The start ends with no tool, whatever the operation pressed.
  EXPECT_EQ(Window->Tools().Mode(), tmNone);
  EXPECT_FALSE(again.btSelectRegions->isChecked());
}

// An operation out of range falls back to the first entry, while the numbers go to their nearest
// limit: gamma 40 to 9.99, passes 0 to 1, layer range -500 to -99.
TEST_F(TStartupTest, DamagedValuesAreShownClampedAndStoredSo) {
  TConfigRecord damaged;
  damaged.ImageOperation = 9;
  damaged.Gamma = 40.0f;
  damaged.FilterPasses = 0;
  damaged.LayerRange = -500;
  Config() = damaged;
  ASSERT_TRUE(WriteConfigSettings());
  // The window is destroyed, not closed: a close stores the settings and could replace the damaged
  // record just written.
  Window.reset();
  StartWindow(false);
  EXPECT_EQ(Window->Bottom().cmbImageOperation->currentIndex(), 0);
  EXPECT_EQ(Config().ImageOperation, 0);
  EXPECT_FLOAT_EQ(Config().Gamma, 9.99f);
  EXPECT_EQ(Config().FilterPasses, 1);
  EXPECT_EQ(Config().LayerRange, -99);
}

TEST_F(TStartupTest, DamagedPlacementsPutTheParametersWindowOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The extremes catch sums that overflow, as INT32_MAX plus a window's width does in 32 bits. The
  // last pair is the one expected to survive.
  const struct {
    int32_t left, top;
  } cases[] = {{-100000, -100000}, {INT32_MAX, INT32_MAX}, {INT32_MIN, 30}, {5000, 40}, {40, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
    TConfigRecord damaged;
    damaged.ParamsLeft = c.left;
    damaged.ParamsTop = c.top;
    damaged.ParamsVisible = 1;
    Config() = damaged;
    ASSERT_TRUE(WriteConfigSettings());
    Window.reset();
    StartWindow(false);
    const QRect placed(Window->Parameters().pos(), Window->Parameters().size());
    EXPECT_TRUE(screen.contains(placed.topLeft())) << placed.x() << ", " << placed.y();
    // A window larger than the screen cannot lie on it whole, so then only its top left corner has
    // to.
    if (placed.width() <= screen.width() && placed.height() <= screen.height()) {
      EXPECT_TRUE(screen.contains(placed)) << placed.width() << " x " << placed.height();
    }
    // A placement on the screen stays where it was, as far as the window fits.
    if (c.left == 40) {
      // On a screen 800 wide starting at 0, a window 300 wide stays at 40 because 340 fits; one
      // 780 wide would need 820 and goes to the left edge.
      EXPECT_EQ(placed.x(), placed.width() + 40 <= screen.width() ? 40 : screen.left());
      EXPECT_EQ(placed.y(), placed.height() + 30 <= screen.height() ? 30 : screen.top());
    }
  }
}

TEST_F(TStartupTest, TheLowColourWarningComesBeforeTheTechniquesBox) {
  // Set by hand, so that the warning does not depend on the colour depth of the display the test
  // runs on.
  Window->State().LowColorDisplay = true;
  Local().ShowTechniques = 1;
  QStringList shown;
  QTimer watcher;
  watcher.setInterval(5);
  // Each modal box runs an event loop of its own inside sendEvent below. The timer still fires
  // there, notes which box is up and closes it; without it the test would hang at the first box.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      shown << box->text();
      box->button(QMessageBox::Ok)->click();
    } else if (auto* tips = qobject_cast<TTipBox*>(modal)) {
      shown << "techniques";
      tips->reject();
    }
  });
  watcher.start();
  TWindowMessageEvent checks(WM_STARTUPCHECKS, 0, 0);
  QApplication::sendEvent(Window.get(), &checks);
  watcher.stop();
  // The list keeps the order of appearance. A text that the test has not set reads as its section
  // and number.
  EXPECT_EQ(shown, QStringList({"Common#51", "techniques"}));
}

// A stored language that cannot be loaded, or a name that is no bare file
// name of the folder, gives way to English.ini, which is stored; the first
// check after the window is shown warns with the name.
TEST_F(TStartupTest, AnUnloadableLanguageGivesWayToEnglish) {
  for (const std::string stored : {"Klingon.ini", "../Language/English.ini", "English.ini"}) {
    SCOPED_TRACE(stored);
    ASSERT_TRUE(WriteLanguageFileName(stored));
    TLanguage language;
    // A value left in the output shows that the loader clears it when nothing was replaced, as for
    // English.ini.
    std::string replaced = "left over";
    ASSERT_TRUE(LoadStartupLanguage(language, replaced));
    EXPECT_EQ(replaced, stored == "English.ini" ? "" : stored);
    EXPECT_EQ(ReadStoredLanguageFileName(), "English.ini");
    EXPECT_EQ(language.GetText("Common", 37), "Warning");
  }
  Texts.Set("Common", 84, "cannot read %s");
  Window->WarnLanguageReplaced("Klingon.ini");
  const QStringList shown = BoxesShownBy([this] {
    TWindowMessageEvent checks(WM_STARTUPCHECKS, 0, 0);
    QApplication::sendEvent(Window.get(), &checks);
  });
  EXPECT_EQ(shown, QStringList{"cannot read Klingon.ini"});
}

// Tries the same close twice with one unsaved picture: Cancel must stop it before anything is
// stored, No must let it through.
TEST_F(TStartupTest, ClosingWaitsForEveryDocumentWindow) {
  TfrmMDIChild* child = OpenPicture();
  child->Document().Saved = false;
  Config().PromptToSave = 1;
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  // The answer is captured by reference, so assigning it below changes the reply without setting a
  // new handler.
  child->AskQuestion = [&](const QString&, const QString&) { return answer; };
  EXPECT_FALSE(Window->close());
  EXPECT_EQ(Window->Windows().Count(), 1);
  // 0 is the default passed to the read, so it means that no size has been stored.
  EXPECT_EQ(Registry::ReadInteger("", "ConfigSettingsSize", 0), 0) << "no shutdown yet";
  answer = QMessageBox::No;
  EXPECT_TRUE(Window->close());
  EXPECT_EQ(Window->Windows().Count(), 0);
}

}  // namespace
