/*
 * Turns picture files into document windows and hands Save As over to the image saver. The Open
 * command, the command line and the recent list all end in OpenImageFile, which checks the name,
 * reads the file while the busy state is on, checks the picture and gives it to a new window. The
 * first two get there through OpenAndRemember, which enters a file in the recent list only after
 * it has opened.
 */
#include "shell/ImageFiles.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <new>

#include "core/DIBImage.h"
#include "core/PictureFile.h"
#include "document/MDIChild.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/ImageFileDialogs.h"
#include "shell/ImageFileTypes.h"
#include "shell/LibraryProgress.h"
#include "shell/MessageBoxes.h"
#include "shell/OverrideCursor.h"
#include "shell/RecentFiles.h"
#include "shell/SaveImage.h"
#include "shell/SaveImageAdapters.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"

namespace {

constexpr int kLibraryNoMemory = 8;  // the file library's result code

QString FilePart(const std::string& fileName) {
  return QString::fromStdString(std::filesystem::path(fileName).filename().string());
}

}  // namespace

// The object is a Qt child of the main window and goes with it. saveHost_ is declared before
// saver_ in the class, so it exists when the saver is built on it and is destroyed after it.
TImageFiles::TImageFiles(const TTextSource& texts, const TMessageBoxes& boxes, TBusyController& busy,
                         TDocumentWindows& windows, TLocalSettings& local, QString& imageDirectory,
                         TRecentFiles& recent, QWidget& mainWindow)
    : QObject(&mainWindow),
      texts_(texts),
      boxes_(boxes),
      busy_(busy),
      windows_(windows),
      local_(local),
      imageDirectory_(imageDirectory),
      recent_(recent),
      mainWindow_(mainWindow),
      saveHost_(std::make_unique<TBusySaveHost>(busy, boxes)),
      saver_(std::make_unique<TImageSaver>(texts, local, imageDirectory, *saveHost_, &mainWindow)) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
TImageFiles::~TImageFiles() = default;

bool TImageFiles::OpenImageFile(const std::string& fileName) {
  const QFileInfo file(QString::fromStdString(fileName));
  if (!file.exists()) {
    boxes_.Error(FormatText(LanguageText(texts_, ctFileNotFound), {QString::fromStdString(fileName)}));
    return false;
  }
  if (!IsImageFileName(fileName)) {
    boxes_.Error(LanguageText(texts_, ioUnsupportedExtension));
    return false;
  }
  TOverrideCursor cursor(kStartingCursor);
  TOpenedPicture opened;
  int result = 0;
  {
    // The library gets this function's address, so it must live until the read has ended.
    TProgressFunc progress = busy_.ProgressFunc();
    busy_.BeginBusy(FormatText(LanguageText(texts_, ctOpening), {FilePart(fileName)}), true);
    try {
      result = OpenPictureFile(fileName, &LibraryProgress, &progress, opened);
    } catch (const std::bad_alloc&) {
      // Turned into a result code, so that EndBusy still runs and the shortage is reported below
      // like other read errors.
      result = kLibraryNoMemory;
    }
    busy_.EndBusy();
  }
  std::unique_ptr<TDIBImage>& image = opened.Image;
  if (result > 0)
    boxes_.Error(QString::fromStdString(TDIBImage::FileErrorText(result, fileName, false, texts_)));
  if (result != 0) return false;  // a cancel (-1) silently
  if (image->BitCount() != 24) {
    boxes_.Error(LanguageText(texts_, ctNot24Bit));
    return false;
  }
  cursor.SetShape(kHourglassCursor);
  try {
    // Must come before Open: the move leaves `image` empty.
    image->ComputeLimits();
    // The window is named with the full path, also for a relative name.
    TfrmMDIChild* child = windows_.Open(std::move(image), file.absoluteFilePath().toStdString());
    if (!child) return false;
    child->Document().MarkSaved();
    child->UpdateCaption();
    child->Document().Metadata = std::move(opened.Metadata);
  } catch (const std::bad_alloc&) {
    boxes_.Error(LanguageText(texts_, ctOutOfMemory));
    return false;
  }
  // The picture opened; what was dropped of its metadata is only noted.
  if (opened.Note != TMetadataNote::None)
    emit StatusNote(
        FormatText(LanguageText(texts_, opened.Note == TMetadataNote::Damaged ? mdDamaged : mdTooLarge),
                   {FilePart(fileName)}));
  return true;
}

// The && keeps a file that failed to open out of the list, and the signal goes out only when Add
// answers true.
void TImageFiles::OpenAndRemember(const std::string& fileName) {
  if (OpenImageFile(fileName) && recent_.Add(fileName)) emit RecentFilesChanged();
}

void TImageFiles::OpenCommand() {
  if (BeforeOpenDialog) BeforeOpenDialog();
  // The next picture is usually beside the one being worked on: the dialog
  // starts in the active picture's folder when it has one. The folder chosen
  // becomes the image folder, as always.
  QString directory = imageDirectory_;
  // A relative document name or a folder that is gone leaves the image folder as the start.
  if (const TfrmMDIChild* active = windows_.Active()) {
    const QFileInfo file(QString::fromStdString(active->Document().FileName));
    if (file.isAbsolute() && file.dir().exists()) directory = file.absolutePath();
  }
  const std::optional<QString> chosen =
      ChooseImageToOpen(texts_, directory, local_.OpenFilterIndex, &mainWindow_);
  if (!chosen) return;
  // Works on a copy until here, so a cancelled dialog leaves the image folder alone.
  imageDirectory_ = directory;
  OpenAndRemember(chosen->toStdString());
  if (OpenChosen) OpenChosen(chosen->toStdString());
}

void TImageFiles::OpenFromCommandLine(const QString& fileName) {
  // Made absolute, so that the recent entry still works when the program later runs in another
  // directory.
  OpenAndRemember(QFileInfo(fileName).absoluteFilePath().toStdString());
}

void TImageFiles::OpenRecentFile(const QString& path) { OpenImageFile(path.toStdString()); }

void TImageFiles::SaveAsCommand(TfrmMDIChild& window) {
  // The adapter is local to this call; the one saver serves all windows.
  TChildSaveTarget target(window);
  saver_->SaveImageAs(target);
}
