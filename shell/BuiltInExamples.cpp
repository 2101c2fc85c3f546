#include "shell/BuiltInExamples.h"

#include <QFileInfo>

#include "shell/DocumentWindows.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"

namespace {

constexpr int kExampleMissing = 48;  // Common: file name, folder
constexpr int kAskCloseImages = 49;  // Common

}  // namespace

TBuiltInExamples::TBuiltInExamples(const TTextSource& texts, const TMessageBoxes& boxes,
                                   TDocumentWindows& windows, std::string imagesFolder)
    : texts_(texts), boxes_(boxes), windows_(windows), imagesFolder_(std::move(imagesFolder)) {}

void TBuiltInExamples::PlayBuiltIn(const QString& name) {
  if (windows_.Count() > 0) {
    if (!boxes_.QuestionYesNo(CommonText(texts_, kAskCloseImages))) return;
    windows_.CloseAllWithoutQuestion();
  }
  const QString fileName = name + QStringLiteral(".shw");
  const QString folder = QString::fromStdString(imagesFolder_);
  const QString path = folder + fileName;
  if (!QFileInfo::exists(path)) {
    boxes_.Warning(FormatText(CommonText(texts_, kExampleMissing), {fileName, folder}));
    return;
  }
  if (Play) Play(path.toStdString());
}
