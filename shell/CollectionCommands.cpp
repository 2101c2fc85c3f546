/*
 * Connects the palette to its menu, its labels, the colour dialog and the collection file. Menu
 * actions and palette signals arrive here, the host's callbacks supply dialogs, questions and the
 * active document, and changed entries go back into the palette. The current file name, the
 * palette's modified flag and the last used directory are kept in step by loading and saving, and
 * they decide what is asked and written on exit. Most host callbacks are tested before use, so a
 * host may leave those unset.
 */
#include "shell/CollectionCommands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "collections/PalettePanel.h"
#include "collections/TextConversion.h"
#include "core/Document.h"
#include "core/Measurements.h"
#include "core/Stream.h"
#include "imaging/AtomicFile.h"
#include "localization/LanguageText.h"
#include "shell/SettingsStore.h"

TCollectionCommands::TCollectionCommands(const TCollectionControls& controls, const TTextSource& texts,
                                         TCollectionHost host, TConfigRecord& config, QObject* parent)
    : QObject(parent),
      palette_(*controls.Palette),
      lbRGB_(*controls.lbRGB),
      lbComment_(*controls.lbComment),
      controls_(controls),
      texts_(texts),
      host_(std::move(host)),
      config_(config) {
  connect(controls.mnAddCollection, &QAction::triggered, this, &TCollectionCommands::AddColor);
  connect(controls.mnEditCollection, &QAction::triggered, this, &TCollectionCommands::EditColor);
  connect(controls.mnDeleteCollection, &QAction::triggered, this, &TCollectionCommands::DeleteColor);
  connect(&palette_, &TPalettePanel::OnColorChanged, this, &TCollectionCommands::ColorChanged);
  connect(&palette_, &TPalettePanel::OnColorClick, this, &TCollectionCommands::ColorClicked);
  connect(&palette_, &TPalettePanel::OnDblClick, this, &TCollectionCommands::DoubleClicked);
  connect(&palette_, &TPalettePanel::OnPopup, this, &TCollectionCommands::UpdateMenu);
  // No popup has been signalled yet, so the first state of Edit and Delete is set by hand.
  UpdateMenu();
}

// The name also decides whether SaveOnExit can save without asking: an empty one means the
// collection belongs to no file, and the tooltip goes with it.
void TCollectionCommands::SetCollectionFileName(const std::string& fileName) {
  fileName_ = fileName;
  palette_.setToolTip(fileName.empty() ? QString() : QFileInfo(QString::fromStdString(fileName)).fileName());
}

void TCollectionCommands::TakeDirectoryOf(const QString& file) {
  // The slash is added because absolutePath() ends without one: "/data/sets/reds" gives
  // "/data/sets/".
  directory_ = (QFileInfo(file).absolutePath() + QLatin1Char('/')).toStdString();
}

void TCollectionCommands::ShowStatusError(uint8_t status) {
  const std::optional<TCommonText> text = CollectionErrorText(status);
  // A status without a text of its own shows no box.
  if (text && host_.ShowError) host_.ShowError(LanguageText(texts_, *text));
}

// Returns true only when the entries were read. The name is set first and withdrawn on failure, so
// a file that could not be read is not the one SaveOnExit later writes over.
bool TCollectionCommands::LoadCollectionFile(const std::string& path) {
  SetCollectionFileName(path);
  if (path.empty()) return false;
  TFileStream stream(path);
  if (!stream.IsOpen()) {
    SetCollectionFileName({});
    return false;
  }
  TPaletteList& list = palette_.List();
  const bool loaded = list.LoadFromStream(stream);
  if (!loaded) SetCollectionFileName({});
  // The entries are those of the file now (or none): nothing is changed yet.
  palette_.SetModified(false);
  // The list was filled directly, behind the panel's back, so the view has to be reset to match
  // the new entries.
  palette_.ResetView();
  if (!loaded) ShowStatusError(list.Status());
  return loaded;
}

// The entries are first written to memory, so a failure there never touches the file. The name and
// the modified flag change only after the file is written; after a failure the collection still
// counts as changed.
bool TCollectionCommands::SaveCollectionFile(const std::string& path) {
  TPaletteList& list = palette_.List();
  TMemoryStream bytes;
  if (!list.SaveToStream(bytes)) {
    ShowStatusError(list.Status());
    return false;
  }
  // Through the atomic file, as pictures are saved: a full disk or a lost
  // device leaves the old file as it was, and a link keeps naming it.
  const auto& data = bytes.Bytes();
  if (imaging::WriteFileAtomically(path, data.data(), data.size()) != 0) {
    ShowStatusError(psWriteError);
    return false;
  }
  SetCollectionFileName(path);
  palette_.SetModified(false);
  return true;
}

void TCollectionCommands::OpenCollection() {
  // The question comes before the file dialog, while the changed entries are still in the palette;
  // loading replaces them.
  if (palette_.Modified() && host_.AskYesNo && host_.AskYesNo(LanguageText(texts_, ctAskSaveCollection)))
    SaveCollectionAs();
  if (!host_.ChooseFileToOpen) return;
  const QString chosen = host_.ChooseFileToOpen(QString::fromStdString(directory_));
  if (chosen.isEmpty()) return;
  TakeDirectoryOf(chosen);
  LoadCollectionFile(chosen.toStdString());
}

void TCollectionCommands::SaveCollectionAs() {
  if (!host_.ChooseFileToSave) return;
  const QString chosen = host_.ChooseFileToSave(QString::fromStdString(directory_));
  if (chosen.isEmpty()) return;
  // The directory is remembered even if the save then fails, so the next dialog opens where the
  // user last chose.
  TakeDirectoryOf(chosen);
  SaveCollectionFile(chosen.toStdString());
}

