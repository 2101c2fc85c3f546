/*
 * Runs the open and save dialogs for images and collections and remembers the folder and filter
 * used. The four Choose functions go through Run, which builds a TFileDialog, executes it and
 * writes the caller's values back once a file is chosen. Inside the dialog two lists run in
 * parallel, the parsed filters and the names Qt shows, and the position of the selected name gives
 * both the stored index and the suffix for typed names.
 */
#include "shell/ImageFileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>

#include "shell/PicturePreview.h"
#include "shell/ShellText.h"

namespace {

bool IsImageDialog(TFileDialogKind kind) {
  return kind == TFileDialogKind::OpenImage || kind == TFileDialogKind::SaveImage;
}

bool IsSaveDialog(TFileDialogKind kind) {
  return kind == TFileDialogKind::SaveImage || kind == TFileDialogKind::SaveCollection;
}

QString StartDirectory(const QString& directory) {
  return !directory.isEmpty() && QFileInfo(directory).isDir() ? directory : QDir::currentPath();
}

// Both in-out values are written only after a file has been chosen, so the early returns leave
// them untouched. The collection dialogs pass null for the filter index and start with the first
// filter.
std::optional<QString> Run(TFileDialogKind kind, const TTextSource& texts, QString& directory,
                           int32_t* filterIndex, QWidget* parent) {
  TFileDialog dialog(kind, texts, directory, filterIndex ? *filterIndex : 1, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString file = dialog.ChosenFile();
  if (file.isEmpty()) return std::nullopt;
  directory = QFileInfo(file).absolutePath();
  if (filterIndex) *filterIndex = dialog.FilterIndex();
  return file;
}

}  // namespace

// The names are built from the filters, so filters_ must stay declared before names_, as members
// are initialized in the order of declaration. Entry i of both lists must mean the same filter.
TFileDialog::TFileDialog(TFileDialogKind kind, const TTextSource& texts, const QString& directory,
                         int32_t filterIndex, QWidget* parent)
    : QFileDialog(parent),
      filters_(IsImageDialog(kind)
                   ? WithImageExtensionAliases(ParseFilterPairs(LanguageText(texts, mdImageFilter)))
                   : ParseFilterPairs(LanguageText(texts, mdCollectionFilter))),
      names_(QtNameFilterList(filters_)),
      fallbackSuffix_(IsImageDialog(kind) ? QStringLiteral("bmp") : QStringLiteral("col")) {
  setObjectName(IsSaveDialog(kind) ? "dlgSave" : "dlgOpen");
  // Must come before layout() is used below: the grid that takes the preview exists only in Qt's
  // own dialog.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(IsSaveDialog(kind) ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving may name a file that does not exist yet; opening may not.
  setFileMode(IsSaveDialog(kind) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (kind == TFileDialogKind::OpenCollection) setWindowTitle(LanguageText(texts, mdOpenCollectionTitle));
  if (kind == TFileDialogKind::SaveCollection) setWindowTitle(LanguageText(texts, mdSaveCollectionTitle));
  setDirectory(StartDirectory(directory));

  connect(this, &QFileDialog::filterSelected, this, &TFileDialog::FilterChosen);
  if (!names_.isEmpty()) {
    setNameFilters(names_);
    // From 1-based to a list position: with five filters, 3 selects position 2, while 0 or 9 falls
    // back to position 0.
    const qsizetype index = filterIndex >= 1 && filterIndex <= names_.size() ? filterIndex - 1 : 0;
    selectNameFilter(names_[index]);
    // filterSelected reports the user's choices, so the suffix of the filter selected here is set
    // by a direct call.
    FilterChosen(names_[index]);
  } else {
    // Without filters FilterChosen is not called here, so the fallback suffix is set directly.
    setDefaultSuffix(fallbackSuffix_);
  }

  // Qt's own dialog lays its parts out in a grid whose second row holds the
  // file list; the preview goes beside it.
  auto* grid = qobject_cast<QGridLayout*>(layout());
  // If the layout is not a grid, the dialog works without a preview and preview_ stays null.
  if (IsImageDialog(kind) && grid) {
    preview_ = new TPicturePreview(this);
    // Columns count from 0, so columnCount() is the first free one, to the right of everything;
    // row 1 is the second row.
    grid->addWidget(preview_, 1, grid->columnCount(), 1, 1);
    // currentChanged also comes for folders; these give the preview an empty path in place of a
    // file.
    connect(this, &QFileDialog::currentChanged, preview_,
            [this](const QString& path) { preview_->ShowFile(QFileInfo(path).isFile() ? path : QString()); });
  }
}

int32_t TFileDialog::FilterIndex() const {
  // A selected filter that is not in the list gives -1, answered as 1 so that the stored index
  // stays usable.
  const qsizetype index = names_.indexOf(selectedNameFilter());
  return index >= 0 ? int32_t(index + 1) : 1;
}

// Both file modes in use allow a single file, so the first entry is the whole choice.
QString TFileDialog::ChosenFile() const {
  const QStringList files = selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

// Keeps the suffix in step with the filter, so a name typed without an extension gets the one now
// selected. An unknown filter gets the fallback.
void TFileDialog::FilterChosen(const QString& nameFilter) {
  const qsizetype index = names_.indexOf(nameFilter);
  setDefaultSuffix(index >= 0 ? FilterSuffix(filters_[index], fallbackSuffix_) : fallbackSuffix_);
}

std::optional<QString> ChooseImageToOpen(const TTextSource& texts, QString& imageDirectory,
                                         int32_t& filterIndex, QWidget* parent) {
  return Run(TFileDialogKind::OpenImage, texts, imageDirectory, &filterIndex, parent);
}

std::optional<QString> ChooseImageToSave(const TTextSource& texts, QString& imageDirectory,
                                         int32_t& filterIndex, QWidget* parent) {
  return Run(TFileDialogKind::SaveImage, texts, imageDirectory, &filterIndex, parent);
}

std::optional<QString> ChooseCollectionToOpen(const TTextSource& texts, QString& directory, QWidget* parent) {
  // No filter index is kept for collections, hence the null; only the folder is carried to the
  // next call.
  return Run(TFileDialogKind::OpenCollection, texts, directory, nullptr, parent);
}

std::optional<QString> ChooseCollectionToSave(const TTextSource& texts, QString& directory, QWidget* parent) {
  return Run(TFileDialogKind::SaveCollection, texts, directory, nullptr, parent);
}
