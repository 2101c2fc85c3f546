#include "shell/BuiltInExamples.h"

#include <QFileInfo>

#include "shell/DocumentWindows.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"

TBuiltInExamples::TBuiltInExamples(const TTextSource& texts, const TMessageBoxes& boxes,
                                   TDocumentWindows& windows, std::string imagesFolder)
    : texts_(texts), boxes_(boxes), windows_(windows), imagesFolder_(std::move(imagesFolder)) {}

void TBuiltInExamples::PlayBuiltIn(const QString& name) {
  if (windows_.Count() > 0) {
    if (!boxes_.QuestionYesNo(LanguageText(texts_, ctAskCloseImagesForExample))) return;
    windows_.CloseAllWithoutQuestion();
  }
  const QString fileName = name + QStringLiteral(".shw");
  const QString folder = QString::fromStdString(imagesFolder_);
  const QString path = folder + fileName;
  if (!QFileInfo::exists(path)) {
    boxes_.Warning(FormatText(LanguageText(texts_, ctExampleMissing), {fileName, folder}));
    return;
  }
  if (Play) Play(path.toStdString());
}
