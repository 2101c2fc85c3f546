#include "cli/CliMessages.h"

#include <cstdio>

#include "cli/CliTexts.h"
#include "cli/CommandRegistry.h"
#include "localization/TextFormat.h"

namespace {

// What the user sees when the language file lacks the text.
const char* FallbackCommon(int position) {
  switch (position) {
    case 8:
      return "a reference white and a reference black are marked, so the areas play no part";
    case 9:
      return "the reference black lies too close to the reference white";
    case 10:
      return "a measured reference colour or its target lies outside the range from black to white";
    case 11:
      return "mark at least one region first";
    case 18:
      return "no fragment is selected";
    case 33:
      return "cannot find the file %s";
    case 57:
      return "not enough memory";
    case 58:
      return "only pictures with 24 bits per pixel can be corrected";
    default:
      return "";
  }
}

void Print(const std::string& text) {
  if (!text.empty()) std::fprintf(stderr, "tintora-cli: %s\n", text.c_str());
}

}  // namespace

void PrintCommonText(int position, const std::string& argument) {
  std::string text = CliTexts().GetText("Common", position);
  if (text.empty()) text = FallbackCommon(position);
  if (text.empty()) text = "message " + std::to_string(position);
  Print(FormatText(text, {argument}));
}

void PrintText(const char* section, int position, const std::string& argument) {
  std::string text = CliTexts().GetText(section, position);
  if (text.empty() && std::string(section) == "Background Box" && position == 0)
    text = "Image has a great background. It is recommended to do special color correction.";
  if (text.empty() && std::string(section) == "INPUT_OUTPUT" && position == 10)
    text = "the file name has none of the extensions .bmp .pcx .tif .png .jpg";
  if (text.empty()) text = std::string(section) + " message " + std::to_string(position);
  Print(FormatText(text, {argument}));
}

void PrintMessage(const std::string& text) { Print(text); }

int PrintFileFailure(const std::string& fileName, const std::string& text, int code) {
  std::fprintf(stderr, "tintora-cli: %s: %s%s(%d)\n", fileName.c_str(), text.c_str(), text.empty() ? "" : " ",
               code);
  return kExitFailed;
}
