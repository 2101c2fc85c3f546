// tintora-cli example dump FILE.shw
// tintora-cli example build TEXT OUT.shw
// An example as text and back: dump prints the header, the languages, the
// initial state and one line per command; build makes the example file
// from such a text (examples/ExampleText.h describes the lines).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/CliMessages.h"
#include "cli/CliTexts.h"
#include "cli/CommandRegistry.h"
#include "examples/ExampleText.h"
#include "examples/ShowCom.h"

namespace {

int Usage() { return CommandUsageError("example", "dump FILE.shw or build TEXT OUT.shw is needed"); }

int Failed(const TShowList& show) {
  const std::string text = ShowErrorText(CliTexts(), show);
  PrintMessage(text.empty() ? show.ErrorFileName() + ": not a readable or writable example file" : text);
  return kExitFailed;
}

int Dump(const std::string& path) {
  TShowList show;
  if (!show.LoadFromFile(path)) return Failed(show);
  const std::string text = DumpExample(show);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return kExitOk;
}

int Build(const std::string& textPath, const std::string& out) {
  std::ifstream in(textPath, std::ios::binary);
  if (!in) {
    PrintText(ctFileNotFound, textPath);
    return kExitFailed;
  }
  std::stringstream text;
  text << in.rdbuf();
  TShowList show;
  std::string error;
  if (!BuildExample(text.str(), FolderOf(textPath), show, error)) {
    PrintMessage(textPath + ": " + error);
    return kExitFailed;
  }
  return show.SaveToFile(out) ? kExitOk : Failed(show);
}

int RunExample(const TCommandArgs& args) {
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  return Usage();
}

}  // namespace

TINTORA_CLI_COMMAND("example", RunExample);
