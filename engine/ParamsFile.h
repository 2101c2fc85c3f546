// The saved parameters of one run in a small file of our own, so that a run
// can be repeated on other pictures later (tintora-cli --save-params and
// apply). Little-endian:
//
//   "TNPARAMS"  8 bytes      signature
//   uint16      version      1
//   uint8       operation    0..5
//   uint8       0
//   operation 0 and 1:  uint8 Auto, GammaOn, SuppressOn, 0; int32 SuppressChannel
//                       1..3; float GammaTable[256]; float SuppressTable[256];
//                       int32 count; count curve sets of 3 x 256 bytes (blue,
//                       green, red); operation 1 then: a box list
//   operation 2, 3, 4:  a box list; the colour as blue, green, red bytes
//   operation 5:        a box list
//   box list:           int32 count; count boxes of six uint16 (TColourBox order)
//
// Nothing may follow. A file is outside input: every count is bounded and
// checked against the bytes that are there before anything is allocated.
#pragma once

#include <string>

#include "core/Stream.h"
#include "engine/SavedParameters.h"

enum class TParamsResult {
  Ok,
  OpenError,           // the file is missing or cannot be read
  CreateError,         // the file cannot be created (no folder, no right to write)
  NotAFile,            // a folder, a pipe, a device or a link loop
  WriteError,          // the file could not be written completely
  NotParams,           // no parameter file (signature)
  UnsupportedVersion,  // written by a newer program
  Damaged,             // cut short, a value out of range or bytes left over
  NothingSaved,        // no saved copy of that operation to write
};

constexpr uint16_t kParamsVersion = 1;
constexpr int32_t kMaxParamsCurveSets = 4096;
constexpr int32_t kMaxParamsBoxes = 1 << 24;

TParamsResult WriteParams(TStream& stream, const TSavedParameters& saved, int operation);
// On Ok the saved copy of `operation` in `saved` is replaced by the file's.
TParamsResult ReadParams(TStream& stream, TSavedParameters& saved, int& operation);

TParamsResult SaveParamsFile(const std::string& fileName, const TSavedParameters& saved, int operation);
TParamsResult LoadParamsFile(const std::string& fileName, TSavedParameters& saved, int& operation);

// A short English description of a result, for messages of the command line.
const char* ParamsResultText(TParamsResult result);
