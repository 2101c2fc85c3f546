#include "cli/BatchCorrection.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "cli/CliHost.h"
#include "cli/CliMessages.h"
#include "cli/CliPictures.h"
#include "cli/CommandRegistry.h"
#include "cli/ReportFile.h"
#include "engine/OperationRunner.h"
#include "platform/GlobalMemory.h"
#include "platform/WorkerPool.h"

namespace {

namespace fs = std::filesystem;

struct TPictureRun {
  bool Done = false;
  std::vector<std::string> Lines;  // its messages, said when its turn comes
  std::optional<TCorrectionReport> Report;
};

// One picture, on whichever thread takes it; its messages are kept.
TPictureRun CorrectOne(const char* name, const TEngineOptions& options, int operation,
                       const std::string& in) {
  TPictureRun run;
  TMessageCapture capture;
  const fs::path out = fs::path(options.OutDir) / fs::path(in).filename();
  std::string error;
  TDocument document;
  if (SameFile(out.string(), in)) {
    PrintMessage(in + ": the result would overwrite its own input; choose another --out-dir");
  } else if (ReadDocument(in, document)) {
    document.Image->Corrected = options.Corrected;
    document.Saved = true;
    if (!PlaceMarks(options, document, error)) {
      PrintMessage(in + ": skipped: " + error);
    } else {
      TConfigRecord config = options.Config;
      config.CreateNewWindow = 0;  // the result replaces the document's picture
      config.ImageOperation = uint8_t(operation);
      TCliHost host(options.Background, options.WarningsYes);
      TSavedParameters saved;
      TOperationRunner runner(config, host, saved);
      if (!runner.Start(&document, false)) {
        PrintMessage(in + ": " + name + " did not run");
      } else if (WritePicture(*document.Image, out.string(), options.Save, &document.Metadata)) {
        run.Done = true;
        run.Report = runner.LastReport();
        if (run.Report) run.Report->Picture = in;
      }
    }
  }
  run.Lines = std::move(capture.Lines);
  return run;
}

}  // namespace

int RunBatchCorrection(const char* name, const TEngineOptions& options, int operation) {
  if (options.Files.empty()) return CommandUsageError(name, "at least one IN is needed");
  if (!options.SaveParams.empty())
    return CommandUsageError(name, "--save-params takes the run of one picture, not of --out-dir");
  std::error_code fsError;
  if (!fs::is_directory(options.OutDir, fsError)) {
    PrintMessage(options.OutDir + ": not a folder");
    return kExitFailed;
  }
  for (const std::string& in : options.Files)
    if (!options.Report.empty() && SameFile(options.Report, in))
      return CommandUsageError(name, "--report " + options.Report + " names the picture " + in +
                                         "; choose another name for the report");

  const auto count = int32_t(options.Files.size());
  std::vector<TPictureRun> runs(static_cast<size_t>(count));
  // One band a picture, taken by the lanes and the calling thread; it is
  // never posted itself.
  const TBandFunc correct = [&](int32_t first, int32_t end) {
    for (int32_t i = first; i < end; ++i)
      runs[size_t(i)] = CorrectOne(name, options, operation, options.Files[size_t(i)]);
  };
  TRowJob pictures(count, 1, correct);
  const TBandFunc lanes = [&](int32_t first, int32_t end) {
    for (int32_t lane = first; lane < end; ++lane)
      while (pictures.RunNextBand()) {
      }
  };
  // Half the threads take a picture each, the calling one among them; the
  // others help with the bands of the pictures under way (decoding,
  // correcting, encoding). Each picture under way holds its whole storage,
  // and fresh storage is what costs most when many pictures start at once.
  const int32_t inFlight = std::clamp((EngineThreads() + 1) / 2, 1, count);
  // Each lane's pictures take over the storage of the lane's last ones.
  const platform::TKeepFreedPictures kept(2 * size_t(inFlight));
  TRowJob job(inFlight - 1, 1, lanes);
  bool allDone = true;
  std::vector<TCorrectionReport> reports;
  {
    const TPooledJob pooled(job);
    // Picture by picture in order, their messages as they come; the calling
    // thread corrects pictures itself while its next one is not done.
    for (int32_t i = 0; i < count; ++i) {
      WaitForBand(pictures, i);
      TPictureRun& run = runs[size_t(i)];
      for (const std::string& line : run.Lines) PrintMessage(line);
      allDone = allDone && run.Done;
      if (run.Report) reports.push_back(std::move(*run.Report));
    }
  }
  if (!options.Report.empty() && !WriteReportFile(options.Report, reports)) return kExitFailed;
  return allDone ? kExitOk : kExitFailed;
}
