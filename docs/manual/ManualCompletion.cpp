// The bash completion of a program with commands: the command names first,
// then for each command the options its term names (a "[group]" stands for
// the options of the subsection of that name), the values of an option
// written as "a|b|c", and file names for everything else.
#include <map>
#include <set>

#include "docs/manual/ManualModel.h"

namespace manual {

namespace {

struct TOption {
  std::string Name;
  std::vector<std::string> Values;  // "special|usual|cancel"; empty: free or none
};

// The options named in a term and the value words that follow each.
std::vector<TOption> OptionsOf(const std::string& term) {
  std::vector<TOption> options;
  const std::vector<TWord> words = SplitTerm(term);
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].Kind != TWord::Option) continue;
    TOption option{words[i].Text, {}};
    // "--background special|usual|cancel": lower-case words joined by "|".
    size_t j = i + 1;
    if (j + 1 < words.size() && words[j].Text == " ") {
      std::vector<std::string> values;
      for (size_t k = j + 1; k < words.size(); k += 2) {
        if (words[k].Kind != TWord::Plain || words[k].Text.find_first_of("0123456789.") != std::string::npos)
          break;
        values.push_back(words[k].Text);
        if (k + 1 >= words.size() || words[k + 1].Text != "|") break;
      }
      if (values.size() > 1) option.Values = values;
    }
    options.push_back(option);
  }
  return options;
}

std::string Joined(const std::set<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

}  // namespace

std::string BashCompletion(const TProgram& program) {
  // The options of every subsection, by its title.
  std::map<std::string, std::vector<TOption>> groups;
  std::vector<TOption> programOptions;
  for (const TSection& section : program.Sections) {
    std::string group;
    for (const TBlock& block : section.Blocks) {
      if (block.Kind == TBlock::Subsection) group = block.Term;
      if (block.Kind != TBlock::Item) continue;
      for (const TOption& option : OptionsOf(block.Term)) {
        if (!group.empty()) groups[group].push_back(option);
        if (section.Title == "OPTIONS") programOptions.push_back(option);
      }
    }
  }
  std::set<std::string> first;
  for (const TOption& option : programOptions) first.insert(option.Name);
  std::map<std::string, std::string> values;  // option -> its value words
  std::string cases;
  for (const TCommandEntry& command : Commands(program)) {
    first.insert(command.Name);
    std::vector<TOption> options = OptionsOf(command.Usage);
    for (const TWord& word : SplitTerm(command.Usage))
      if (const auto group = groups.find(word.Text); group != groups.end())
        options.insert(options.end(), group->second.begin(), group->second.end());
    std::set<std::string> names;
    for (const TOption& option : options) {
      names.insert(option.Name);
      if (!option.Values.empty()) {
        std::set<std::string> words(option.Values.begin(), option.Values.end());
        values[option.Name] = Joined(words);
      }
    }
    if (!names.empty()) cases += "    " + command.Name + ") options=\"" + Joined(names) + "\" ;;\n";
  }
  std::string valueCases;
  for (const auto& [option, words] : values) valueCases += "    " + option + ") words=\"" + words + "\" ;;\n";

  const std::string function =
      "_" + std::string(program.Name == "tintora-cli" ? "tintora_cli" : program.Name);
  return "# bash completion for " + program.Name + "; made by the build from docs/manual/Manual.txt.\n" +
         function +
         "() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  COMPREPLY=()\n"
         "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
         "    COMPREPLY=($(compgen -W \"" +
         Joined(first) +
         "\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  local words=\"\"\n"
         "  case $prev in\n" +
         valueCases +
         "  esac\n"
         "  if [ -n \"$words\" ]; then\n"
         "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  local options=\"\"\n"
         "  case ${COMP_WORDS[1]} in\n" +
         cases +
         "  esac\n"
         "  if [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
         "  else\n"
         "    compopt -o filenames 2>/dev/null\n"
         "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "  fi\n"
         "}\n"
         "complete -F " +
         function + " " + program.Name + "\n";
}

}  // namespace manual
