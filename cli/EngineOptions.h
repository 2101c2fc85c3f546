// The options of the engine's commands: marks, correction parameters,
// scripted answers and output options, over the effective defaults of the
// settings records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandRegistry.h"
#include "core/DIBImage.h"
#include "core/Document.h"
#include "core/SettingsRecords.h"
#include "engine/OperationHost.h"

// Which option groups a command takes.
enum : unsigned {
  cgMarks = 1,
  cgParameters = 2,
  cgAnswers = 4,
  cgOutput = 8,
  cgSaveParams = 16,
  cgOutDir = 32,
  cgReport = 64,
};

struct TCliMark {
  TRegionKind Kind = rkWhite;
  TRect Rect;
  std::optional<COLORREF> Colour;  // colour regions: :RRGGBB, else the --target colour
};

struct TEngineOptions {
  std::vector<std::string> Files;  // the words that are no option, in order
  std::vector<TCliMark> Marks;     // in the order given
  TConfigRecord Config;
  bool Corrected = false;
  TBackgroundChoice Background = TBackgroundChoice::Usual;
  bool WarningsYes = false;
  TSaveOptions Save;
  std::string SaveParams;
  std::string OutDir;
  std::string Report;  // --report FILE: the correction report as CSV
};

// False with `error` set when an option is unknown, not allowed for the
// command, or its value is malformed or out of range.
bool ParseEngineOptions(const TCommandArgs& args, unsigned groups, TEngineOptions& options,
                        std::string& error);

// "L,T,R,B" and "RRGGBB".
bool ParseRect(const std::string& text, TRect& rect);
bool ParseColour(const std::string& text, COLORREF& colour);

// Puts the marks into the document as a document window makes them. False
// (with `error`) when a mark is empty or reaches outside the picture.
bool PlaceMarks(const TEngineOptions& options, TDocument& document, std::string& error);
