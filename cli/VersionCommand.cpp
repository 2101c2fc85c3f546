// tintora-cli version: the program's version, the versions of the libraries
// that read and write the picture files, the level of the pixel kernels in
// use and the threads the routines share (the processors the program may run
// on, as taskset or a container leaves them).
#include <cstdio>

#include "cli/CommandRegistry.h"
#include "core/KernelLevel.h"
#include "imaging/LibraryVersions.h"
#include "platform/Version.h"
#include "platform/WorkerPool.h"

namespace {

int RunVersion(const TCommandArgs& args) {
  if (!args.empty()) return CommandUsageError("version", "takes no arguments");
  std::printf("%s %s\n", kProductName, kVersionText);
  for (const imaging::TLibraryVersion& library : imaging::LibraryVersions())
    std::printf("%s %s\n", library.Name.c_str(), library.Version.c_str());
  std::printf("kernel level: %s\n", KernelLevelInUse().c_str());
  std::printf("threads: %d\n", EngineThreads());
  return kExitOk;
}

}  // namespace

TINTORA_CLI_COMMAND("version", RunVersion);
