// The commands of tintora-cli. Each command lives in a file of its own and
// registers itself here with TINTORA_CLI_COMMAND; its usage line and its
// description are written in the manual (docs/manual/Manual.txt), from
// which the help, the manual page and the bash completion are made.
#pragma once

#include <string>
#include <vector>

// Exit codes shared by every command.
enum : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

using TCommandArgs = std::vector<std::string>;
using TCommandFunc = int (*)(const TCommandArgs& args);

struct TCliCommand {
  const char* Name;
  TCommandFunc Run;
};

bool RegisterCliCommand(const TCliCommand& command);
const std::vector<TCliCommand>& CliCommands();

// "tintora-cli NAME: WHY" and the command's usage line from the manual, on
// standard error; returns kExitUsage.
int CommandUsageError(const char* name, const std::string& why);

#define TINTORA_CLI_CONCAT2(a, b) a##b
#define TINTORA_CLI_CONCAT(a, b) TINTORA_CLI_CONCAT2(a, b)
#define TINTORA_CLI_COMMAND(name, func) \
  static const bool TINTORA_CLI_CONCAT(registered_, __LINE__) = RegisterCliCommand({name, func})
