// Where the program writes the files it keeps beside itself (the collection
// folder, the page-filling file): the program folder when it is writable,
// else the user's data folder.
#pragma once

#include <string>

// With a trailing '/'.
std::string WritableProgramFolder();
