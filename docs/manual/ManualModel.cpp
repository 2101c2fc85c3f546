/*
 * Turns the marked-up text of the manual into programs, sections and blocks, and cuts item terms
 * into classified words. ParseManual puts in the version, then hands the text line by line to a
 * TParser, which picks the meaning of a line by its prefix. Between lines the parser remembers the
 * current program and the block still open, so the order of lines matters: a program, then its
 * summary and usages, then sections with their blocks. The first bad line ends the parse; a
 * closing check finds incomplete programs.
 */
#include "docs/manual/ManualModel.h"

#include <cctype>
#include <sstream>

namespace manual {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The search goes on behind the inserted text, so a replacement that itself contains `what` is not
// replaced again. `what` must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

class TParser {
 public:
  TParser(TManual& manual, std::string& error) : manual_(manual), error_(error) {}

  bool Line(const std::string& line, int number) {
    number_ = number;
    // A comment line leaves the open block open, so it does not split a paragraph.
    if (StartsWith(line, "#")) return true;
    if (Trimmed(line).empty()) {
      // After a blank line a text line starts a new paragraph, and an indented line fails, even if
      // an item came just before.
      open_ = nullptr;
      return true;
    }
    if (StartsWith(line, "= ")) return NewProgram(Trimmed(line.substr(2)));
    if (!program_) return Fail("text before the first program");
    // Once a section exists, a line with this prefix is ordinary paragraph text.
    if (StartsWith(line, "summary: ") && program_->Sections.empty()) {
      program_->Summary = Trimmed(line.substr(9));
      return true;
    }
    if (StartsWith(line, "usage: ") && program_->Sections.empty()) {
      program_->Usages.push_back(Trimmed(line.substr(7)));
      return true;
    }
    if (StartsWith(line, "=== ")) return Add(TBlock::Subsection, Trimmed(line.substr(4)), false);
    if (StartsWith(line, "== ")) return NewSection(Trimmed(line.substr(3)));
    if (StartsWith(line, "- ")) return Add(TBlock::Item, Trimmed(line.substr(2)), true);
    if (StartsWith(line, "| ") || line == "|") {
      if (!open_ || open_->Kind != TBlock::Verbatim) Add(TBlock::Verbatim, {}, true);
      // Add fails only before the first section, where open_ is still null; Fail has then set the
      // error.
      if (!open_) return false;
      // Blanks after the two-character mark are kept, so "|   x" gives "  x".
      open_->Lines.push_back(line.size() > 2 ? line.substr(2) : std::string());
      return true;
    }
    if (StartsWith(line, "    ")) {
      if (!open_ || open_->Kind != TBlock::Item) return Fail("indented text outside an item");
      open_->Lines.push_back(Trimmed(line));
      return true;
    }
    if (line[0] == ' ') return Fail("a paragraph line starts with a blank");
    if (!open_ || open_->Kind != TBlock::Paragraph) {
      if (!Add(TBlock::Paragraph, {}, true)) return false;
    }
    open_->Lines.push_back(Trimmed(line));
    return true;
  }

  bool Finish() {
    for (const TProgram& program : manual_.Programs)
      if (program.Summary.empty() || program.Usages.empty() || program.Sections.empty()) {
        error_ = program.Name + ": a program needs a summary, a usage and a section";
        return false;
      }
    if (manual_.Programs.empty()) error_ = "no program";
    return !manual_.Programs.empty();
  }

 private:
  bool Fail(const std::string& why) {
    error_ = std::to_string(number_) + ": " + why;
    return false;
  }

  bool NewProgram(const std::string& name) {
    if (name.empty()) return Fail("a program needs a name");
    manual_.Programs.push_back({name, {}, {}, {}});
    // push_back may move the programs, so the pointer is taken anew each time.
    program_ = &manual_.Programs.back();
    open_ = nullptr;
    return true;
  }

  bool NewSection(std::string title) {
    TSection section;
    // The mark counts only at the very end: in "OPTIONS [help]" it is found at 7, and 7 + 7 is the
    // length 14.
    if (const size_t mark = title.find(" [help]"); mark != std::string::npos && mark + 7 == title.size()) {
      section.InHelp = true;
      title.erase(mark);
    }
    if (title.empty()) return Fail("a section needs a title");
    section.Title = title;
    program_->Sections.push_back(std::move(section));
    open_ = nullptr;
    return true;
  }

  bool Add(TBlock::TKind kind, const std::string& term, bool stayOpen) {
    if (program_->Sections.empty()) return Fail("text before the first section");
    if (kind != TBlock::Paragraph && kind != TBlock::Verbatim && term.empty()) return Fail("an empty title");
    std::vector<TBlock>& blocks = program_->Sections.back().Blocks;
    blocks.push_back({kind, term, {}});
    // The pointer holds only until the list of blocks grows again, which happens only here and
    // resets it.
    open_ = stayOpen ? &blocks.back() : nullptr;
    return true;
  }

  TManual& manual_;
  std::string& error_;
  TProgram* program_ = nullptr;
  TBlock* open_ = nullptr;  // the block that further lines continue
  int number_ = 0;
};

bool IsPlaceholder(const std::string& word) {
  bool letter = false;
  for (const char c : word) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    if (std::isupper(static_cast<unsigned char>(c))) letter = true;
  }
  return letter;
}

// "-o" and "--all" are options; a lone "-" and "-1" are not.
bool IsOption(const std::string& word) {
  return word.size() > 1 && word[0] == '-' &&
         (std::isalpha(static_cast<unsigned char>(word[1])) || word[1] == '-');
}

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
}

}  // namespace

bool ParseManual(const std::string& text, const std::string& version, TManual& manual, std::string& error) {
  std::string expanded = text;
  ReplaceAll(expanded, "@VERSION@", version);
  manual.Version = version;
  TParser parser(manual, error);
  std::istringstream lines(expanded);
  std::string line;
  int number = 0;
  while (std::getline(lines, line))
    if (!parser.Line(line, ++number)) return false;
  return parser.Finish();
}

// The texts joined together give the term again. "[-o OUT...]" becomes "[", "-o", " ", "OUT",
// "...", "]".
std::vector<TWord> SplitTerm(const std::string& term) {
  std::vector<TWord> words;
  size_t at = 0;
  while (at < term.size()) {
    size_t end = at;
    if (IsWordChar(term[at])) {
      while (end < term.size() && IsWordChar(term[end])) ++end;
    } else {
      ++end;
    }
    std::string text = term.substr(at, end - at);
    // "IN..." is the placeholder IN and the plain "...".
    std::string dots;
    if (text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0) {
      dots = "...";
      text.resize(text.size() - 3);
    }
    // Options are tested first, since "-V" has only capitals and would pass as a placeholder too.
    const TWord::TKind kind = IsOption(text)        ? TWord::Option
                              : IsPlaceholder(text) ? TWord::Placeholder
                                                    : TWord::Plain;
    words.push_back({kind, text});
    if (!dots.empty()) words.push_back({TWord::Plain, dots});
    at = end;
  }
  return words;
}

// From "info IN" the name is "info"; a term without a blank is taken whole, as find then gives
// npos.
std::vector<TCommandEntry> Commands(const TProgram& program) {
  std::vector<TCommandEntry> commands;
  for (const TSection& section : program.Sections) {
    if (section.Title != "COMMANDS") continue;
    for (const TBlock& block : section.Blocks)
      if (block.Kind == TBlock::Item)
        commands.push_back({block.Term.substr(0, block.Term.find(' ')), block.Term, block.Lines});
  }
  return commands;
}

}  // namespace manual
