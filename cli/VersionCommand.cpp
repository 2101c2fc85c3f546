// tintora-cli version: the program's version, the versions of the libraries
// that read and write the picture files, and the pixel kernels in use with
// the vector instructions this processor offers.
#include <cstdio>
#include <string>

#include "cli/CommandRegistry.h"
#include "core/CpuFeatures.h"
#include "engine/KernelLevel.h"
#include "imaging/LibraryVersions.h"
#include "platform/Version.h"

namespace {

const char* LevelName(TKernelLevel level) {
  switch (level) {
    case TKernelLevel::Scalar:
      return "scalar";
    case TKernelLevel::Avx512Vbmi:
      return "avx512-vbmi";
  }
  return "unknown";
}

std::string ProcessorFeatures() {
  std::string features = TINTORA_X86 ? "sse2" : "none";
  if (CpuHasSsse3()) features += " ssse3";
  if (CpuHasAvx2()) features += " avx2";
  if (CpuHasAvx512Vbmi()) features += " avx512-vbmi";
  return features;
}

int RunVersion(const TCommandArgs& args) {
  if (!args.empty()) return CommandUsageError("version", "takes no arguments");
  std::printf("%s %s\n", kProductName, kVersionText);
  for (const imaging::TLibraryVersion& library : imaging::LibraryVersions())
    std::printf("%s %s\n", library.Name.c_str(), library.Version.c_str());
  std::printf("kernel level: %s (processor: %s)\n", LevelName(ActiveKernelLevel()),
              ProcessorFeatures().c_str());
  return kExitOk;
}

}  // namespace

TINTORA_CLI_COMMAND("version", RunVersion);
