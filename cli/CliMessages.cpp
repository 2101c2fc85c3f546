#include "cli/CliMessages.h"

#include <cstdio>

#include "cli/CliTexts.h"
#include "cli/CommandRegistry.h"
#include "localization/TextFormat.h"

namespace {

// What the user sees when the language file lacks the text.
const char* Fallback(TCommonText position) {
  switch (position) {
    case ctBothReferencesAndAreas:
      return "a reference white and a reference black are marked, so the areas play no part";
    case ctBlackNearWhite:
      return "the reference black lies too close to the reference white";
    case ctOutsideRange:
      return "a measured reference colour or its target lies outside the range from black to white";
    case ctNoRegions:
      return "mark at least one region first";
    case ctNoFragment:
      return "no fragment is selected";
    case ctFileNotFound:
      return "cannot find the file %s";
    case ctNoScanner:
      return "no scanner is available";
    case ctOutOfMemory:
      return "not enough memory";
    case ctNot24Bit:
      return "only pictures with 24 bits per pixel can be corrected";
    // Empty makes PrintNamed go on to the section and number, so a position without a case here
    // still prints something.
    default:
      return "";
  }
}

// One pointer per thread: pictures corrected side by side capture without a lock, but messages
// from another thread do not reach this thread's capture.
thread_local TMessageCapture* capture = nullptr;

void Print(const std::string& text) {
  if (text.empty()) return;
  if (capture)
    capture->Lines.push_back(text);
  else
    std::fprintf(stderr, "tintora-cli: %s\n", text.c_str());
}

// The language file's text, else the stand-in, else the section and number.
template <class TPosition>
void PrintNamed(TPosition position, const char* fallback, const std::string& argument) {
  std::string text = SectionText(CliTexts(), position);
  if (text.empty()) text = fallback;
  if (text.empty()) text = std::string(SectionOf(position)) + " message " + std::to_string(int(position));
  Print(FormatText(text, {argument}));
}

}  // namespace

void PrintText(TCommonText position, const std::string& argument) {
  PrintNamed(position, Fallback(position), argument);
}

void PrintText(TBackgroundBoxText position, const std::string& argument) {
  PrintNamed(position,
             position == bbMessage
                 ? "Image has a great background. It is recommended to do special color correction."
                 : "",
             argument);
}

void PrintText(TInputOutputText position, const std::string& argument) {
  PrintNamed(position,
             position == ioUnsupportedExtension
                 ? "the file name has none of the extensions .bmp .pcx .tif .tiff .png .jpg .jpeg .jpe"
                 : "",
             argument);
}

// Any position other than mdDamaged gets the size text, so a new one needs its own case.
void PrintText(TMetadataText position, const std::string& argument) {
  PrintNamed(position,
             position == mdDamaged ? "a damaged part of the metadata of %s was dropped"
                                   : "the metadata of %s are larger than 16 MB and were dropped",
             argument);
}

void PrintMessage(const std::string& text) { Print(text); }

// Empty text leaves out its space too: "a.png" with code 5 gives "a.png: (5)".
int PrintFileFailure(const std::string& fileName, const std::string& text, int code) {
  Print(fileName + ": " + text + (text.empty() ? "" : " ") + "(" + std::to_string(code) + ")");
  return kExitFailed;
}

// Captures nest through outer_, so they must end in reverse order and on the thread that made
// them; otherwise the pointer could be left at a destroyed capture.
TMessageCapture::TMessageCapture() : outer_(capture) { capture = this; }

TMessageCapture::~TMessageCapture() { capture = outer_; }
