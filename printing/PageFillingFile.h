// The file "Tintora.prn" that keeps the filled areas of the four sheets.
#pragma once

#include <string>

#include "printing/PageFilling.h"

// In the program folder when it is writable, else in the user's data folder.
std::string PageFillingFileName();
// A missing or damaged file leaves the filling empty (false).
bool LoadPageFilling(TPageFilling& filling, const std::string& fileName);
// Writes a temporary file and renames it over the old one only when it is
// complete; false when that failed (the old file is then unchanged).
bool SavePageFilling(TPageFilling& filling, const std::string& fileName);
