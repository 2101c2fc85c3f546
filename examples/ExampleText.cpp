#include "examples/ExampleText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "collections/GammaList.h"
#include "collections/StarterCollection.h"
#include "core/SettingsBlocks.h"
#include "examples/ConfigFields.h"
#include "examples/InitialState.h"

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kBase64Prefix = "base64:";

std::string Base64(const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = uint32_t(bytes[i]) << 16;
    if (n > 1) group |= uint32_t(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    for (size_t k = 0; k < 4; ++k) text += k <= n ? kBase64[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

bool FromBase64(std::string_view text, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (text.size() % 4) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t group = 0;
    int padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const char* at = c ? std::strchr(kBase64, c) : nullptr;
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
      } else if (!at || padding) {
        return false;
      }
      group = group << 6 | (at ? uint32_t(at - kBase64) : 0);
    }
    bytes.push_back(uint8_t(group >> 16));
    if (padding < 2) bytes.push_back(uint8_t(group >> 8));
    if (padding < 1) bytes.push_back(uint8_t(group));
  }
  return true;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = uint8_t(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string Hex(const uint8_t* bytes, size_t size) {
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
    out += pair;
  }
  return out;
}

bool FromHex(std::string_view text, uint8_t* bytes, size_t size) {
  if (text.size() != size * 2) return false;
  for (size_t i = 0; i < size; ++i) {
    const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
    if (error != std::errc() || end != text.data() + 2 * i + 2) return false;
  }
  return true;
}

std::string CodeText(uint8_t code, std::string_view name) {
  return name.empty() ? std::to_string(code) : std::string(name);
}

std::string InitialStateSummary(const std::vector<uint8_t>& block) {
  if (block.empty()) return "# initial state: empty";
  TInitialState state;
  ReadInitialState(block, state);
  std::string summary = "# initial state: " + std::to_string(block.size()) + " bytes: ";
  summary += state.ConfigRead ? "configuration block" : "no readable configuration block";
  summary += state.CollectionRead ? ", collection of " + std::to_string(state.Collection.Count()) + " colours"
                                  : ", no readable collection";
  summary += ", gammas";
  for (const std::string& gamma : state.Gammas) summary += " " + gamma;
  return summary;
}

void DumpCommand(std::ostringstream& out, const TShowCmd& command) {
  switch (command.Kind()) {
    case ckMouse: {
      const TShowMouse& m = *TShowList::AsMouse(&command);
      out << "mouse " << CodeText(m.Event, MouseEventName(m.Event)) << ' '
          << CodeText(m.Target, TargetName(m.Target)) << ' ' << m.X << ' ' << m.Y << " doc "
          << m.DocumentNumber << " scale " << int(m.ScaleX) << ' ' << int(m.ScaleY);
      bool data = false;
      for (const uint8_t byte : m.TargetData) data = data || byte;
      if (data) out << " data " << Hex(m.TargetData, sizeof m.TargetData);
      break;
    }
    case ckNote: {
      out << "note";
      const TNoteList& notes = TShowList::AsNote(&command)->Notes;
      for (int i = 0; i < notes.Count(); ++i) out << ' ' << notes[i]->Time << ' ' << Quoted(notes[i]->Text);
      break;
    }
    case ckDelay:
      out << "delay " << static_cast<const TShowCmdDelay&>(command).Delay;
      break;
    case ckOpenFile:
      out << "open " << Quoted(BareFileName(static_cast<const TShowCmdOpenFile&>(command).FileName));
      break;
  }
  out << '\n';
}

// --- Reading the text --------------------------------------------------------

struct TToken {
  std::string Text;
  bool Quoted = false;
};

bool Tokenize(const std::string& line, std::vector<TToken>& tokens, std::string& error) {
  tokens.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    TToken token;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.Text += line[i++];
      tokens.push_back(std::move(token));
      continue;
    }
    token.Quoted = true;
    ++i;
    bool closed = false;
    while (i < line.size() && !closed) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
      } else if (c != '\\') {
        token.Text += c;
      } else if (i < line.size()) {
        const char e = line[i++];
        if (e == 'n') {
          token.Text += '\n';
        } else if (e == 'r') {
          token.Text += '\r';
        } else if (e == 't') {
          token.Text += '\t';
        } else if (e == 'x') {
          uint8_t byte = 0;
          if (i + 2 > line.size() || !FromHex(std::string_view(line).substr(i, 2), &byte, 1)) {
            error = "a \\x escape needs two hex digits";
            return false;
          }
          token.Text += char(byte);
          i += 2;
        } else {
          token.Text += e;
        }
      }
    }
    if (!closed) {
      error = "a string is not closed";
      return false;
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

bool Number(const TToken& token, int32_t& value) {
  if (token.Quoted) return false;
  const char* end = token.Text.data() + token.Text.size();
  const auto [at, error] = std::from_chars(token.Text.data(), end, value);
  return error == std::errc() && at == end;
}

// A name of the table or a number 0..255.
bool Code(const TToken& token, int (*lookup)(std::string_view), uint8_t& code) {
  const int named = lookup(token.Text);
  if (named >= 0) {
    code = uint8_t(named);
    return true;
  }
  int32_t number = 0;
  if (!Number(token, number) || number < 0 || number > 255) return false;
  code = uint8_t(number);
  return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

class TExampleBuilder {
 public:
  TExampleBuilder(const std::string& folder, TShowList& show) : folder_(folder), show_(show) {}

  bool Line(const std::vector<TToken>& t, std::string& error);
  bool Finish(std::string& error);

 private:
  std::string Path(const std::string& name) const {
    return !name.empty() && name[0] == '/' ? name : folder_ + name;
  }
  bool Header(const std::vector<TToken>& t, std::string& error);
  bool State(const std::vector<TToken>& t, std::string& error);
  bool Mouse(const std::vector<TToken>& t, std::string& error);
  bool Note(const std::vector<TToken>& t, std::string& error);
  bool Colour(const std::vector<TToken>& t, std::string& error);

  const std::string& folder_;
  TShowList& show_;
  bool exactState_ = false;
  bool partsNamed_ = false;
  TConfigRecord config_;
  TPaletteList collection_;
  bool collectionNamed_ = false;
  std::vector<std::string> gammas_ = DesignedGammas();
  bool commandsStarted_ = false;
};

bool TExampleBuilder::Line(const std::vector<TToken>& t, std::string& error) {
  const std::string& word = t[0].Text;
  if (word == "title" || word == "screen" || word == "references" || word == "window-state" ||
      word == "language")
    return Header(t, error);
  if (word == "initial-state" || word == "config" || word == "collection" || word == "gammas" ||
      word == "setting" || word == "colour")
    return State(t, error);
  commandsStarted_ = true;
  if (word == "mouse") return Mouse(t, error);
  if (word == "note") return Note(t, error);
  int32_t value = 0;
  if (word == "delay") {
    if (t.size() != 2 || !Number(t[1], value)) return error = "delay takes one number of milliseconds", false;
    show_.AddDelay(value);
    return true;
  }
  if (word == "open") {
    if (t.size() != 2 || t[1].Text.empty()) return error = "open takes one file name", false;
    show_.AddOpenFile(folder_ + BareFileName(t[1].Text));
    return true;
  }
  error = "unknown word '" + word + "'";
  return false;
}

bool TExampleBuilder::Header(const std::vector<TToken>& t, std::string& error) {
  const std::string& word = t[0].Text;
  TShowHeader& header = show_.Header;
  if (word == "title") {
    if (t.size() != 2) return error = "title takes one string", false;
    if (t[1].Text.size() >= sizeof header.Title) return error = "a title holds at most 70 bytes", false;
    SetShowTitle(header, t[1].Text);
    return true;
  }
  if (word == "screen" || word == "references") {
    int32_t a = 0, b = 0;
    if (t.size() != 3 || !Number(t[1], a) || !Number(t[2], b))
      return error = word + " takes two numbers", false;
    (word == "screen" ? header.ScreenWidth : header.HorizontalReference) = a;
    (word == "screen" ? header.ScreenHeight : header.VerticalReference) = b;
    return true;
  }
  if (word == "window-state") {
    int32_t state = 0;
    if (t.size() != 2 || !Number(t[1], state) || state < 0 || state > 255)
      return error = "window-state takes one number 0..255", false;
    header.WindowState = uint8_t(state);
    return true;
  }
  // "language"
  if (t.size() != 2) return error = "language takes one name", false;
  if (commandsStarted_) return error = "languages come before the commands", false;
  const size_t before = show_.Languages.size();
  show_.AddLanguage(t[1].Text);
  if (show_.Languages.size() == before)
    return error = "the language '" + t[1].Text + "' is named twice", false;
  return true;
}

bool TExampleBuilder::State(const std::vector<TToken>& t, std::string& error) {
  const std::string& word = t[0].Text;
  if (word == "initial-state") {
    if (partsNamed_ || exactState_) return error = "the initial state is given twice", false;
    exactState_ = true;
    if (t.size() == 2 && t[1].Text == "empty") {
      show_.InitialState.clear();
      return true;
    }
    if (t.size() != 2 || t[1].Text.rfind(kBase64Prefix, 0) != 0 ||
        !FromBase64(std::string_view(t[1].Text).substr(kBase64Prefix.size()), show_.InitialState))
      return error = "initial-state takes 'empty' or 'base64:' and the block", false;
    return true;
  }
  if (exactState_) return error = "the initial state is given twice", false;
  partsNamed_ = true;
  if (word == "gammas") {
    gammas_.clear();
    for (size_t i = 1; i < t.size(); ++i) {
      const std::string& value = t[i].Text;
      const long double number = std::strtold(value.c_str(), nullptr);
      if (value.empty() || !(number > 0)) return error = "'" + value + "' is not a gamma value", false;
      gammas_.push_back(FormatGamma(number));
    }
    return true;
  }
  if (word == "setting") {
    if (t.size() != 3 || t[1].Quoted || t[2].Quoted) return error = "setting takes a name and a value", false;
    return SetConfigField(config_, t[1].Text, t[2].Text, error);
  }
  if (word == "colour") return Colour(t, error);
  if (t.size() != 2) return error = word + " takes one file name", false;
  const std::string path = Path(t[1].Text);
  if (word == "collection") {
    TFileStream stream(path);
    if (!stream.IsOpen() || !collection_.LoadFromStream(stream))
      return error = "the collection " + path + " cannot be read", false;
    collectionNamed_ = true;
    return true;
  }
  // "config": the record itself or its stored block.
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) return error = "the settings record " + path + " cannot be read", false;
  if (bytes.size() == sizeof config_) {
    std::memcpy(&config_, bytes.data(), sizeof config_);
    return true;
  }
  if (!ReadConfigBlock(bytes.data(), bytes.size(), config_))
    return error = path + " is neither a settings record of 128 bytes nor a configuration block", false;
  return true;
}

// "colour RRGGBB "name"": an entry of the example's own collection, after
// those of a collection file named before.
bool TExampleBuilder::Colour(const std::vector<TToken>& t, std::string& error) {
  uint8_t rgb[3] = {};
  if (t.size() != 3 || t[1].Quoted || !FromHex(t[1].Text, rgb, sizeof rgb))
    return error = "colour takes RRGGBB and a name", false;
  collection_.Add(std::make_unique<TPaletteColor>(NewCollectionEntry(rgb[0], rgb[1], rgb[2], t[2].Text)));
  collectionNamed_ = true;
  return true;
}

bool TExampleBuilder::Mouse(const std::vector<TToken>& t, std::string& error) {
  TShowMouse m;
  const char* usage = "mouse takes EVENT TARGET X Y [doc N] [scale SX SY] [data HEX]";
  if (t.size() < 5 || !Code(t[1], MouseEventCode, m.Event) || !Code(t[2], TargetCode, m.Target) ||
      !Number(t[3], m.X) || !Number(t[4], m.Y))
    return error = usage, false;
  for (size_t i = 5; i < t.size(); ++i) {
    const std::string& word = t[i].Text;
    int32_t a = 0, b = 0;
    if (word == "doc" && i + 1 < t.size() && Number(t[i + 1], m.DocumentNumber)) {
      i += 1;
    } else if (word == "scale" && i + 2 < t.size() && Number(t[i + 1], a) && Number(t[i + 2], b) && a >= 0 &&
               a <= 255 && b >= 0 && b <= 255) {
      m.ScaleX = uint8_t(a);
      m.ScaleY = uint8_t(b);
      i += 2;
    } else if (word == "data" && i + 1 < t.size() &&
               FromHex(t[i + 1].Text, m.TargetData, sizeof m.TargetData)) {
      i += 1;
    } else {
      return error = usage, false;
    }
  }
  show_.AddMouse(m);
  return true;
}

bool TExampleBuilder::Note(const std::vector<TToken>& t, std::string& error) {
  const size_t languages = show_.Languages.size();
  if (t.size() != 1 + 2 * languages)
    return error = "a note takes one display time and text per language (" + std::to_string(languages) + ")",
           false;
  auto note = std::make_unique<TShowCmdNote>();
  for (size_t i = 0; i < languages; ++i) {
    auto item = std::make_unique<TNoteItem>();
    if (!Number(t[1 + 2 * i], item->Time)) return error = "a display time is a number of milliseconds", false;
    item->Text = t[2 + 2 * i].Text;
    note->Notes.Add(std::move(item));
  }
  show_.Add(std::move(note));
  return true;
}

bool TExampleBuilder::Finish(std::string& error) {
  if (exactState_) return true;
  if (!collectionNamed_) FillStarterCollection(collection_);
  show_.InitialState = BuildInitialState(config_, collection_, gammas_);
  if (show_.InitialState.empty()) return error = "the initial state cannot be written", false;
  return true;
}

bool EndsInBackslash(const std::string& line) {
  const size_t last = line.find_last_not_of(" \t\r");
  return last != std::string::npos && line[last] == '\\';
}

}  // namespace

