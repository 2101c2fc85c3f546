/*
 * Writes a document's picture to a file and brings the document, its window and the image folder
 * up to date afterwards. SaveImageAs only obtains a name; SaveImage checks it, asks for format
 * options, writes within the busy state and changes the document only once the file is written.
 */
#include "shell/SaveImage.h"

#include "shell/TextFormat.h"

#include <QFile>
#include <QFileInfo>

#include "imaging/FileExtension.h"
#include "shell/FormatOptionDialogs.h"
#include "shell/ImageFileDialogs.h"
#include "shell/ImageFileTypes.h"
#include "shell/LibraryProgress.h"
#include "shell/OverrideCursor.h"
#include "shell/ShellText.h"

TSaveOptions SaveOptionsOf(const TLocalSettings& local) {
  TSaveOptions options;
  options.JpegQuality = local.JpegQuality;
  options.TiffCompression = local.TiffCompression;
  options.PngInterlaced = local.PngInterlaced != 0;
  return options;
}

TImageSaver::TImageSaver(const TTextSource& texts, TLocalSettings& local, QString& imageDirectory,
                         TSaveImageHost& host, QWidget* dialogParent)
    : texts_(texts),
      local_(local),
      imageDirectory_(imageDirectory),
      host_(host),
      dialogParent_(dialogParent) {}

bool TImageSaver::SaveImageAs(TSavedWindow& window) {
  const std::optional<QString> file =
      ChooseImageToSave(texts_, imageDirectory_, local_.SaveFilterIndex, dialogParent_);
  return file && SaveImage(window, *file);
}

bool TImageSaver::SaveImage(TSavedWindow& window, const QString& fileName) {
  TDocument& document = window.Document();
  if (!document.Image || document.Image->IsEmpty()) return false;
  const std::string libraryName = QFile::encodeName(fileName).toStdString();
  if (!IsImageFileName(libraryName)) {
    host_.ShowError(LanguageText(texts_, ioUnsupportedExtension));
    return false;
  }
  // Asked before SaveOptionsOf reads local_ below, so that what the dialog stores there applies to
  // this very save.
  if (!ConfirmFormatOptions(imaging::FormatExtension(libraryName), texts_, local_, dialogParent_))
    return false;

  const QFileInfo file(fileName);
  int result = 0;
  {
    // The inner block ends the cursor's life before an error box can appear.
    TOverrideCursor cursor(kStartingCursor);
    host_.BeginBusy(FormatText(LanguageText(texts_, ctSaving), {file.fileName()}), true);
    // Passed to the library by address, so it must exist until SaveToFile returns.
    TProgressFunc progress = [this](float fraction) { return host_.ProgressStep(fraction); };
    result = document.Image->SaveToFile(libraryName, LibraryProgress, &progress, SaveOptionsOf(local_),
                                        &document.Metadata);
    host_.EndBusy();
  }
  // Positive results are errors that have a text; any other non-zero result is a cancel and stays
  // silent.
  if (result > 0) {
    host_.ShowError(QString::fromStdString(TDIBImage::FileErrorText(result, libraryName, true, texts_)));
    return false;
  }
  if (result != 0) return false;  // cancelled in the progress box

  imageDirectory_ = file.absolutePath();
  document.FileName = file.absoluteFilePath().toStdString();
  document.MarkSaved();
  // Comes after the new name is set, so that the window finds it in the document.
  window.CaptionChanged();
  return true;
}
