// The program's help window: the HTML topic pages of the data folder in a
// browser with Back, Forward and Contents, opened by context number. The
// language file chooses a sub-folder with its pages ("Locale" #1); a page
// that it lacks is shown from the English pages.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include "core/TextSource.h"

class QTextBrowser;
class QToolButton;

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  // `helpFolder`: the folder of the English pages, usually
  // ProgramDataFolder() + "Help/"; the language's pages are in its sub-folder.
  THelpWindow(const QString& helpFolder, const TTextSource& texts, QWidget* parent = nullptr);

  QTextBrowser* Browser() const { return Viewer; }

 public slots:
  // Shows the page of `context` and brings the window to the front, wholly
  // on the screen, also over a modal dialog that asks for it.
  void ShowTopic(int context);
  void ShowContents();

 private:
  void Open(const QString& page);
  // The page in the language's folder, else the English one; empty when
  // neither exists.
  QString PagePath(const QString& page) const;
  void LinkClicked(const QUrl& link);
  void BringToFront();
  void FitOnScreen(const QRect& area);
  void UpdateTitle();

  const TTextSource& Texts;
  QString Folder;
  QString LanguageFolder;  // empty: the English pages only
  bool placed_ = false;    // placed over the window that asked, once
  QTextBrowser* Viewer;
  QToolButton* btBack;
  QToolButton* btForward;
  QToolButton* btContents;
};
