// Example files opened and saved by the windows: a failure shows its
// message (Common #41 to #44 with the file name) in an error box.
#pragma once

#include <string>

#include "core/TextSource.h"
#include "examples/ShowCom.h"

class QString;
class QWidget;
class TMessageBoxes;

bool LoadExample(TShowList& show, const std::string& path, const TTextSource& texts,
                 const TMessageBoxes& boxes, bool headerOnly = false);
bool SaveExample(TShowList& show, const std::string& path, const TTextSource& texts,
                 const TMessageBoxes& boxes);

// The dialog for one example file to open or to save (the save dialog asks
// before it replaces a file): the chosen path, or empty for Cancel.
QString ChooseExampleFile(QWidget* parent, const QString& folder, const QString& filter, bool save);