std::string DumpExample(const TShowList& show) {
  std::ostringstream out;
  out << "# " << show.Count() << " commands\n";
  out << "title " << Quoted(ShowTitle(show.Header)) << '\n';
  out << "screen " << show.Header.ScreenWidth << ' ' << show.Header.ScreenHeight << '\n';
  out << "references " << show.Header.HorizontalReference << ' ' << show.Header.VerticalReference << '\n';
  out << "window-state " << int(show.Header.WindowState) << '\n';
  for (const std::string& language : show.Languages) out << "language " << Quoted(language) << '\n';
  out << InitialStateSummary(show.InitialState) << '\n';
  out << "initial-state "
      << (show.InitialState.empty() ? std::string("empty")
                                    : std::string(kBase64Prefix) + Base64(show.InitialState))
      << '\n';
  for (int i = 0; i < show.Count(); ++i) DumpCommand(out, *show[i]);
  return out.str();
}

bool BuildExample(const std::string& text, const std::string& folder, TShowList& show, std::string& error) {
  show.Clear();
  show.Header.Version = kShowVersion;
  TExampleBuilder builder(folder, show);
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  std::vector<TToken> tokens;
  while (std::getline(lines, line)) {
    ++number;
    const int firstLine = number;
    // A line that ends in a backslash goes on in the next one.
    std::string next;
    while (EndsInBackslash(line) && std::getline(lines, next)) {
      ++number;
      line.erase(line.find_last_not_of(" \t\r"));
      line += ' ' + next;
    }
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string problem;
    if (!Tokenize(line, tokens, problem) ||
        (tokens[0].Quoted && (problem = "a line begins with a word", true)) ||
        !builder.Line(tokens, problem)) {
      error = "line " + std::to_string(firstLine) + ": " + problem;
      show.Clear();
      return false;
    }
  }
  if (!builder.Finish(error)) {
    show.Clear();
    return false;
  }
  return true;
}
