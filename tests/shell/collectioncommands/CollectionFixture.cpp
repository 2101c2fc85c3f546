/*
 * Wires the real collection commands to a real palette, labels and menu, and replaces the dialogs
 * with lambdas that talk to the fixture. A chooser logs its call and what it was given, then takes
 * the next queued answer, or reports Cancel when the queue is empty. The lambdas hold `this` and
 * look at the fixture only when called, so a test may queue answers or set activeDocument at any
 * time after construction, but the fixture must not be moved.
 */
#include "tests/shell/collectioncommands/CollectionFixture.h"

// `commands` is declared after the widgets, queues and logs, so all of them exist when it is built
// and outlive it.
TCollectionFixture::TCollectionFixture()
    : mnAdd(popup.addAction("Add")),
      mnEdit(popup.addAction("Edit")),
      mnDelete(popup.addAction("Delete")),
      commands({&palette, &lbRGB, &lbComment, mnAdd, mnEdit, mnDelete}, texts, MakeHost(), config) {
  palette.SetButtonWidth(26);
  palette.SetButtonHeight(25);
  palette.SetPopupMenu(&popup);
}

TCollectionHost TCollectionFixture::MakeHost() {
  TCollectionHost host;
  const auto chooser = [this](std::deque<QString>& answers, const char* name) {
    return [this, &answers, name](const QString& folder) {
      calls.push_back(name);
      dialogFolders.push_back(folder);
      if (answers.empty()) return QString();
      QString file = answers.front();
      answers.pop_front();
      return file;
    };
  };
  host.ChooseFileToOpen = chooser(filesToOpen, "open");
  host.ChooseFileToSave = chooser(filesToSave, "save");
  host.ChooseColor = [this](const QString& title, const TChosenColor& preset) -> std::optional<TChosenColor> {
    calls.push_back("color");
    colorTitles.push_back(title);
    colorPresets.push_back(preset);
    if (colorsChosen.empty()) return std::nullopt;
    auto chosen = colorsChosen.front();
    colorsChosen.pop_front();
    return chosen;
  };
  host.ShowError = [this](const QString& text) { errors.push_back(text); };
  host.AskYesNo = [this](const QString& text) {
    questions.push_back(text);
    return answerYes;
  };
  host.PressSelectRegions = [this] { calls.push_back("select regions"); };
  host.ActiveDocument = [this] { return activeDocument; };
  host.RecordClick = [this] { calls.push_back("record"); };
  return host;
}

std::string TCollectionFixture::File(const std::string& name) const {
  return folder.filePath(QString::fromStdString(name)).toStdString();
}

// Entries go straight into the list, past the commands, so no click or dialog is logged. ResetView
// then brings the selection in line with the new list.
void TCollectionFixture::Fill(int count) {
  palette.List().Clear();
  for (int i = 0; i < count; ++i)
    palette.List().Add(std::make_unique<TPaletteColor>(
        NewCollectionEntry(uint8_t(10 + i), uint8_t(20 + i), uint8_t(30 + i), "c" + std::to_string(i))));
  palette.ResetView();
  palette.SetModified(false);
}

std::vector<COLORREF> TCollectionFixture::Colors() const {
  std::vector<COLORREF> colors;
  for (int i = 0; i < palette.List().Count(); ++i) colors.push_back(palette.List()[i]->Color);
  return colors;
}

QString TCollectionFixture::Common(int position) { return QString("Common#%1").arg(position); }
