// Example files opened and saved by the windows: a failure shows its
// message (Common #41 to #44 with the file name) in an error box.
#pragma once

#include <string>

#include "core/TextSource.h"
#include "examples/ShowCom.h"

class TMessageBoxes;

bool LoadExample(TShowList& show, const std::string& path, const TTextSource& texts,
                 const TMessageBoxes& boxes, bool headerOnly = false);
bool SaveExample(TShowList& show, const std::string& path, const TTextSource& texts,
                 const TMessageBoxes& boxes);
