// The file dialogs of images and collections. They are Qt's own dialogs (not
// the desktop's), so that the image dialogs can show a picture preview
// beside the file list. Filters come from "Main Dialogs" #0 (images) and #1
// (collections); a name typed without an extension gets the one of the
// chosen filter ("bmp" for all image formats, "col" for collections); saving
// over an existing file asks first.
#pragma once

#include <QFileDialog>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/TextSource.h"
#include "shell/DialogNameFilters.h"

class TPicturePreview;

enum class TFileDialogKind { OpenImage, SaveImage, OpenCollection, SaveCollection };

class TFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  // `directory`: where the dialog starts (the current folder when empty or
  // gone). `filterIndex`: the filter to select, 1-based; out of range gives 1.
  TFileDialog(TFileDialogKind kind, const TTextSource& texts, const QString& directory, int32_t filterIndex,
              QWidget* parent = nullptr);

  // The 1-based index of the selected filter (1 when there are no filters).
  int32_t FilterIndex() const;
  // The chosen file after OK, with the extension a typed name got.
  QString ChosenFile() const;
  // The preview of the image dialogs; null for the collection dialogs.
  TPicturePreview* Preview() const { return preview_; }

 private:
  void FilterChosen(const QString& nameFilter);

  QList<TNameFilter> filters_;
  QStringList names_;
  QString fallbackSuffix_;
  TPicturePreview* preview_ = nullptr;
};

// The image open and save dialogs: start in `imageDirectory` with the stored
// 1-based `filterIndex`. On OK both are updated (the chosen file's folder, the
// filter used) and the chosen file is answered; on Cancel nothing changes.
std::optional<QString> ChooseImageToOpen(const TTextSource& texts, QString& imageDirectory,
                                         int32_t& filterIndex, QWidget* parent = nullptr);
std::optional<QString> ChooseImageToSave(const TTextSource& texts, QString& imageDirectory,
                                         int32_t& filterIndex, QWidget* parent = nullptr);

// The collection dialogs (titles "Main Dialogs" #2 and #3); on OK
// `directory` becomes the chosen file's folder.
std::optional<QString> ChooseCollectionToOpen(const TTextSource& texts, QString& directory,
                                              QWidget* parent = nullptr);
std::optional<QString> ChooseCollectionToSave(const TTextSource& texts, QString& directory,
                                              QWidget* parent = nullptr);
