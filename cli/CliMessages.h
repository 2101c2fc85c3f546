// How the engine's commands speak: the language file's texts on standard
// error, with a short English stand-in where the language file has none.
#pragma once

#include <string>

#include "localization/TextPositions.h"

// "tintora-cli: TEXT" for the text at `position`, the first "%s" (or "%d")
// replaced by `argument` when one is given.
void PrintText(TCommonText position, const std::string& argument = {});
void PrintText(TBackgroundBoxText position, const std::string& argument = {});
void PrintText(TInputOutputText position, const std::string& argument = {});
void PrintText(TMetadataText position, const std::string& argument = {});
// A message of the command line itself.
void PrintMessage(const std::string& text);
// "tintora-cli: NAME: TEXT (CODE)" for a file the library failed on;
// returns kExitFailed.
int PrintFileFailure(const std::string& fileName, const std::string& text, int code);
