// The built-in examples of the Examples menu and the techniques box: the
// first steps of playing one (close the open images after asking, find the
// file in the program's "Images" folder). The example player loads and
// plays the file.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "core/TextSource.h"

class TDocumentWindows;
class TMessageBoxes;

class TBuiltInExamples {
 public:
  // `imagesFolder`: the program's "Images/" folder, with its trailing '/'.
  TBuiltInExamples(const TTextSource& texts, const TMessageBoxes& boxes, TDocumentWindows& windows,
                   std::string imagesFolder);

  // Plays "Images/" + name + ".shw"; name is "Example" + n.
  void PlayBuiltIn(const QString& name);
  // The same for any example file (the command line): open images are
  // closed after asking, a missing file is reported.
  void PlayExampleFile(const QString& path);
  // Asks whether to close the open images and closes them without the
  // questions whether to save them; false when the answer was No.
  bool CloseImagesForExample();
  static QString ExampleName(int number) { return QStringLiteral("Example%1").arg(number); }
  const std::string& ImagesFolder() const { return imagesFolder_; }
  void SetImagesFolder(std::string folder) { imagesFolder_ = std::move(folder); }

  // The example player: loads the file and starts playing it.
  std::function<void(const std::string& path)> Play;

 private:
  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  TDocumentWindows& windows_;
  std::string imagesFolder_;
};
