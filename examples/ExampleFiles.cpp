/*
 * Loads or saves a script through TShowList, shows an error box on failure and hands the result
 * back, so the caller can still branch on it. The file dialog only picks a path and touches no
 * script.
 */
#include "examples/ExampleFiles.h"

#include <QFileDialog>

#include "shell/MessageBoxes.h"

namespace {

// The error text is read from `show` after the operation has run, because that is where its
// failure is kept.
bool Reported(bool done, const TShowList& show, const TTextSource& texts, const TMessageBoxes& boxes) {
  if (!done) boxes.Error(QString::fromStdString(ShowErrorText(texts, show)));
  return done;
}

}  // namespace

bool LoadExample(TShowList& show, const std::string& path, const TTextSource& texts,
                 const TMessageBoxes& boxes, bool headerOnly) {
  return Reported(headerOnly ? show.LoadHeaderFromFile(path) : show.LoadFromFile(path), show, texts, boxes);
}

bool SaveExample(TShowList& show, const std::string& path, const TTextSource& texts,
                 const TMessageBoxes& boxes) {
  return Reported(show.SaveToFile(path), show, texts, boxes);
}

QString ChooseExampleFile(QWidget* parent, const QString& folder, const QString& filter, bool save) {
  QFileDialog dialog(parent, QString(), folder, filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Added when the typed name has no suffix: "demo" becomes "demo.shw".
  dialog.setDefaultSuffix(QStringLiteral("shw"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}
