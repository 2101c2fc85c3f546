/*
 * Builds the whole menu tree once, with nearly all captions empty, and fills in the texts in a
 * separate step that can be repeated for each language. Commands are exposed as public actions for
 * others to connect; only example and window entries are turned into numbered signals here. The
 * window list is the one part rebuilt at run time: opening the Window menu emits a signal, and the
 * receiver answers with SetWindowList before the menu appears. Captions are therefore blank until
 * Localize has run.
 */
#include "shell/MainMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "shell/MenuBarSlots.h"
#include "shell/RecentFilesMenu.h"
#include "shell/ShellText.h"

namespace {

// A path shown as a menu caption: its ampersands are no accelerators.
QString MenuSafe(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// The action belongs to the menu and is appended at its end, so the order of calls in the
// constructor is the order on screen. The name only identifies the object; the visible caption
// comes later.
QAction* NewAction(QMenu* menu, const char* name) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(QLatin1String(name));
  return action;
}

QMenu* NewMenu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QLatin1String(name));
  return menu;
}

}  // namespace

// The bar is the QObject parent of this object and of the top-level menus, so all of them are
// deleted with it and need no destructor here.
TMainMenu::TMainMenu(QMenuBar& bar, const TRecentFiles& recent) : QObject(&bar), bar_(bar) {
  mmnFile = NewMenu(&bar, "mmnFile");
  bar.addMenu(mmnFile);
  mnOpen = NewAction(mmnFile, "mnOpen");
  mnOpen->setShortcut(QKeySequence::Open);
  mnSaveAs = NewAction(mmnFile, "mnSaveAs");
  // The program has no Save of its own: Ctrl+S saves as, like Ctrl+Shift+S.
  mnSaveAs->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
  mmnFile->addSeparator();
  mnAcquire = NewAction(mmnFile, "mnAcquire");
  mnSelectSource = NewAction(mmnFile, "mnSelectSource");
  mmnFile->addSeparator();
  mnClipboard = NewMenu(mmnFile, "mnClipboard");
  mmnFile->addMenu(mnClipboard);
  mnCopyImage = NewAction(mnClipboard, "mnCopyImage");
  mnCopyImage->setShortcut(QKeySequence::Copy);
  mnPasteImage = NewAction(mnClipboard, "mnPasteImage");
  mnPasteImage->setShortcut(QKeySequence::Paste);
  mmnFile->addSeparator();
  mnOpenPalette = NewAction(mmnFile, "mnOpenPalette");
  mnSavePaletteAs = NewAction(mmnFile, "mnSavePaletteAs");
  mmnFile->addSeparator();
  mnPrintImage = NewAction(mmnFile, "mnPrintImage");
  mnPrintImage->setShortcut(QKeySequence::Print);
  mnPrintAllImages = NewAction(mmnFile, "mnPrintAllImages");
  mnSendTo = NewAction(mmnFile, "mnSendTo");
  // Created between Send to and the separator before Exit, because the position in the File menu
  // follows from the order of construction.
  RecentFiles = new TRecentFilesMenu(*mmnFile, recent, this);
  mmnFile->addSeparator();
  mnExit = NewAction(mmnFile, "mnExit");
  mnExit->setShortcut(QKeySequence::Quit);
  mnExit->setMenuRole(QAction::QuitRole);

  mmnEdit = NewMenu(&bar, "mmnEdit");
  bar.addMenu(mmnEdit);
  mnUndo = NewAction(mmnEdit, "mnUndo");
  mnUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  mnRedo = NewAction(mmnEdit, "mnRedo");
  mnRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  mmnEdit->addSeparator();
  mnBeforeAfter = NewAction(mmnEdit, "mnBeforeAfter");
  mnBeforeAfter->setCheckable(true);
  // Null until code outside this class assigns the action, so test it before use. Localize leaves
  // its caption alone.
  mnReport = nullptr;

  mmnImage = NewMenu(&bar, "mmnImage");
  bar.addMenu(mmnImage);
  mnImageResize = NewAction(mmnImage, "mnImageResize");
  mnResolution = NewAction(mmnImage, "mnResolution");
  mmnImage->addSeparator();
  mnRotate = NewMenu(mmnImage, "mnRotate");
  mmnImage->addMenu(mnRotate);
  // The angles are numbers and not translated.
  mnRotate90 = NewAction(mnRotate, "mnRotate90");
  mnRotate90->setText(QString::fromUtf8("90\u00B0"));
  mnRotate180 = NewAction(mnRotate, "mnRotate180");
  mnRotate180->setText(QString::fromUtf8("180\u00B0"));
  mnRotate270 = NewAction(mnRotate, "mnRotate270");
  mnRotate270->setText(QString::fromUtf8("270\u00B0"));
  mnConvertToGray = NewAction(mmnImage, "mnConvertToGray");
  mmnImage->addSeparator();
  mnPanorama = NewAction(mmnImage, "mnPanorama");

  // A plain action on the bar instead of a menu: a click triggers it directly, and Localize sets
  // its text without going through menuAction().
  mmnOptions = bar.addAction(QString());
  mmnOptions->setObjectName(QStringLiteral("mmnOptions"));
  mmnOptions->setMenuRole(QAction::PreferencesRole);

  mmnWindows = NewMenu(&bar, "mmnWindows");
  bar.addMenu(mmnWindows);
  mnTile = NewAction(mmnWindows, "mnTile");
  mnCascade = NewAction(mmnWindows, "mnCascade");
  mnCloseAll = NewAction(mmnWindows, "mnCloseAll");
  mmnWindows->addSeparator();
  mnAdustWindowSize = NewAction(mmnWindows, "mnAdustWindowSize");
  mnZoomToFitWindow = NewAction(mmnWindows, "mnZoomToFitWindow");
  WindowSeparator = mmnWindows->addSeparator();
  // Hidden while there are no window entries, so the menu does not end in a stray line;
  // SetWindowList shows it when needed.
  WindowSeparator->setVisible(false);
  // One signal is passed on as another. The list must be filled during this call, since the menu
  // is shown as soon as it returns.
  connect(mmnWindows, &QMenu::aboutToShow, this, &TMainMenu::WindowMenuOpening);

  mnExamples = NewMenu(&bar, "mnExamples");
  bar.addMenu(mnExamples);
  for (int n = 1; n <= kExampleCount; ++n) {
    QAction* entry = NewAction(mnExamples, "mnExample");
    // Replaces the shared name given by NewAction with a distinct one, from mnExample1 to
    // mnExample15.
    entry->setObjectName(QStringLiteral("mnExample%1").arg(n));
    // The number is captured by value, so each entry keeps its own. Numbers start at 1 and array
    // slots at 0: example 15 lies in slot 14 and emits 15.
    connect(entry, &QAction::triggered, this, [this, n] { emit ExampleChosen(n); });
    mnExample[size_t(n - 1)] = entry;
  }
  mnExamples->addSeparator();
  mnShowPlayer = NewAction(mnExamples, "mnShowPlayer");
  mnShowMaker = NewAction(mnExamples, "mnShowMaker");
  mnTranslateExample = NewAction(mnExamples, "mnTranslateExample");

  mnHelp = NewMenu(&bar, "mnHelp");
  bar.addMenu(mnHelp);
  mnYourfirststep = NewAction(mnHelp, "mnYourfirststep");
  mnContents = NewAction(mnHelp, "mnContents");
  mnContents->setShortcut(QKeySequence::HelpContents);
  mnNewDevelopments = NewAction(mnHelp, "mnNewDevelopments");
  mnOurDealers = NewAction(mnHelp, "mnOurDealers");
  mnOrderingInformation = NewAction(mnHelp, "mnOrderingInformation");
  mnTechnicalSupport = NewAction(mnHelp, "mnTechnicalSupport");
  mnHelp->addSeparator();  // position 51 of the texts, a separator
  mnAbout = NewAction(mnHelp, "mnAbout");
  mnAbout->setMenuRole(QAction::AboutRole);
}

