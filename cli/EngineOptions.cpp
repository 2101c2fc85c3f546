/*
 * Turns the words of a command line into engine options, and later puts the marks among them into
 * a document. Parsing goes once from left to right, takes each option together with its value and
 * stops at the first error. A branch applies only when both the name and the option group fit, so
 * a known option of a group the command lacks ends in the last branch as unknown. Marks are placed
 * in a second step, since their rectangles can be checked only against a picture that has been
 * read.
 */
#include "cli/EngineOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "cli/CliNumbers.h"

namespace {

// The whole text must be used up: "1.5x" fails because the conversion stops at the x. The test for
// a finite value turns away "inf" and "nan", which strtod accepts. `value` may be overwritten even
// when the answer is false.
bool ParseReal(const std::string& text, double min, double max, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value) && value >= min && value <= max;
}

// Only these two exact words count; with anything else `flag` keeps its value.
bool ParseSwitch(const std::string& text, uint8_t& flag) {
  if (text != "on" && text != "off") return false;
  flag = text == "on";
  return true;
}

// Ties the name of a mark option to the kind of region it makes, so that one branch of the parser
// serves all the marks.
struct TMarkOption {
  const char* Name;
  TRegionKind Kind;
};
constexpr TMarkOption kMarkOptions[] = {{"--white", rkWhite},       {"--black", rkBlack},
                                        {"--gray", rkGray},         {"--color", rkColor},
                                        {"--internal", rkInternal}, {"--external", rkExternal}};

// Parses into a wide number first: `level` is touched only once the range is known to fit a byte.
bool IsLevel(const std::string& v, uint8_t& level) {
  int64_t n = 0;
  if (!ParseInt(v, 0, 4, n)) return false;
  level = uint8_t(n);
  return true;
}

}  // namespace

bool ParseRect(const std::string& text, TRect& rect) {
  int64_t v[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The last number runs to the end of the text. In "10,20,30,40" the parts start at 0, 3, 6 and
    // 9; "1,2,3" fails for want of a third comma, and "1,2,3,4,5" because "4,5" is no number.
    const size_t comma = i < 3 ? text.find(',', start) : text.size();
    if (comma == std::string::npos ||
        !ParseInt(text.substr(start, comma - start), INT32_MIN, INT32_MAX, v[i]))
      return false;
    start = comma + 1;
  }
  rect = {int32_t(v[0]), int32_t(v[1]), int32_t(v[2]), int32_t(v[3])};
  return true;
}

bool ParseColour(const std::string& text, COLORREF& colour) {
  if (text.size() != 6) return false;
  uint32_t rgb = 0;
  // "FF8000" gives red 255, green 128 and blue 0. A prefix as in "0xFF00" fails, since from_chars
  // stops at the x, and fewer than six valid digits leave a rest.
  const auto [rest, error] = std::from_chars(text.data(), text.data() + 6, rgb, 16);
  if (error != std::errc() || rest != text.data() + 6) return false;
  colour = RGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
  return true;
}

