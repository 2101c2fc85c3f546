/*
 * Starts an example in fixed steps: open images are closed with the user's consent, the file is
 * looked up, and its path goes to the Play callback. A No or a missing file ends the sequence
 * before Play is reached.
 */
#include "shell/BuiltInExamples.h"

#include <QFileInfo>

#include "shell/DocumentWindows.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"

TBuiltInExamples::TBuiltInExamples(const TTextSource& texts, const TMessageBoxes& boxes,
                                   TDocumentWindows& windows, std::string imagesFolder)
    : texts_(texts), boxes_(boxes), windows_(windows), imagesFolder_(std::move(imagesFolder)) {}

// With a folder of "Images/" and the name "Example3" the path is "Images/Example3.shw"; the folder
// must bring its own slash.
void TBuiltInExamples::PlayBuiltIn(const QString& name) {
  PlayExampleFile(QString::fromStdString(imagesFolder_) + name + QStringLiteral(".shw"));
}

bool TBuiltInExamples::CloseImagesForExample() {
  // With no window open there is nothing to ask, so the answer counts as consent.
  if (windows_.Count() == 0) return true;
  if (!boxes_.QuestionYesNo(LanguageText(texts_, ctAskCloseImagesForExample))) return false;
  windows_.CloseAllWithoutQuestion();
  return true;
}

void TBuiltInExamples::PlayExampleFile(const QString& path) {
  if (!CloseImagesForExample()) return;
  const QFileInfo file(path);
  if (!file.exists()) {
    boxes_.Warning(
        FormatText(LanguageText(texts_, ctExampleMissing), {file.fileName(), file.absolutePath() + '/'}));
    return;
  }
  if (Play) Play(path.toStdString());
}