// Changes captions only, never the actions, their shortcuts or connections, so it may be called
// again whenever the language changes. The rotation angles and the window entries are not touched.
void TMainMenu::Localize(const TTextSource& texts) {
  const auto text = [&texts](TMainMenuText position) { return LanguageText(texts, position); };
  // Pairs each entry with its text by name, so the order of rows has no effect. A submenu is
  // captioned through its menuAction(), the action that stands for it in the parent. A new entry
  // needs a row here or it stays blank.
  const std::pair<QAction*, TMainMenuText> captions[] = {
      {mmnFile->menuAction(), mmFile},
      {mnOpen, mmOpen},
      {mnSaveAs, mmSaveAs},
      {mnAcquire, mmAcquire},
      {mnSelectSource, mmSelectSource},
      {mnClipboard->menuAction(), mmClipboard},
      {mnCopyImage, mmCopyImage},
      {mnPasteImage, mmPasteImage},
      {mnOpenPalette, mmOpenPalette},
      {mnSavePaletteAs, mmSavePaletteAs},
      {mnPrintImage, mmPrintImage},
      {mnPrintAllImages, mmPrintAllImages},
      {mnExit, mmExit},
      {mmnImage->menuAction(), mmImage},
      {mnImageResize, mmImageResize},
      {mnResolution, mmResolution},
      {mnRotate->menuAction(), mmRotate},
      {mnConvertToGray, mmConvertToGray},
      {mnPanorama, mmPanorama},
      {mmnOptions, mmOptions},
      {mmnWindows->menuAction(), mmWindow},
      {mnTile, mmTile},
      {mnCascade, mmCascade},
      {mnCloseAll, mmCloseAll},
      {mnAdustWindowSize, mmAdjustWindowSize},
      {mnZoomToFitWindow, mmZoomToFitWindow},
      {mnExamples->menuAction(), mmExamples},
      {mnShowPlayer, mmShowPlayer},
      {mnShowMaker, mmShowMaker},
      {mnHelp->menuAction(), mmHelp},
      {mnYourfirststep, mmYourFirstStep},
      {mnContents, mmContents},
      {mnNewDevelopments, mmNewDevelopments},
      {mnOurDealers, mmOurDealers},
      {mnOrderingInformation, mmOrderingInformation},
      {mnTechnicalSupport, mmTechnicalSupport},
      {mnAbout, mmAbout},
      {mnSendTo, mmSendTo},
      {mnTranslateExample, mmTranslateExample},
  };
  for (const auto& [action, position] : captions) action->setText(text(position));
  // The Edit menu's texts come from another set of positions than the table above, so they are
  // looked up directly.
  mmnEdit->menuAction()->setText(LanguageText(texts, utEdit));
  mnUndo->setText(LanguageText(texts, utUndo));
  mnRedo->setText(LanguageText(texts, utRedo));
  mnBeforeAfter->setText(LanguageText(texts, utBeforeAfter));
  // Relies on the example texts having consecutive positions: example 1 takes mmFirstExample and
  // example 15 takes mmFirstExample + 14.
  for (int n = 1; n <= kExampleCount; ++n)
    mnExample[size_t(n - 1)]->setText(text(TMainMenuText(mmFirstExample + n - 1)));
}

