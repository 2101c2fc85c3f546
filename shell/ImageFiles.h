// Pictures between files and document windows: OpenImageFile, which every
// caller that opens a file by name uses (the Open command, the recent files,
// the command line, the example player), and the Open and Save As commands
// over the image dialogs and SaveImage.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "core/SettingsRecords.h"
#include "core/TextSource.h"

class QWidget;
class TBusyController;
class TBusySaveHost;
class TDocumentWindows;
class TImageSaver;
class TMessageBoxes;
class TRecentFiles;
class TfrmMDIChild;

class TImageFiles : public QObject {
  Q_OBJECT

 public:
  // `imageDirectory`: the main window's image folder, where the dialogs
  // start; `local`: the filter indexes and save options.
  TImageFiles(const TTextSource& texts, const TMessageBoxes& boxes, TBusyController& busy,
              TDocumentWindows& windows, TLocalSettings& local, QString& imageDirectory, TRecentFiles& recent,
              QWidget& mainWindow);
  ~TImageFiles() override;

  // Reads the file into a new document window named with its full path,
  // shown as saved, the picture turned upright by its EXIF orientation and
  // the file's metadata kept with the document. Every failure has been
  // reported when it answers false (a cancel in the progress box silently);
  // metadata that had to be dropped is told by StatusNote.
  bool OpenImageFile(const std::string& fileName);
  // The Open dialog; a file opened joins the recent files.
  void OpenCommand();
  // A file of the command line: opened, and it joins the recent files.
  void OpenFromCommandLine(const QString& fileName);
  // A recent-file entry; the list keeps its order.
  void OpenRecentFile(const QString& path);
  // Save As for the window (tool bar, menu and the close query's 1180).
  void SaveAsCommand(TfrmMDIChild& window);

  // The example recorder's part of the Open command: before the dialog (the
  // click that chose Open goes), and the file chosen in it, whether or not
  // it could be opened.
  std::function<void()> BeforeOpenDialog;
  std::function<void(const std::string& fileName)> OpenChosen;

 signals:
  void RecentFilesChanged();
  // A remark for the status bar.
  void StatusNote(const QString& text);

 private:
  void OpenAndRemember(const std::string& fileName);

  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  TBusyController& busy_;
  TDocumentWindows& windows_;
  TLocalSettings& local_;
  QString& imageDirectory_;
  TRecentFiles& recent_;
  QWidget& mainWindow_;
  std::unique_ptr<TBusySaveHost> saveHost_;
  std::unique_ptr<TImageSaver> saver_;
};