bool ParseEngineOptions(const TCommandArgs& args, unsigned groups, TEngineOptions& o, std::string& error) {
  TConfigRecord& c = o.Config;
  bool interlaceGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and words such as "-5" count as plain words, not as options.
    if (a.size() < 2 || a[0] != '-' || (a[1] >= '0' && a[1] <= '9')) {
      o.Files.push_back(a);
      continue;
    }
    auto fail = [&](const std::string& why) {
      error = a + ": " + why;
      return false;
    };
    auto allowed = [&](unsigned group) { return (groups & group) != 0; };
    const bool flagOnly =
        a == "--corrected" || a == "--packbits" || a == "--interlaced" || a == "--noninterlaced";
    if (!flagOnly && i + 1 == args.size()) return fail("needs a value");
    // The next word is the value whatever it looks like, so "--layer-range -20" works although -20
    // begins with a dash.
    const std::string v = flagOnly ? std::string() : args[i + 1];
    // Steps over the value; `a` still refers to the option, so messages from `fail` name it and
    // not its value.
    if (!flagOnly) ++i;

    const TMarkOption* mark = nullptr;
    for (const TMarkOption& m : kMarkOptions)
      if (a == m.Name) mark = &m;
    // Scratch values for the branches below: a number is checked against its range here before it
    // is narrowed into the smaller field of the settings.
    int64_t n = 0;
    double real = 0;
    if (mark && allowed(cgMarks)) {
      TCliMark m;
      m.Kind = mark->Kind;
      std::string rect = v;
      // Only --color takes a colour of its own: "10,10,50,40:FF0000" splits into the rectangle and
      // pure red. With the other kinds the colon stays in the text and the rectangle is refused.
      if (m.Kind == rkColor && v.find(':') != std::string::npos) {
        COLORREF colour = 0;
        if (!ParseColour(v.substr(v.find(':') + 1), colour))
          return fail("the colour is RRGGBB in hexadecimal");
        m.Colour = colour;
        rect = v.substr(0, v.find(':'));
      }
      if (!ParseRect(rect, m.Rect)) return fail("the rectangle is Left,Top,Right,Bottom");
      o.Marks.push_back(m);
    } else if (a == "--target" && allowed(cgParameters)) {
      COLORREF colour = 0;
      if (!ParseColour(v, colour)) return fail("the colour is RRGGBB in hexadecimal");
      c.CollectionRed = GetRValue(colour), c.CollectionGreen = GetGValue(colour),
      c.CollectionBlue = GetBValue(colour);
    } else if (a == "--white-level" && allowed(cgParameters)) {
      if (!IsLevel(v, c.WhiteLevel)) return fail("takes 0 to 4");
    } else if (a == "--black-level" && allowed(cgParameters)) {
      if (!IsLevel(v, c.BlackLevel)) return fail("takes 0 to 4");
    } else if (a == "--white-contrast" && allowed(cgParameters)) {
      if (!ParseSwitch(v, c.WhiteContrast)) return fail("takes on or off");
    } else if (a == "--black-contrast" && allowed(cgParameters)) {
      if (!ParseSwitch(v, c.BlackContrast)) return fail("takes on or off");
    } else if (a == "--white-sheet" && allowed(cgParameters)) {
      if (!ParseSwitch(v, c.WhiteSheet)) return fail("takes on or off");
    } else if (a == "--black-paint" && allowed(cgParameters)) {
      if (!ParseSwitch(v, c.BlackPaint)) return fail("takes on or off");
    } else if (a == "--auto" && allowed(cgParameters)) {
      if (!ParseSwitch(v, c.Auto)) return fail("takes on or off");
    } else if (a == "--gamma" && allowed(cgParameters)) {
      if (!ParseReal(v, 0.01, 9.99, real)) return fail("takes 0.01 to 9.99");
      c.Gamma = float(real);
    } else if (a == "--mode" && allowed(cgParameters)) {
      if (v != "color" && v != "color-brightness") return fail("takes color or color-brightness");
      c.FromReferenceMode = v == "color" ? 0 : 1;
    } else if (a == "--corrected" && allowed(cgParameters)) {
      o.Corrected = true;
    } else if (a == "--layer-range" && allowed(cgParameters)) {
      if (!ParseInt(v, -99, 100, n)) return fail("takes -99 to 100");
      c.LayerRange = int32_t(n);
    } else if (a == "--filter-range" && allowed(cgParameters)) {
      if (!ParseInt(v, -99, 100, n)) return fail("takes -99 to 100");
      c.FilterRange = int32_t(n);
    } else if (a == "--passes" && allowed(cgParameters)) {
      if (!ParseInt(v, 1, 10, n)) return fail("takes 1 to 10");
      c.FilterPasses = int16_t(n);
    } else if (a == "--suppression" && allowed(cgParameters)) {
      if (!ParseReal(v, 0.01, 9.99, real)) return fail("takes 0.01 to 9.99");
      c.SetSuppression(real);
    } else if (a == "--background" && allowed(cgAnswers)) {
      if (v == "special")
        o.Background = TBackgroundChoice::Special;
      else if (v == "usual")
        o.Background = TBackgroundChoice::Usual;
      else if (v == "cancel")
        o.Background = TBackgroundChoice::Cancel;
      else
        return fail("takes special, usual or cancel");
    } else if (a == "--warnings" && allowed(cgAnswers)) {
      if (v != "yes" && v != "no") return fail("takes yes or no");
      o.WarningsYes = v == "yes";
    } else if (a == "--quality" && allowed(cgOutput)) {
      if (!ParseInt(v, 1, 9, n)) return fail("takes 1 to 9 (10 % to 90 %)");
      o.Save.JpegQuality = int(n);
    } else if (a == "--packbits" && allowed(cgOutput)) {
      o.Save.TiffCompression = 1;
    } else if ((a == "--interlaced" || a == "--noninterlaced") && allowed(cgOutput)) {
      // Remembers that either of the two was given, so repeating the same one is refused as well.
      if (interlaceGiven) return fail("--interlaced and --noninterlaced exclude each other");
      interlaceGiven = true;
      o.Save.PngInterlaced = a == "--interlaced";
    } else if (a == "--save-params" && allowed(cgSaveParams)) {
      o.SaveParams = v;
    } else if (a == "--out-dir" && allowed(cgOutDir)) {
      o.OutDir = v;
    } else if (a == "--report" && allowed(cgReport)) {
      o.Report = v;
    } else {
      return fail("unknown option for this command");
    }
  }
  return true;
}

bool PlaceMarks(const TEngineOptions& options, TDocument& document, std::string& error) {
  const int32_t width = document.ImageWidth(), height = document.ImageHeight();
  // Read after all options are parsed, so a --target that follows a --color mark on the command
  // line still applies to it.
  const COLORREF target =
      RGB(options.Config.CollectionRed, options.Config.CollectionGreen, options.Config.CollectionBlue);
  for (const TCliMark& m : options.Marks) {
    const TRect& r = m.Rect;
    // Right and Bottom may equal the size: in a picture of 100 x 80, 0,0,100,80 passes and
    // 0,0,101,80 fails. Marks placed before a bad one stay in the document, so the caller has to
    // give it up on false.
    if (r.Left < 0 || r.Top < 0 || r.Right > width || r.Bottom > height || r.IsEmpty()) {
      error = "the mark " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
              std::to_string(r.Right) + "," + std::to_string(r.Bottom) +
              " is empty or reaches outside the picture of " + std::to_string(width) + " x " +
              std::to_string(height) + " pixels";
      return false;
    }
    auto mark = std::make_unique<TRefRegion>();
    mark->Rect = r;
    mark->Kind = m.Kind;
    mark->TargetColor = m.Colour.value_or(target);
    // Internal and external marks go into a list of their own, apart from the reference regions.
    if (m.Kind == rkInternal || m.Kind == rkExternal) {
      document.Areas.Add(std::move(mark));
    } else if (m.Kind == rkColor) {
      // Colour regions are simply added, so several can stand side by side; white, black and gray
      // ones go through AddReplacing instead.
      document.Regions.Add(std::move(mark));
    } else {
      // Needed only as an argument of the call; nothing here reads it afterwards.
      TRect old;
      document.Regions.AddReplacing(std::move(mark), old);
    }
  }
  return true;
}
