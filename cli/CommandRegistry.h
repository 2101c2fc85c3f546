// The commands of tintora-cli. Each command lives in a file of its own and
// registers itself here with TINTORA_CLI_COMMAND.
#pragma once

#include <string>
#include <vector>

// Exit codes shared by every command.
enum : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

using TCommandArgs = std::vector<std::string>;
using TCommandFunc = int (*)(const TCommandArgs& args);

struct TCliCommand {
  const char* Name;
  const char* Usage;  // one or more lines shown by "tintora-cli help"
  TCommandFunc Run;
};

bool RegisterCliCommand(const TCliCommand& command);
const std::vector<TCliCommand>& CliCommands();

#define TINTORA_CLI_CONCAT2(a, b) a##b
#define TINTORA_CLI_CONCAT(a, b) TINTORA_CLI_CONCAT2(a, b)
#define TINTORA_CLI_COMMAND(name, usage, func) \
  static const bool TINTORA_CLI_CONCAT(registered_, __LINE__) = RegisterCliCommand({name, usage, func})
