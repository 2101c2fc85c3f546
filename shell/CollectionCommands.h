// The main window's collection commands: open, save as, save on exit, add,
// edit, delete, extract a colour from the image, the colour a document
// window picked (message 1178), and what the palette's events do to the two
// labels under it and to the current collection colour of the settings.
// The palette panel keeps the entries; this class keeps the file name and
// the folder of the dialogs beside them.
#pragma once

#include <QObject>
#include <string>

#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "shell/CollectionHost.h"
#include "shell/CollectionStartup.h"

class QAction;
class QLabel;
class TPalettePanel;

// The main window's controls the commands work on; they outlive the
// commands. The three actions are the palette's pop-up menu (Add, Edit,
// Delete), captioned by their owner.
struct TCollectionControls {
  TPalettePanel* Palette = nullptr;
  QLabel* lbRGB = nullptr;
  QLabel* lbComment = nullptr;
  QAction* mnAddCollection = nullptr;
  QAction* mnEditCollection = nullptr;
  QAction* mnDeleteCollection = nullptr;
};

class TCollectionCommands : public QObject {
  Q_OBJECT

 public:
  // Connects the palette's events and the three actions.
  TCollectionCommands(const TCollectionControls& controls, const TTextSource& texts, TCollectionHost host,
                      TConfigRecord& config = Config(), QObject* parent = nullptr);

  // Full path of the current collection file; empty when it has none.
  const std::string& CollectionFileName() const { return fileName_; }
  // The palette's hint follows it. Examples clear it when they bring a
  // collection of their own.
  void SetCollectionFileName(const std::string& fileName);
  // Where the collection dialogs start.
  const std::string& CollectionDirectory() const { return directory_; }
  void SetCollectionDirectory(const std::string& directory) { directory_ = directory; }

  TCollectionHost& Host() { return host_; }

  // Start-up, once the configuration record has been read: the values of
  // "PaletteFileName" and "PaletteDirectory" (an empty folder becomes the
  // default collection folder, which is created). At a first start
  // (`firstStart`: no file name stored at all) the starter collection
  // `starter` is loaded from the collection folder, copied there first.
  void LoadAtStartup(const std::string& paletteFileName, const std::string& paletteDirectory, bool firstStart,
                     const std::string& starter);
  // Shutdown, before "PaletteFileName" and "PaletteDirectory" are written
  // back from CollectionFileName and CollectionDirectory: saves under the
  // current name when the configuration says so, else asks about a changed
  // collection.
  void SaveOnExit();

  // True when the file was read. A file that cannot be opened clears the
  // file name and keeps the entries; a damaged one shows its error and
  // leaves an empty collection without a file name.
  bool LoadCollectionFile(const std::string& path);
  // True when the collection was written; errors are shown. The old file is
  // replaced only by a complete new one.
  bool SaveCollectionFile(const std::string& path);

  // Add, Extract and the picked colour: a new entry with the comment,
  // appended, selected and scrolled into view.
  void AddColorToCollection(uint8_t red, uint8_t green, uint8_t blue, const std::string& comment);

  // Edit and Delete only while the collection has entries.
  void UpdateMenu();

 public slots:
  void OpenCollection();
  void SaveCollectionAs();
  void AddColor();
  void EditColor();
  void DeleteColor();
  void ExtractColorFromImage();
  // Message 1178: the picked colour, red in the low byte.
  void AddPickedColor(quint32 color);

 private:
  void ColorChanged();
  void ColorClicked();
  void DoubleClicked();
  void ShowStatusError(uint8_t status);
  void TakeDirectoryOf(const QString& file);

  TPalettePanel& palette_;
  QLabel& lbRGB_;
  QLabel& lbComment_;
  TCollectionControls controls_;
  const TTextSource& texts_;
  TCollectionHost host_;
  TConfigRecord& config_;
  std::string fileName_;
  std::string directory_;
};
