// Writing a document's picture to an image file: the Save As command, the
// save that a document window's close query asks for (message 1180), and
// SaveImage itself with the option dialog of the file type, the busy state
// with its progress box, and the messages of the image library.
#pragma once

#include <QString>

#include "core/Document.h"
#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "engine/ProgressHost.h"

class QWidget;

// The save options of the local settings block, as the image library takes them.
TSaveOptions SaveOptionsOf(const TLocalSettings& local);

// What a save needs of the main window; EndBusy and ProgressStep as for the
// engine (TProgressHost).
class TSaveImageHost : public TProgressHost {
 public:
  // The busy state with the progress box (caption `text`).
  virtual void BeginBusy(const QString& text, bool cancellable) = 0;
  // The error box (caption Common #35).
  virtual void ShowError(const QString& text) = 0;
};

// The document window being saved.
class TSavedWindow {
 public:
  virtual ~TSavedWindow() = default;
  virtual TDocument& Document() = 0;
  // The document's FileName changed: the window shows the new name.
  virtual void CaptionChanged() = 0;
};

class TImageSaver {
 public:
  // `local`: filter index, save options and the "Show ... Options" flags;
  // `imageDirectory`: the main window's image folder, where the dialog
  // starts and which a successful save moves to the file's folder.
  // `dialogParent` owns the dialogs while they are shown.
  TImageSaver(const TTextSource& texts, TLocalSettings& local, QString& imageDirectory, TSaveImageHost& host,
              QWidget* dialogParent = nullptr);

  // Save As (tool button, menu, and message 1180): the save dialog in the
  // image folder with the stored filter, then SaveImage. False on Cancel.
  bool SaveImageAs(TSavedWindow& window);

  // By the lower-cased extension: the TIFF, PNG or JPEG options when their
  // dialog is on (Cancel ends the save), other image types without one, any
  // other extension refused with INPUT_OUTPUT #10. Then the picture is
  // written under the busy state (Common #61 with the file name) with the
  // options of the local settings block. On success the image folder
  // becomes the file's folder, the document takes the name, counts as saved
  // and its window shows the name. A failure shows the library's message (a
  // cancel none) and changes nothing. True when the file was written.
  bool SaveImage(TSavedWindow& window, const QString& fileName);

 private:
  const TTextSource& texts_;
  TLocalSettings& local_;
  QString& imageDirectory_;
  TSaveImageHost& host_;
  QWidget* dialogParent_;
};
