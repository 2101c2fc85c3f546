// A program's manual page in the man macros of roff.
#include <cctype>

#include "docs/manual/ManualModel.h"

namespace manual {

namespace {

// Roff's special characters; a hyphen that starts a word (an option) is a
// minus, so that it can be copied into a shell.
std::string Escaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

// A text line must not start with a control character.
std::string SafeLine(const std::string& line) {
  if (!line.empty() && (line[0] == '.' || line[0] == '\'')) return "\\&" + line;
  return line;
}

// "*bold*" spans of a paragraph line.
std::string Inline(const std::string& line) {
  std::string out;
  bool bold = false;
  std::string run;
  for (const char c : line) {
    if (c == '*') {
      out += Escaped(run);
      run.clear();
      out += bold ? "\\fR" : "\\fB";
      bold = !bold;
    } else {
      run += c;
    }
  }
  out += Escaped(run);
  if (bold) out += "\\fR";
  return SafeLine(out);
}

// A term or synopsis line: options and the first word (when `boldFirst`)
// bold, placeholders italic.
std::string Term(const std::string& term, bool boldFirst) {
  std::string out;
  bool first = true;
  for (const TWord& word : SplitTerm(term)) {
    const bool bold = word.Kind == TWord::Option || (boldFirst && first && word.Text != " ");
    if (word.Text != " ") first = false;
    if (bold)
      out += "\\fB" + Escaped(word.Text) + "\\fR";
    else if (word.Kind == TWord::Placeholder)
      out += "\\fI" + Escaped(word.Text) + "\\fR";
    else
      out += Escaped(word.Text);
  }
  return SafeLine(out);
}

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string RoffPage(const TManual& manual, const TProgram& program) {
  std::string page = ".\\\" Made by the build from docs/manual/Manual.txt; edit that file instead.\n";
  page += ".TH " + Escaped(Upper(program.Name)) + " 1 \"\" \"Tintora " + manual.Version +
          "\" \"User Commands\"\n";
  page += ".nh\n.ad l\n";  // options and names stay whole
  page += ".SH NAME\n" + Escaped(program.Name) + " \\- " + Escaped(program.Summary) + "\n";
  page += ".SH SYNOPSIS\n";
  for (size_t i = 0; i < program.Usages.size(); ++i) {
    if (i > 0) page += ".br\n";
    page += Term(program.Name + " " + program.Usages[i], true) + "\n";
  }
  for (const TSection& section : program.Sections) {
    page += ".SH " + Escaped(section.Title) + "\n";
    const bool commands = section.Title == "COMMANDS";
    bool first = true;
    for (const TBlock& block : section.Blocks) {
      switch (block.Kind) {
        case TBlock::Paragraph:
          if (!first) page += ".PP\n";
          for (const std::string& line : block.Lines) page += Inline(line) + "\n";
          break;
        case TBlock::Item:
          page += ".TP\n" + Term(block.Term, commands) + "\n";
          for (const std::string& line : block.Lines) page += Inline(line) + "\n";
          break;
        case TBlock::Verbatim:
          page += ".PP\n.RS 4\n.nf\n";
          for (const std::string& line : block.Lines) page += SafeLine(Escaped(line)) + "\n";
          page += ".fi\n.RE\n";
          break;
        case TBlock::Subsection:
          page += ".SS " + Escaped(block.Term) + "\n";
          break;
      }
      first = block.Kind == TBlock::Subsection;
    }
  }
  return page;
}

}  // namespace manual
