// A program's --help text in the GNU layout: the usage lines, the summary,
// then the sections marked for the help, wrapped at 79 columns.
#include <algorithm>
#include <cctype>
#include <sstream>

#include "docs/manual/ManualModel.h"

namespace manual {

namespace {

constexpr size_t kWidth = 79;
constexpr size_t kTermIndent = 2;
constexpr size_t kTextIndent = 6;      // a description below its term
constexpr size_t kMaxBesideTerm = 22;  // terms up to this width carry their description beside them

// The lines as one text, without the bold marks of the manual page.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    for (const char c : line)
      if (c != '*') out += c;
    out += ' ';
  }
  return out;
}

// The words of `lines` filled into lines of at most kWidth columns, the
// first starting at column `first` (already taken by what precedes), the
// others indented by `indent`.
std::string Fill(const std::vector<std::string>& lines, size_t indent, size_t first) {
  std::string out, word;
  size_t column = first;
  bool lineStart = true;
  std::istringstream words(Joined(lines));
  while (words >> word) {
    if (!lineStart && column + 1 + word.size() > kWidth) {
      out += '\n' + std::string(indent, ' ');
      column = indent;
      lineStart = true;
    }
    if (!lineStart) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineStart = false;
  }
  return out + '\n';
}

// "ENGINE OPTIONS" and "marks" as "Engine options:" and "Marks:".
std::string Heading(const std::string& title) {
  std::string out = title;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = char(i == 0 ? std::toupper(static_cast<unsigned char>(out[i]))
                         : std::tolower(static_cast<unsigned char>(out[i])));
  return out + ":\n";
}

std::string Sentence(const std::string& text) {
  std::string out = text;
  if (!out.empty()) out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
  if (!out.empty() && out.back() != '.') out += '.';
  return out;
}

// Items whose terms are all short enough carry the description beside them.
size_t BesideColumn(const std::vector<TBlock>& blocks, size_t from) {
  size_t widest = 0;
  for (size_t i = from; i < blocks.size() && blocks[i].Kind == TBlock::Item; ++i)
    widest = std::max(widest, blocks[i].Term.size());
  return widest <= kMaxBesideTerm ? kTermIndent + widest + 2 : 0;
}

}  // namespace

std::string Filled(const std::vector<std::string>& lines, size_t indent) {
  return std::string(indent, ' ') + Fill(lines, indent, indent);
}

std::string HelpText(const TProgram& program) {
  std::string help;
  for (size_t i = 0; i < program.Usages.size(); ++i)
    help += (i == 0 ? "Usage: " : "  or:  ") + program.Name + ' ' + program.Usages[i] + '\n';
  help += Sentence(program.Summary) + '\n';
  for (const TSection& section : program.Sections) {
    if (!section.InHelp) continue;
    help += '\n' + Heading(section.Title);
    size_t beside = 0;
    for (size_t b = 0; b < section.Blocks.size(); ++b) {
      const TBlock& block = section.Blocks[b];
      if (block.Kind != TBlock::Item) beside = 0;
      switch (block.Kind) {
        case TBlock::Paragraph:
          if (b > 0 && section.Blocks[b - 1].Kind != TBlock::Subsection) help += '\n';
          help += Fill(block.Lines, 0, 0);
          break;
        case TBlock::Item: {
          if (b == 0 || section.Blocks[b - 1].Kind != TBlock::Item) beside = BesideColumn(section.Blocks, b);
          std::string line = std::string(kTermIndent, ' ') + block.Term;
          if (block.Lines.empty()) {
            help += line + '\n';
          } else if (beside) {
            line.resize(beside, ' ');
            help += line + Fill(block.Lines, beside, beside);
          } else {
            help += line + '\n' + std::string(kTextIndent, ' ') + Fill(block.Lines, kTextIndent, kTextIndent);
          }
          break;
        }
        case TBlock::Verbatim:
          for (const std::string& line : block.Lines) help += std::string(kTermIndent, ' ') + line + '\n';
          break;
        case TBlock::Subsection:
          // One blank column sets a group apart from the section's heading.
          help += "\n " + Heading(block.Term);
          break;
      }
    }
  }
  return help;
}

}  // namespace manual
