// Where the program's read-only data lies: beside the executable in the build
// tree, under share/tintora when installed.
#pragma once

#include <string>

// The folder of the running executable, with a trailing '/'.
std::string ProgramFolder();
// The folder that holds "Language/", "Images/" and the help pages, with a
// trailing '/': the executable's folder when it has them, else
// <prefix>/share/tintora/.
std::string ProgramDataFolder();
