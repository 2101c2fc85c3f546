// tintora-make-manual MANUAL VERSION FOLDER: the build's tool that turns the
// one manual source into the manual pages (PROGRAM.1), the bash completion
// of tintora-cli (tintora-cli.bash) and ManualTexts.cpp, the help texts and
// usage lines the programs print.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "docs/manual/ManualModel.h"

using namespace manual;

namespace {

// Turns text into C++ string literal source. Quotes and backslashes are escaped, so a"b becomes
// "a\"b".
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      // A line break is written as \n, then the literal closes and a new one opens on the next
      // line; the compiler joins adjacent literals, so the generated source keeps the text's line
      // layout.
      out += "\\n\"\n    \"";
    } else {
      out += c;
    }
  }
  return out + '"';
}

// Builds ManualTexts.cpp as one string: the two tables first, then the lookup functions that read
// them. The structure and table names in the quoted code must match each other, since only
// compiling the result checks them.
std::string TextsSource(const TManual& manual) {
  std::string source =
      "// Made by the build from docs/manual/Manual.txt; edit that file instead.\n"
      "#include \"docs/manual/ManualTexts.h\"\n\n"
      "namespace {\n\n";
  // Both tables are gathered in one pass over the programs. Commands of all programs share one
  // table, and the generated Find returns the first entry with a given name.
  std::string helps, commands;
  for (const TProgram& program : manual.Programs) {
    helps += "    {" + Literal(program.Name) + ",\n    " + Literal(HelpText(program)) + "},\n";
    for (const TCommandEntry& command : Commands(program))
      commands += "    {" + Literal(command.Name) + ", " + Literal(command.Usage) + ",\n     " +
                  Literal(command.Description.empty() ? std::string() : Filled(command.Description, 0)) +
                  "},\n";
  }
  source += "struct TProgramHelp {\n  std::string_view Program;\n  std::string_view Help;\n};\n\n";
  source += "constexpr TProgramHelp kHelps[] = {\n" + helps + "};\n\n";
  source += "constexpr TManualCommand kCommands[] = {\n" + commands + "};\n\n}  // namespace\n\n";
  source +=
      "std::string_view ProgramHelp(std::string_view program) {\n"
      "  for (const TProgramHelp& help : kHelps)\n"
      "    if (help.Program == program) return help.Help;\n"
      "  return {};\n"
      "}\n\n"
      "std::span<const TManualCommand> ManualCommands() { return kCommands; }\n\n"
      "static const TManualCommand* Find(std::string_view name) {\n"
      "  for (const TManualCommand& command : kCommands)\n"
      "    if (command.Name == name) return &command;\n"
      "  return nullptr;\n"
      "}\n\n"
      "std::string_view CommandUsage(std::string_view name) {\n"
      "  const TManualCommand* command = Find(name);\n"
      "  return command ? command->Usage : std::string_view();\n"
      "}\n\n"
      "std::string_view CommandDescription(std::string_view name) {\n"
      "  const TManualCommand* command = Find(name);\n"
      "  return command ? command->Description : std::string_view();\n"
      "}\n";
  return source;
}

// Binary mode keeps line ends as they are in the text. The folder must exist already, as opening a
// stream creates none.
bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails only then still shows in the test below.
  out.close();
  if (!out) std::cerr << "tintora-make-manual: cannot write " << path << "\n";
  return bool(out);
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when reading, parsing or writing fails, and 0 when every
// file was written.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tintora-make-manual MANUAL VERSION FOLDER\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // This catches a manual that could not be opened; an empty one passes and reaches ParseManual as
  // empty text.
  if (!in) {
    std::cerr << "tintora-make-manual: cannot read " << argv[1] << "\n";
    return 1;
  }
  TManual manual;
  std::string error;
  if (!ParseManual(text.str(), argv[2], manual, error)) {
    std::cerr << argv[1] << ":" << error << "\n";
    return 1;
  }
  const std::string folder = std::string(argv[3]) + "/";
  bool ok = Write(folder + "ManualTexts.cpp", TextsSource(manual));
  for (const TProgram& program : manual.Programs) {
    // Write stands before ok so that it runs even after an earlier failure: the remaining files
    // are still made, and one failure is enough to keep ok false.
    ok = Write(folder + program.Name + ".1", RoffPage(manual, program)) && ok;
    // A program without commands gets its manual page but no completion file.
    if (!Commands(program).empty())
      ok = Write(folder + program.Name + ".bash", BashCompletion(program)) && ok;
  }
  return ok ? 0 : 1;
}
