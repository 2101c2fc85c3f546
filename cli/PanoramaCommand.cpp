// tintora-cli panorama OUT IN[@X,Y[:L,T,R,B]] ... [--exclude N]... [output]
// The panorama window's composition for batch work: each input with its
// place on the plane and the part of it that is used, the first input on
// top. Inputs without a place lie 20 pixels apart, as the window starts
// them; an excluded input goes to the bottom of the stack, as unchecking it
// in the window does, so the pixels are the window's for the same placements.
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/CliMessages.h"
#include "cli/CliNumbers.h"
#include "cli/CliPictures.h"
#include "cli/CommandRegistry.h"
#include "cli/EngineOptions.h"
#include "panorama/BuildPanorama.h"

namespace {

struct TPanoramaInput {
  std::string FileName;
  std::optional<TPoint> Place;
  std::optional<TRect> Frame;
};

int Usage(const std::string& why) { return CommandUsageError("panorama", why); }

// "X,Y" with whole numbers, negative ones included (they are refused later
// with their own message).
bool ParsePlace(const std::string& text, TPoint& place) {
  const size_t comma = text.find(',');
  int64_t x = 0, y = 0;
  if (comma == std::string::npos ||
      !ParseInt(std::string_view(text).substr(0, comma), INT32_MIN, INT32_MAX, x) ||
      !ParseInt(std::string_view(text).substr(comma + 1), INT32_MIN, INT32_MAX, y))
    return false;
  place = {int32_t(x), int32_t(y)};
  return true;
}

// IN, IN@X,Y or IN@X,Y:L,T,R,B. A word whose part after the last '@' is no
// place is a file name as it stands.
TPanoramaInput ParseInput(const std::string& word) {
  TPanoramaInput input{word, std::nullopt, std::nullopt};
  const size_t at = word.rfind('@');
  if (at == std::string::npos || at == 0) return input;
  const std::string suffix = word.substr(at + 1);
  const size_t colon = suffix.find(':');
  TPoint place;
  if (!ParsePlace(suffix.substr(0, colon), place)) return input;
  TRect frame;
  if (colon != std::string::npos && !ParseRect(suffix.substr(colon + 1), frame)) return input;
  input.FileName = word.substr(0, at);
  input.Place = place;
  if (colon != std::string::npos) input.Frame = frame;
  return input;
}

std::string RectText(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

int RunPanorama(const TCommandArgs& args) {
  // --exclude is the command's own; the rest are the output options.
  TCommandArgs rest;
  std::vector<size_t> excluded;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--exclude") {
      rest.push_back(args[i]);
      continue;
    }
    int64_t n = 0;
    if (i + 1 == args.size() || !ParseInt(args[i + 1], 1, INT32_MAX, n))
      return Usage("--exclude takes the number of an input, 1 for the first");
    excluded.push_back(size_t(n - 1));
    ++i;
  }
  TEngineOptions options;
  std::string error;
  if (!ParseEngineOptions(rest, cgOutput, options, error)) return Usage(error);
  if (options.Files.size() < 2) return Usage("OUT and at least one IN are needed");
  const std::string out = options.Files[0];
  std::vector<TPanoramaInput> inputs;
  for (size_t i = 1; i < options.Files.size(); ++i) inputs.push_back(ParseInput(options.Files[i]));
  for (size_t n : excluded)
    if (n >= inputs.size()) return Usage("--exclude " + std::to_string(n + 1) + ": there is no such input");
  for (const TPanoramaInput& input : inputs)
    if (input.Place && (input.Place->X < 0 || input.Place->Y < 0 || input.Place->X > kMaxPanoramaPlace ||
                        input.Place->Y > kMaxPanoramaPlace))
      return Usage(input.FileName + ": the place must lie in 0.." + std::to_string(kMaxPanoramaPlace) +
                   " on both axes");

  std::vector<TDocument> documents(inputs.size());
  std::vector<TPanoramaSource> sources;
  for (size_t i = 0; i < inputs.size(); ++i) {
    if (!ReadDocument(inputs[i].FileName, documents[i])) return kExitFailed;
    sources.push_back({inputs[i].FileName, documents[i].Image.get()});
  }
  TPanoramaData panorama;
  panorama.SetImages(sources);
  for (size_t i = 0; i < inputs.size(); ++i) {
    TImagePanoramaData& image = panorama.Images[i];
    if (inputs[i].Place) {
      image.X = inputs[i].Place->X;
      image.Y = inputs[i].Place->Y;
    }
    if (const std::optional<TRect>& f = inputs[i].Frame) {
      if (f->Left < 0 || f->Top < 0 || f->Right > image.Width() || f->Bottom > image.Height() ||
          f->Left > f->Right || f->Top > f->Bottom)
        return Usage(inputs[i].FileName + ": the frame " + RectText(*f) + " lies outside the picture of " +
                     std::to_string(image.Width()) + " x " + std::to_string(image.Height()) + " pixels");
      image.Frame = *f;
    }
  }
  // Unchecked in the window one after the other: each goes to the bottom.
  for (size_t n : excluded) {
    const int position = panorama.PositionOf(int32_t(n));
    if (position >= 0 && panorama.Images[size_t(position)].Included)
      panorama.SetIncluded(size_t(position), false);
  }

  std::unique_ptr<TDIBImage> result;
  switch (BuildPanorama(panorama, result)) {
    case pbOk:
      break;
    case pbEmpty:
      return Usage("nothing to compose: every input is excluded or framed to nothing");
    default:
      PrintText(ctOutOfMemory);
      return kExitFailed;
  }
  // The panorama takes the metadata of its top picture.
  const TDocument* top = nullptr;
  for (const TImagePanoramaData& image : panorama.Images)
    if (image.Included) {
      top = &documents[size_t(image.Index)];
      break;
    }
  return WritePicture(*result, out, options.Save, top ? &top->Metadata : nullptr) ? kExitOk : kExitFailed;
}

}  // namespace

TINTORA_CLI_COMMAND("panorama", RunPanorama);
