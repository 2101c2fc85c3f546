/*
 * Binds the program's own file, colour and message dialogs to the callbacks of a TCollectionHost.
 * The callbacks keep references to the texts or boxes, and the choosers a guarded parent pointer,
 * so each dialog is made only when its callback runs.
 */
#include "shell/CollectionHost.h"

#include <QPointer>
#include <QWidget>

#include "collections/ColSelect.h"
#include "shell/ImageFileDialogs.h"
#include "shell/MessageBoxes.h"

TCollectionHost DefaultCollectionHost(QWidget* parent, const TTextSource& texts, const TMessageBoxes& boxes) {
  // The main window may go before the host's last copy does.
  QPointer<QWidget> owner(parent);
  TCollectionHost host;
  host.ChooseFileToOpen = [owner, &texts](const QString& folder) {
    // The chooser gets a local copy of the folder, dropped on return, so the caller learns of
    // another folder only from the path it gets back.
    QString start = folder;
    return ChooseCollectionToOpen(texts, start, owner).value_or(QString());
  };
  host.ChooseFileToSave = [owner, &texts](const QString& folder) {
    QString start = folder;
    return ChooseCollectionToSave(texts, start, owner).value_or(QString());
  };
  host.ChooseColor = [owner, &texts](const QString& title,
                                     const TChosenColor& preset) -> std::optional<TChosenColor> {
    TfrmColor chooser(owner, texts, title, preset.Red, preset.Green, preset.Blue, preset.Comment);
    // Cancel gives nullopt, which stays distinct from an accepted black without a comment (0, 0,
    // 0).
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return TChosenColor{chooser.Red(), chooser.Green(), chooser.Blue(), chooser.Comment()};
  };
  host.ShowError = [&boxes](const QString& text) { boxes.Error(text); };
  host.AskYesNo = [&boxes](const QString& text) { return boxes.QuestionYesNo(text); };
  return host;
}
