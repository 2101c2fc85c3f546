// How the engine's commands speak: the language file's texts on standard
// error, with a short English stand-in where the language file has none.
#pragma once

#include <string>
#include <vector>

#include "core/TextPositions.h"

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

// While this lives, the messages of its thread are kept in Lines (without
// the program's name) instead of printed: the pictures of a batch, run side
// by side, speak one after the other.
class TMessageCapture {
 public:
  TMessageCapture();
  ~TMessageCapture();
  TMessageCapture(const TMessageCapture&) = delete;
  TMessageCapture& operator=(const TMessageCapture&) = delete;

  std::vector<std::string> Lines;

 private:
  TMessageCapture* outer_;
};
