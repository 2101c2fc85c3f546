/*
 * Carries one engine operation from the command line to a written picture: the options are parsed,
 * the picture is read and marked, the action runs on it, and the result is saved. Checks that need
 * no picture come first, so their usage errors cost no reading. The picture is written before the
 * parameters and the report, so a failure in either of those still leaves the finished picture in
 * place.
 */
#include "cli/EngineCommand.h"

#include <cstdio>

#include "cli/BatchCorrection.h"
#include "cli/CliHost.h"
#include "cli/CliMessages.h"
#include "cli/CliPictures.h"
#include "cli/ReportFile.h"
#include "engine/ParamsFile.h"

int RunEngineCommand(const char* name, const TCommandArgs& args, unsigned groups, int operation,
                     size_t leading, const TLeadingCheck& check, const TEngineAction& action) {
  auto usage = [name](const std::string& why) { return CommandUsageError(name, why); };
  TEngineOptions options;
  std::string error;
  if (!ParseEngineOptions(args, groups, options, error)) return usage(error);
  // Branches off before the words are counted, because a batch takes any number of pictures;
  // `check` and `action` play no part in it.
  if (!options.OutDir.empty()) return RunBatchCorrection(name, options, operation);
  // With `leading` 0 exactly two words are expected, IN and OUT; with 1 there are three, and the
  // first goes to `check` and `action`.
  if (options.Files.size() != leading + 2)
    return usage("expected " + std::to_string(leading + 2) + " words besides the options");
  const std::vector<std::string> words(options.Files.begin(), options.Files.begin() + long(leading));
  if (check && !check(words, error)) return usage(error);
  const std::string& in = options.Files[leading];
  const std::string& out = options.Files[leading + 1];
  // The parameters must not take the place of a picture of this run.
  if (!options.SaveParams.empty() && (SameFile(options.SaveParams, in) || SameFile(options.SaveParams, out)))
    return usage("--save-params " + options.SaveParams + " names the picture " +
                 (SameFile(options.SaveParams, in) ? "IN" : "OUT") +
                 "; choose another name for the parameters");
  if (!options.Report.empty() && (SameFile(options.Report, in) || SameFile(options.Report, out)))
    return usage("--report " + options.Report +
                 " names a picture of this run; choose another name for the report");

  TDocument document;
  if (!ReadDocument(in, document)) return kExitFailed;
  document.Image->Corrected = options.Corrected;
  document.Saved = true;
  // Needs the picture's size, so it cannot move up to the other checks; a bad mark still ends as a
  // usage error.
  if (!PlaceMarks(options, document, error)) return usage(error);

  // The command's document is thrown away afterwards, so the result may as
  // well replace its picture: the same pixels without a second picture.
  options.Config.CreateNewWindow = 0;
  // With -1 the image operation already in the settings stays.
  if (operation >= 0) options.Config.ImageOperation = uint8_t(operation);
  TCliHost host(options.Background, options.WarningsYes);
  TSavedParameters saved;
  TOperationRunner runner(options.Config, host, saved);
  if (!action(runner, document, words)) {
    // Speaks only when the host has not, so a failed run is neither silent nor reported twice.
    if (!host.Spoke()) PrintMessage(std::string(name) + " did not run");
    return kExitFailed;
  }
  // Null when the operation left its result in the document's own picture, which is then the one
  // written.
  std::unique_ptr<TDIBImage> result = host.TakeResult();
  // A result in a new picture came from the document and keeps its metadata.
  if (!WritePicture(result ? *result : *document.Image, out, options.Save, &document.Metadata))
    return kExitFailed;
  if (!options.SaveParams.empty()) {
    const TParamsResult saveResult = SaveParamsFile(options.SaveParams, saved, operation);
    if (saveResult != TParamsResult::Ok) {
      PrintMessage(options.SaveParams + ": " + ParamsResultText(saveResult));
      return kExitFailed;
    }
  }
  if (!options.Report.empty()) {
    // Stays empty when the runner has no report; the file is written all the same.
    std::vector<TCorrectionReport> reports;
    if (runner.LastReport()) {
      reports.push_back(*runner.LastReport());
      reports.back().Picture = in;
    }
    if (!WriteReportFile(options.Report, reports)) return kExitFailed;
  }
  return kExitOk;
}
