// tintora-cli apply PARAMS IN... --out-dir DIR [output]: Repeat of a saved
// run (tintora-cli ... --save-params PARAMS) on every IN, each result written
// to DIR under the name of its input. The pictures go through side by side,
// one lane per core, each lane with its own copy of the saved run.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/CliHost.h"
#include "cli/CliMessages.h"
#include "cli/CliPictures.h"
#include "cli/CommandRegistry.h"
#include "cli/EngineOptions.h"
#include "core/Stream.h"
#include "engine/OperationRunner.h"
#include "engine/ParamsFile.h"
#include "platform/GlobalMemory.h"
#include "platform/WorkerPool.h"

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
  if (!ReadDocument(in, document)) return false;
  if (!runner.Repeat(&document)) {
    PrintMessage(in + ": the saved operation did not run");
    return false;
  }
  return WritePicture(*document.Image, out.string(), save, &document.Metadata);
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

  // Each lane takes the next input until none is left. A lane's runner
  // keeps what a Repeat changes in a saved copy of its own, read from the
  // run as it was loaded, as one run would.
  TMemoryStream run;
  if (WriteParams(run, saved, operation) != TParamsResult::Ok) return kExitFailed;
  std::atomic<size_t> next{1};
  std::vector<char> done(options.Files.size(), 0);
  auto lane = [&] {
    TSavedParameters own;
    TMemoryStream copy(run.Bytes());
    int ownOperation = 0;
    if (ReadParams(copy, own, ownOperation) != TParamsResult::Ok) return;
    TConfigRecord config = options.Config;
    TCliHost host(TBackgroundChoice::Cancel, false);
    TOperationRunner runner(config, host, own);
    for (size_t i = next++; i < options.Files.size(); i = next++)
      done[i] = ApplyTo(options.Files[i], options.OutDir, runner, options.Save);
  };
  const size_t lanes = std::min(options.Files.size() - 1, size_t(std::max(1, EngineThreads())));
  // Each lane's pictures take over the storage of the lane's last ones.
  const platform::TKeepFreedPictures kept(2 * lanes);
  std::vector<std::thread> others;
  try {
    for (size_t k = 1; k < lanes; ++k) others.emplace_back(lane);
  } catch (const std::system_error&) {
    // Fewer lanes than cores: those there are take all the inputs.
  }
  lane();
  for (std::thread& other : others) other.join();
  bool allDone = true;
  for (size_t i = 1; i < options.Files.size(); ++i) allDone = allDone && done[i];
  return allDone ? kExitOk : kExitFailed;
}

}  // namespace

TINTORA_CLI_COMMAND("apply", RunApply);
