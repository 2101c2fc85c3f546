// The manual as the build tool reads it: programs, their sections and the
// blocks of a section (paragraphs, items, lines shown as they stand,
// subsection titles), parsed from docs/manual/Manual.txt.
#pragma once

#include <string>
#include <vector>

namespace manual {

struct TBlock {
  enum TKind { Paragraph, Item, Verbatim, Subsection } Kind = Paragraph;
  std::string Term;                // Item: the term; Subsection: the title
  std::vector<std::string> Lines;  // the text, one source line each
};

struct TSection {
  std::string Title;
  bool InHelp = false;  // "[help]": also part of --help
  std::vector<TBlock> Blocks;
};

struct TProgram {
  std::string Name;
  std::string Summary;
  std::vector<std::string> Usages;
  std::vector<TSection> Sections;
};

struct TManual {
  std::string Version;
  std::vector<TProgram> Programs;
};

// Parses the text; false with `error` ("LINE: why") on a malformed line.
// "@VERSION@" is replaced by `version` everywhere.
bool ParseManual(const std::string& text, const std::string& version, TManual& manual, std::string& error);

// A word of a term or synopsis line, and what it is.
struct TWord {
  enum TKind { Plain, Option, Placeholder } Kind = Plain;
  std::string Text;
};
// Splits a term into words and the punctuation between them ("[", "]",
// "|", ",", ":", "=", "...", blanks), which come back as plain words.
std::vector<TWord> SplitTerm(const std::string& term);

// The items of the section named COMMANDS: name (the term's first word),
// usage (the whole term) and description.
struct TCommandEntry {
  std::string Name;
  std::string Usage;
  std::vector<std::string> Description;
};
std::vector<TCommandEntry> Commands(const TProgram& program);

// The page text of one program; each writer in a file of its own.
std::string RoffPage(const TManual& manual, const TProgram& program);
std::string HelpText(const TProgram& program);
std::string BashCompletion(const TProgram& program);

// Text lines filled into lines of at most 79 columns, each indented by
// `indent`, without the bold marks of the page.
std::string Filled(const std::vector<std::string>& lines, size_t indent);

}  // namespace manual