// Looks the titles up in the given texts instead of reading the captions on screen, so a language
// can be measured without being switched to. Walking the bar's own actions keeps the order right
// even if titles were added or moved; a title unknown to this class contributes its current text.
QStringList TMainMenu::BarTitles(const TTextSource& texts) const {
  QStringList titles;
  for (QAction* title : bar_.actions()) {
    if (title == mmnEdit->menuAction())
      titles << LanguageText(texts, utEdit);
    else if (title == mmnFile->menuAction())
      titles << LanguageText(texts, mmFile);
    else if (title == mmnImage->menuAction())
      titles << LanguageText(texts, mmImage);
    else if (title == mmnOptions)
      titles << LanguageText(texts, mmOptions);
    else if (title == mmnWindows->menuAction())
      titles << LanguageText(texts, mmWindow);
    else if (title == mnExamples->menuAction())
      titles << LanguageText(texts, mmExamples);
    else if (title == mnHelp->menuAction())
      titles << LanguageText(texts, mmHelp);
    else
      titles << title->text();
  }
  return titles;
}

void TMainMenu::AlignTitles(const std::vector<QStringList>& languages) {
  TMenuBarSlots::Apply(bar_, languages);
}

void TMainMenu::SetWindowList(const QStringList& captions, int active) {
  // Deleting an action also takes it out of the menu. The vector is cleared straight after, so
  // that no dangling pointer is left for the next call.
  for (QAction* entry : WindowEntries) delete entry;
  WindowEntries.clear();
  // The first window, "A&B", becomes "&1 A&&B" and shows as "1 A&B" with the digit as its key; the
  // tenth, at i = 9, starts with a plain "10".
  for (qsizetype i = 0; i < captions.size(); ++i) {
    // Windows beyond the ninth have no accelerator digit.
    const QString caption = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(MenuSafe(captions[i]))
                                  : QStringLiteral("%1 %2").arg(i + 1).arg(MenuSafe(captions[i]));
    // Appended at the end of the menu, which puts the entries below WindowSeparator.
    QAction* entry = mmnWindows->addAction(caption);
    entry->setCheckable(true);
    // With active at -1 no index matches and nothing is checked. Setting the mark in code does not
    // emit triggered, so WindowChosen stays silent.
    entry->setChecked(i == active);
    // The index is the window's place in this list of captions. It goes stale when windows open or
    // close, which is why the list has to be rebuilt before it is used again.
    const int index = int(i);
    connect(entry, &QAction::triggered, this, [this, index] { emit WindowChosen(index); });
    WindowEntries.push_back(entry);
  }
  WindowSeparator->setVisible(!captions.isEmpty());
}
