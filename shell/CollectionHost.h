// What the collection commands need from the main window and from the user:
// the file and colour choosers, the message boxes, the "Select regions"
// button, the active document and the example recorder. The main window
// starts from DefaultCollectionHost (the program's own dialogs and boxes)
// and adds what only it knows; tests script every member.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/TextSource.h"

class QWidget;
class TDocument;
class TMessageBoxes;

// A colour and comment as the colour chooser hands them back.
struct TChosenColor {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
  std::string Comment;
};

struct TCollectionHost {
  // A collection file to open or to save, or empty when the user cancelled;
  // the dialog starts in `folder`. The save chooser asks before overwriting.
  using TFileChooser = std::function<QString(const QString& folder)>;
  TFileChooser ChooseFileToOpen;
  TFileChooser ChooseFileToSave;
  // The colour chooser, preset to `preset`; nothing when it was cancelled.
  std::function<std::optional<TChosenColor>(const QString& title, const TChosenColor& preset)> ChooseColor;
  std::function<void(const QString& text)> ShowError;
  // True for Yes.
  std::function<bool(const QString& text)> AskYesNo;
  // Presses "Select regions" and runs its click action.
  std::function<void()> PressSelectRegions;
  // The document of the active document window, or nullptr.
  std::function<TDocument*()> ActiveDocument;
  // Called first by Add and Edit, before the chooser opens, so that a running
  // example recording can take the click; may be empty.
  std::function<void()> RecordClick;
};

// The program's choosers and boxes: the collection file dialogs (titles
// Main Dialogs #2 and #3, filter #1, extension "col"), the colour chooser
// TfrmColor, the error and yes/no boxes of `boxes`. The selection, document
// and recorder members stay empty. `texts` and `boxes` must outlive the host.
TCollectionHost DefaultCollectionHost(QWidget* parent, const TTextSource& texts, const TMessageBoxes& boxes);
