// tintora-cli: the correction engine and the file library from the command
// line, with the GNU conventions: --help and --version anywhere before a
// command, "COMMAND --help" for one command's usage, errors on standard
// error and exit status 2 for a wrong command line.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/CliNumbers.h"
#include "cli/CommandRegistry.h"
#include "docs/manual/ManualTexts.h"
#include "imaging/ImagingLimits.h"

std::vector<TCliCommand>& CommandTable() {
  static std::vector<TCliCommand> table;
  return table;
}

bool RegisterCliCommand(const TCliCommand& command) {
  CommandTable().push_back(command);
  return true;
}

const std::vector<TCliCommand>& CliCommands() { return CommandTable(); }

int CommandUsageError(const char* name, const std::string& why) {
  std::fprintf(stderr, "tintora-cli %s: %s\n", name, why.c_str());
  const std::string_view usage = CommandUsage(name);
  if (!usage.empty()) std::fprintf(stderr, "Usage: tintora-cli %.*s\n", int(usage.size()), usage.data());
  std::fprintf(stderr, "Try 'tintora-cli %s --help' for more information.\n", name);
  return kExitUsage;
}

namespace {

int Mistake(const std::string& why) {
  std::fprintf(stderr, "tintora-cli: %s\nTry 'tintora-cli --help' for more information.\n", why.c_str());
  return kExitUsage;
}

int PrintHelp() {
  const std::string_view help = ProgramHelp("tintora-cli");
  std::fwrite(help.data(), 1, help.size(), stdout);
  // A command that the manual lacks still shows, so that it is noticed.
  for (const TCliCommand& command : CliCommands())
    if (CommandUsage(command.Name).empty()) std::printf("  %s (not in the manual)\n", command.Name);
  return kExitOk;
}

int PrintCommandHelp(std::string_view name) {
  const std::string_view usage = CommandUsage(name), description = CommandDescription(name);
  if (usage.empty()) return Mistake("unknown command '" + std::string(name) + "'");
  std::printf("Usage: tintora-cli %.*s\n%.*s", int(usage.size()), usage.data(), int(description.size()),
              description.data());
  return kExitOk;
}

// Takes every "--max-pixels N" out of the arguments, wherever it stands, and
// sets the limit of the pictures read and made; false for a wrong N.
bool TakeMaxPixels(std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size();) {
    if (args[i] != "--max-pixels") {
      ++i;
      continue;
    }
    int64_t pixels = 0;
    if (i + 1 == args.size() || !ParseInt(args[i + 1], 1, int64_t(imaging::kMostPixels), pixels)) {
      error = "--max-pixels takes a number of pixels from 1 to " + std::to_string(imaging::kMostPixels);
      return false;
    }
    imaging::Limits().MaxPixels = uint64_t(pixels);
    args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
  }
  return true;
}

const TCliCommand* FindCommand(std::string_view name) {
  for (const TCliCommand& command : CliCommands())
    if (name == command.Name) return &command;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  std::string error;
  if (!TakeMaxPixels(words, error)) return Mistake(error);
  const size_t count = words.size();
  if (count < 1) return Mistake("a command is needed");
  const std::string name = words[0];
  if (name == "help" && count == 2) return PrintCommandHelp(words[1] == "--help" ? "help" : words[1]);
  if (name == "--help" || name == "-h" || (name == "help" && count == 1)) return PrintHelp();
  if (name == "help") return Mistake("help takes one COMMAND at most");
  if (name == "--version") {
    std::fputs(VersionText("tintora-cli").c_str(), stdout);
    return kExitOk;
  }
  if (name.size() > 1 && name[0] == '-') return Mistake("unknown option '" + name + "'");
  const TCliCommand* command = FindCommand(name);
  if (!command) return Mistake("unknown command '" + name + "'");
  const TCommandArgs args(words.begin() + 1, words.end());
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return PrintCommandHelp(name);
  return command->Run(args);
}
