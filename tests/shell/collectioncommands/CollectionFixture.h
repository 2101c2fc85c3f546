// A palette, its two labels and the collection commands over a scripted
// host: the tests queue the files and colours the user chooses and the
// answers to the questions, and read back what was shown.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "collections/PalettePanel.h"
#include "core/Document.h"
#include "shell/CollectionCommands.h"
#include "tests/shell/services/FakeTexts.h"

struct TCollectionFixture {
  TCollectionFixture();

  // A file in the fixture's temporary folder.
  std::string File(const std::string& name) const;
  // Fills the palette with entries "c0", "c1", ... as a load would (not modified).
  void Fill(int count);
  std::vector<COLORREF> Colors() const;
  // Common #n as the fake language gives it.
  static QString Common(int position);

  TFakeTexts texts;
  TPalettePanel palette;
  QLabel lbRGB;
  QLabel lbComment;
  QMenu popup;
  QAction* mnAdd;
  QAction* mnEdit;
  QAction* mnDelete;
  TConfigRecord config;
  QTemporaryDir folder;

  // What the scripted user answers, in order; an empty queue cancels.
  std::deque<QString> filesToOpen;
  std::deque<QString> filesToSave;
  std::deque<std::optional<TChosenColor>> colorsChosen;
  bool answerYes = false;
  TDocument* activeDocument = nullptr;

  // What the user was shown.
  std::vector<QString> errors;
  std::vector<QString> questions;
  std::vector<QString> colorTitles;
  std::vector<QString> dialogFolders;
  std::vector<TChosenColor> colorPresets;
  std::vector<std::string> calls;  // "open", "save", "color", "select regions", "record"

  TCollectionCommands commands;

 private:
  TCollectionHost MakeHost();
};