// Settles the directory first, because the starter file is looked for with it. The starter is used
// only on a first start with no file name configured; in other cases the configured name is
// loaded, and an empty one leaves the palette without a file.
void TCollectionCommands::LoadAtStartup(const std::string& paletteFileName,
                                        const std::string& paletteDirectory, bool firstStart,
                                        const std::string& starter) {
  directory_ = paletteDirectory;
  if (directory_.empty()) {
    directory_ = DefaultPaletteDirectory();
    QDir().mkpath(QString::fromStdString(directory_));
  }
  if (!firstStart || !paletteFileName.empty()) {
    LoadCollectionFile(paletteFileName);
    return;
  }
  const TStarterFile file = StarterCollectionFile(directory_, starter);
  LoadCollectionFile(file.Path);
  // Read straight from the program's own copy: shown, but saved only
  // where the user chooses.
  if (!file.UserCopy) SetCollectionFileName({});
}

void TCollectionCommands::SaveOnExit() {
  // Saving without a question needs both the setting and a file name; a collection that has no
  // file falls through to the question.
  if (config_.SaveCollectionOnExit && !fileName_.empty()) {
    if (SaveCollectionFile(fileName_)) return;
    // The box said why; a changed collection then gets the question below
    // rather than being lost with the program.
  }
  if (palette_.Modified() && host_.AskYesNo && host_.AskYesNo(LanguageText(texts_, ctAskSaveCollection)))
    SaveCollectionAs();
}

void TCollectionCommands::AddColorToCollection(uint8_t red, uint8_t green, uint8_t blue,
                                               const std::string& comment) {
  palette_.AddColor(NewCollectionEntry(red, green, blue, comment));
}

void TCollectionCommands::AddColor() {
  if (host_.RecordClick) host_.RecordClick();
  if (!host_.ChooseColor) return;
  // The dialog starts from the colour last selected in the palette, which ColorChanged keeps in
  // the configuration, with an empty comment.
  const TChosenColor preset{config_.CollectionRed, config_.CollectionGreen, config_.CollectionBlue, {}};
  const auto chosen = host_.ChooseColor(LanguageText(texts_, cdNewColorTitle), preset);
  if (chosen) AddColorToCollection(chosen->Red, chosen->Green, chosen->Blue, chosen->Comment);
}

// Works on a copy of the current entry and puts it back only when the dialog is accepted; with no
// current entry nothing is recorded or opened.
void TCollectionCommands::EditColor() {
  TPaletteColor entry;
  if (!palette_.GetCurrentColor(entry)) return;
  if (host_.RecordClick) host_.RecordClick();
  if (!host_.ChooseColor) return;
  const TChosenColor preset{GetRValue(entry.Color), GetGValue(entry.Color), GetBValue(entry.Color),
                            entry.Comment};
  const auto chosen = host_.ChooseColor(LanguageText(texts_, cdEditColorTitle), preset);
  if (!chosen) return;
  // Kind, SecondColor and Reserved are not the user's to edit; they stay.
  entry.Color = RGB(chosen->Red, chosen->Green, chosen->Blue);
  entry.Comment = chosen->Comment;
  palette_.ReplaceCurrent(entry);
}

void TCollectionCommands::DeleteColor() { palette_.DeleteCurrent(); }

// Needs an active document with an image and an active region; without one of them it does
// nothing. The colour is computed over that region's rectangle and added with an empty comment.
void TCollectionCommands::ExtractColorFromImage() {
  TDocument* document = host_.ActiveDocument ? host_.ActiveDocument() : nullptr;
  if (!document || !document->Image) return;
  const TRefRegion* mark = document->Regions.GetActive();
  if (!mark) return;
  const RGBTRIPLE colour = DominantMean(*document->Image, mark->Rect);
  AddColorToCollection(colour.rgbtRed, colour.rgbtGreen, colour.rgbtBlue, {});
}

void TCollectionCommands::AddPickedColor(quint32 color) {
  AddColorToCollection(GetRValue(color), GetGValue(color), GetBValue(color), {});
}

void TCollectionCommands::UpdateMenu() {
  // Edit and Delete need an entry to act on; Add stays available for an empty palette.
  const bool entries = !palette_.IsEmpty();
  controls_.mnEditCollection->setEnabled(entries);
  controls_.mnDeleteCollection->setEnabled(entries);
}

// Keeps the labels and the configured colour in line with the selection. When the selection is
// gone the labels are cleared, but the configured colour stays and still serves as AddColor's
// preset.
void TCollectionCommands::ColorChanged() {
  TPaletteColor entry;
  if (!palette_.GetCurrentColor(entry)) {
    // No colour is selected any more: the labels must not show a deleted one.
    lbRGB_.clear();
    lbComment_.clear();
    return;
  }
  const uint8_t red = GetRValue(entry.Color), green = GetGValue(entry.Color), blue = GetBValue(entry.Color);
  lbRGB_.setText(QString::asprintf("R:%d, G:%d, B:%d", red, green, blue));
  config_.CollectionRed = red;
  config_.CollectionGreen = green;
  config_.CollectionBlue = blue;
  lbComment_.setText(CommentLabelText(entry.Comment));
}

void TCollectionCommands::ColorClicked() {
  // Clicking a colour also switches the tool to region selection, through the host.
  if (host_.PressSelectRegions) host_.PressSelectRegions();
}

void TCollectionCommands::DoubleClicked() {
  // On an empty palette there is nothing to edit, so a double click adds the first colour.
  if (palette_.IsEmpty())
    AddColor();
  else
    EditColor();
}
