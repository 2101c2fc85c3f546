#include "examples/ExampleFiles.h"

#include "shell/MessageBoxes.h"

namespace {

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
