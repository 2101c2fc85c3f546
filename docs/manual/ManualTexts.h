// The texts of the manual that the programs print themselves: the --help of
// each program and the usage line of every tintora-cli command. They are
// made by the build from docs/manual/Manual.txt, the source of the manual
// pages too, so the help and the pages always say the same.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct TManualCommand {
  std::string_view Name;         // "info"
  std::string_view Usage;        // "info IN"
  std::string_view Description;  // filled into lines of 79 columns
};

// The --help text of "tintora" or "tintora-cli"; empty for other names.
std::string_view ProgramHelp(std::string_view program);
// The commands of tintora-cli in the manual's order.
std::span<const TManualCommand> ManualCommands();
// The usage line of one command; empty when the manual has none.
std::string_view CommandUsage(std::string_view name);
// The same command's description.
std::string_view CommandDescription(std::string_view name);

// "PROGRAM (Tintora) VERSION" and the copyright, as --version prints them.
std::string VersionText(std::string_view program);
