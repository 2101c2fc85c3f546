// The program's help window: the HTML topic pages of the data folder in a
// browser with Back, Forward and Contents, opened by context number.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  // `helpFolder`: the folder of the pages, usually ProgramDataFolder() + "Help/".
  explicit THelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

  QTextBrowser* Browser() const { return Viewer; }

 public slots:
  // Shows the page of `context` and brings the window to the front.
  void ShowTopic(int context);
  void ShowContents();

 private:
  void Open(const QString& page);
  void UpdateTitle();

  QString Folder;
  QTextBrowser* Viewer;
  QToolButton* btBack;
  QToolButton* btForward;
  QToolButton* btContents;
};
