// tintora-cli apply PARAMS IN... --out-dir DIR [output]: Repeat of a saved
// run (tintora-cli ... --save-params PARAMS) on every IN, each result written
// to DIR under the name of its input.
#include <cstdio>
#include <filesystem>

#include "cli/CliHost.h"
#include "cli/CliMessages.h"
#include "cli/CliPictures.h"
#include "cli/CommandRegistry.h"
#include "cli/EngineOptions.h"
#include "engine/OperationRunner.h"
#include "engine/ParamsFile.h"

namespace {

int Usage(const std::string& why) { return CommandUsageError("apply", why); }

// One input; false after the message was printed.
bool ApplyTo(const std::string& in, const std::filesystem::path& outDir, TOperationRunner& runner,
             const TSaveOptions& save) {
  namespace fs = std::filesystem;
  const fs::path out = outDir / fs::path(in).filename();
  if (SameFile(out.string(), in)) {
    PrintMessage(in + ": the result would overwrite its own input; choose another --out-dir");
    return false;
  }
  TDocument document;
  document.Image = ReadPicture(in);
  if (!document.Image) return false;
  document.FileName = in;
  if (!runner.Repeat(&document)) {
    PrintMessage(in + ": the saved operation did not run");
    return false;
  }
  return WritePicture(*document.Image, out.string(), save);
}

int RunApply(const TCommandArgs& args) {
  TEngineOptions options;
  std::string error;
  if (!ParseEngineOptions(args, cgOutput | cgOutDir, options, error)) return Usage(error);
  if (options.Files.size() < 2) return Usage("PARAMS and at least one IN are needed");
  if (options.OutDir.empty()) return Usage("--out-dir DIR is needed");
  std::error_code fsError;
  if (!std::filesystem::is_directory(options.OutDir, fsError)) {
    PrintMessage(options.OutDir + ": not a folder");
    return kExitFailed;
  }

  TSavedParameters saved;
  int operation = 0;
  const TParamsResult read = LoadParamsFile(options.Files[0], saved, operation);
  if (read != TParamsResult::Ok) {
    PrintMessage(options.Files[0] + ": " + ParamsResultText(read));
    return kExitFailed;
  }
  options.Config.ImageOperation = uint8_t(operation);
  options.Config.CreateNewWindow = 0;  // each result replaces its document's picture
  TCliHost host(TBackgroundChoice::Cancel, false);
  TOperationRunner runner(options.Config, host, saved);
  bool allDone = true;
  for (size_t i = 1; i < options.Files.size(); ++i)
    allDone = ApplyTo(options.Files[i], options.OutDir, runner, options.Save) && allDone;
  return allDone ? kExitOk : kExitFailed;
}

}  // namespace

TINTORA_CLI_COMMAND("apply", RunApply);
