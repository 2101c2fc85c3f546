// tintora-cli gray IN OUT · rotate 90|180|270 IN OUT · resize W H IN OUT ·
// cut L,T,R,B IN OUT [output]: the Image menu's picture operations and the
// fragment cut, on IN.
#include <string>

#include "cli/CliNumbers.h"
#include "cli/EngineCommand.h"
#include "engine/SavedParameters.h"
#include "imaging/ImagingLimits.h"

namespace {

// Handed over in place of an operation number, since the lambda of each command names its own
// work.
constexpr int kNoOperation = -1;

// A side no image file is too short for.
bool ParseSize(const std::string& text, int32_t& value) {
  int64_t number = 0;
  // The range check comes before the cast, and value is written only on success, so a refused side
  // leaves the caller's variable as it was.
  if (!ParseInt(text, 1, imaging::kMostSide, number)) return false;
  value = int32_t(number);
  return true;
}

// The text must match exactly: "180" gives 1, while "090" or "45" gives -1, which RunRotate's
// check refuses.
int RotationMode(const std::string& degrees) {
  return degrees == "90" ? 0 : degrees == "180" ? 1 : degrees == "270" ? 2 : -1;
}

int RunGray(const TCommandArgs& args) {
  // Gray has no words of its own ahead of IN, hence the count 0 and no check; rotate and cut have
  // one, resize two.
  return RunEngineCommand("gray", args, cgOutput, kNoOperation, 0, nullptr,
                          [](TOperationRunner& runner, TDocument& document, const std::vector<std::string>&) {
                            return runner.RunOperation(&document, opConvertToGray);
                          });
}

int RunRotate(const TCommandArgs& args) {
  return RunEngineCommand(
      "rotate", args, cgOutput, kNoOperation, 1,
      [](const std::vector<std::string>& words, std::string& error) {
        // Set before the test, so that a false return carries its message.
        error = "the angle is 90, 180 or 270";
        return RotationMode(words[0]) >= 0;
      },
      [](TOperationRunner& runner, TDocument& document, const std::vector<std::string>& words) {
        return runner.RotateDocument(&document, RotationMode(words[0]));
      });
}

int RunResize(const TCommandArgs& args) {
  return RunEngineCommand(
      "resize", args, cgOutput, kNoOperation, 2,
      [](const std::vector<std::string>& words, std::string& error) {
        int32_t w, h;
        error = "width and height are 1 to " + std::to_string(imaging::kMostSide) +
                " pixels, the most an image file holds";
        if (!ParseSize(words[0], w) || !ParseSize(words[1], h)) return false;
        // Both sides are good by now, so the message changes to the one for the product. The limit
        // is read at run time because main has already applied --max-pixels: with 1000 there, 100
        // x 20 makes 2000 pixels and is too many.
        error = words[0] + " x " + words[1] + " pixels are more than the " +
                std::to_string(imaging::Limits().MaxPixels) + " a picture may have (--max-pixels)";
        return imaging::PictureSizeAllowed(uint64_t(w), uint64_t(h));
      },
      [](TOperationRunner& runner, TDocument& document, const std::vector<std::string>& words) {
        int32_t w = 0, h = 0;
        // The results can be ignored because the check above has accepted the same words.
        ParseSize(words[0], w);
        ParseSize(words[1], h);
        return runner.ResizeDocument(&document, w, h);
      });
}

int RunCut(const TCommandArgs& args) {
  return RunEngineCommand(
      "cut", args, cgOutput, kNoOperation, 1,
      [](const std::vector<std::string>& words, std::string& error) {
        TRect r;
        error = "the fragment is Left,Top,Right,Bottom";
        // Only the form is tested and r is dropped; the picture is not at hand here.
        return ParseRect(words[0], r);
      },
      [](TOperationRunner& runner, TDocument& document, const std::vector<std::string>& words) {
        // CutFragment gets no rectangle of its own, so the fragment must be in the document's
        // Selection before the call.
        ParseRect(words[0], document.Selection);
        return runner.CutFragment(&document);
      });
}

}  // namespace

TINTORA_CLI_COMMAND("gray", RunGray);
TINTORA_CLI_COMMAND("rotate", RunRotate);
TINTORA_CLI_COMMAND("resize", RunResize);
TINTORA_CLI_COMMAND("cut", RunCut);
