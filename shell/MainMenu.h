// The main window's menus: File, Edit (Undo, Redo, before and after, the
// correction report), Image, Options, Window (with the list of document
// windows), Examples and Help. The captions come from the language
// section "Main Menu"; the commands behind them are connected by the main
// window.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/TextSource.h"

class QAction;
class QMenu;
class QMenuBar;
class TRecentFiles;
class TRecentFilesMenu;

class TMainMenu : public QObject {
  Q_OBJECT

 public:
  static constexpr int kExampleCount = 15;

  // `recent` is shown as the last entries of the File menu before Exit.
  TMainMenu(QMenuBar& bar, const TRecentFiles& recent);

  void Localize(const TTextSource& texts);
  // The menu bar's titles in that language, in the bar's order.
  QStringList BarTitles(const TTextSource& texts) const;
  // Gives each title of the bar the width of its widest translation in
  // `languages`, so that the titles lie at the same places in all of them.
  void AlignTitles(const std::vector<QStringList>& languages);
  // The window list at the end of the Window menu: one entry per caption,
  // the active one checked (-1: none).
  void SetWindowList(const QStringList& captions, int active);

  QMenu* mmnFile;
  QAction* mnOpen;
  QAction* mnSaveAs;
  QAction* mnAcquire;
  QAction* mnSelectSource;
  QMenu* mnClipboard;
  QAction* mnCopyImage;
  QAction* mnPasteImage;
  QAction* mnOpenPalette;
  QAction* mnSavePaletteAs;
  QAction* mnPrintImage;
  QAction* mnPrintAllImages;
  QAction* mnSendTo;
  TRecentFilesMenu* RecentFiles;
  QAction* mnExit;

  QMenu* mmnEdit;
  QAction* mnUndo;
  QAction* mnRedo;
  QAction* mnBeforeAfter;  // checkable: the tool bar's toggle
  QAction* mnReport;       // the report panel's own show/hide action, added by the main window

  QMenu* mmnImage;
  QAction* mnImageResize;
  QAction* mnResolution;
  QMenu* mnRotate;
  QAction* mnRotate90;
  QAction* mnRotate180;
  QAction* mnRotate270;
  QAction* mnConvertToGray;
  QAction* mnPanorama;

  QAction* mmnOptions;  // a menu bar entry of its own that opens the Options dialog

  QMenu* mmnWindows;
  QAction* mnTile;
  QAction* mnCascade;
  QAction* mnCloseAll;
  QAction* mnAdustWindowSize;
  QAction* mnZoomToFitWindow;
  std::vector<QAction*> WindowEntries;

  QMenu* mnExamples;
  std::array<QAction*, kExampleCount> mnExample;
  QAction* mnShowPlayer;
  QAction* mnShowMaker;
  QAction* mnTranslateExample;

  QMenu* mnHelp;
  QAction* mnYourfirststep;
  QAction* mnContents;
  QAction* mnNewDevelopments;
  QAction* mnOurDealers;
  QAction* mnOrderingInformation;
  QAction* mnTechnicalSupport;
  QAction* mnAbout;

 signals:
  // Examples entry 1..15.
  void ExampleChosen(int number);
  // The n-th entry (0-based) of the window list.
  void WindowChosen(int index);
  // The Window menu is about to open: its list is to be filled now.
  void WindowMenuOpening();

 private:
  QAction* WindowSeparator;
  QMenuBar& bar_;
};
