// tintora-cli: the correction engine and the file library from the command line.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cli/CommandRegistry.h"

std::vector<TCliCommand>& CommandTable() {
  static std::vector<TCliCommand> table;
  return table;
}

bool RegisterCliCommand(const TCliCommand& command) {
  CommandTable().push_back(command);
  return true;
}

const std::vector<TCliCommand>& CliCommands() { return CommandTable(); }

namespace {
void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: tintora-cli COMMAND ARGS...\n\ncommands:\n");
  auto commands = CliCommands();
  std::sort(commands.begin(), commands.end(),
            [](const TCliCommand& a, const TCliCommand& b) { return std::strcmp(a.Name, b.Name) < 0; });
  for (const auto& command : commands) std::fprintf(out, "%s\n", command.Usage);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return kExitUsage;
  }
  const std::string name = argv[1];
  if (name == "help" || name == "--help" || name == "-h") {
    PrintUsage(stdout);
    return kExitOk;
  }
  for (const auto& command : CliCommands()) {
    if (name == command.Name) return command.Run(TCommandArgs(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "tintora-cli: unknown command '%s'\n", name.c_str());
  PrintUsage(stderr);
  return kExitUsage;
}
