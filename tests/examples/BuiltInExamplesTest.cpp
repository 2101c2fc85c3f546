// The fifteen built-in examples as a user starts them, "tintora --example N",
// each on an X display of its own at 1280 x 800 and 1920 x 1080, in English
// and in German: the language question is answered with Return, the example
// reaches its end message within five minutes without any other box, and
// the pictures it leaves open (tintora --results) differ from the pictures
// it opened in the way its technique promises.
//
// Slow (about a minute and a half each): the cases play only when the
// environment has TINTORA_PLAY_EXAMPLES=1 and are skipped otherwise, with
// the reason printed; README.md tells how to run them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/DIBImage.h"
#include "localization/Language.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "tests/examples/DisplayProcess.h"
#include "tests/support/Pictures.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kPlayLimit = std::chrono::minutes(5);

// The names of the viewable top-level windows, as xdotool sees them.
std::vector<std::string> WindowNames(const std::string& display) {
  std::vector<std::string> names;
  const std::string command =
      "DISPLAY=" + display +
      " xdotool search --onlyvisible --maxdepth 1 --name '.' getwindowname %@ 2>/dev/null";
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[1024];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) {
    std::string name(buffer);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    names.push_back(name);
  }
  return names;
}

// --- What an example leaves open ---------------------------------------------

struct TMark {
  std::string Kind;  // white, black, gray, color, internal, external
  TRect Rect{};
  std::array<int, 3> Colour{};  // the target colour of a colour region (R, G, B)
};

struct TResultWindow {
  std::string Name;
  std::vector<TMark> Marks;
  std::unique_ptr<TDIBImage> Picture;

  std::vector<TMark> Of(const std::string& kind) const {
    std::vector<TMark> marks;
    for (const TMark& mark : Marks)
      if (mark.Kind == kind) marks.push_back(mark);
    return marks;
  }
  TMark First(const std::string& kind) const {
    const std::vector<TMark> marks = Of(kind);
    return marks.empty() ? TMark{} : marks.front();
  }
};

using TResults = std::map<int, TResultWindow>;

// windows.txt of tintora --results and the window-N.png beside it.
bool ReadResults(const fs::path& folder, TResults& results, std::string& error) {
  std::ifstream list(folder / "windows.txt");
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream in(line);
    std::string word, name;
    int number = 0, width = 0, height = 0;
    in >> word >> number >> std::quoted(name) >> width >> height;
    if (word != "window") return error = "not understood: " + line, false;
    TResultWindow& window = results[number];
    window.Name = name;
    TMark mark;
    while (in >> mark.Kind) {
      std::string rect;
      in >> rect;
      std::sscanf(rect.c_str(), "%d,%d,%d,%d", &mark.Rect.Left, &mark.Rect.Top, &mark.Rect.Right,
                  &mark.Rect.Bottom);
      if (mark.Kind == "color") {
        std::string colour;
        in >> colour;
        const unsigned long rgb = std::strtoul(colour.c_str(), nullptr, 16);
        mark.Colour = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
      }
      window.Marks.push_back(mark);
    }
    window.Picture = std::make_unique<TDIBImage>();
    const fs::path picture = folder / ("window-" + std::to_string(number) + ".png");
    if (window.Picture->LoadFromFile(picture.string()) != 0)
      return error = picture.string() + " unreadable", false;
    if (window.Picture->Width() != width || window.Picture->Height() != height)
      return error = picture.string() + " is not of the listed size", false;
  }
  return !results.empty() || (error = "no windows listed", false);
}

// --- Measurements ------------------------------------------------------------

using TRgb = std::array<double, 3>;  // R, G, B

TRect Whole(const TDIBImage& picture) { return {0, 0, picture.Width(), picture.Height()}; }

void ForEach(const TDIBImage& picture, const TRect& r,
             const std::function<void(int, int, RGBTRIPLE)>& visit) {
  for (int y = std::max(0, r.Top); y < std::min(picture.Height(), r.Bottom); ++y)
    for (int x = std::max(0, r.Left); x < std::min(picture.Width(), r.Right); ++x)
      visit(x, y, PixelAt(picture, x, y));
}

TRgb Mean(const TDIBImage& picture, const TRect& r) {
  TRgb sum{};
  double n = 0;
  ForEach(picture, r, [&](int, int, RGBTRIPLE p) {
    sum[0] += p.rgbtRed;
    sum[1] += p.rgbtGreen;
    sum[2] += p.rgbtBlue;
    ++n;
  });
  for (double& channel : sum) channel /= std::max(1.0, n);
  return sum;
}

double Brightness(const TDIBImage& picture, const TRect& r) {
  const TRgb m = Mean(picture, r);
  return (m[0] + m[1] + m[2]) / 3;
}

// The spread between the 2nd and the 98th percentile of the pixels' brightest channel.
double Spread(const TDIBImage& picture, const TRect& r) {
  std::vector<int> values;
  ForEach(picture, r, [&](int, int, RGBTRIPLE p) {
    values.push_back(std::max({p.rgbtRed, p.rgbtGreen, p.rgbtBlue}));
  });
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() * 98 / 100] - values[values.size() * 2 / 100];
}

// Red/green and blue/green of a colour: its hue and saturation without its brightness.
std::array<double, 2> Chroma(const TRgb& c) {
  const double green = std::max(1.0, c[1]);
  return {c[0] / green, c[2] / green};
}

double ChromaDistance(const TRgb& a, const TRgb& b) {
  const auto ca = Chroma(a), cb = Chroma(b);
  return std::max(std::abs(ca[0] - cb[0]), std::abs(ca[1] - cb[1]));
}

TRgb ToRgb(const std::array<int, 3>& c) { return {double(c[0]), double(c[1]), double(c[2])}; }

double LargestDifference(const TRgb& a, const TRgb& b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// The hue of a colour in degrees, 0 red, 120 green, 240 blue.
double Hue(const TRgb& c) {
  return std::fmod(std::atan2(std::sqrt(3.0) * (c[1] - c[2]), 2 * c[0] - c[1] - c[2]) * 180 / M_PI + 360,
                   360);
}

double HueDistance(const TRgb& a, const TRgb& b) {
  const double d = std::abs(Hue(a) - Hue(b));
  return std::min(d, 360 - d);
}

std::string Text(const TRgb& c) {
  std::ostringstream out;
  out << "(" << std::lround(c[0]) << ", " << std::lround(c[1]) << ", " << std::lround(c[2]) << ")";
  return out.str();
}

// --- What each technique promises --------------------------------------------

const TResultWindow& Window(const TResults& results, int number) {
  static const TResultWindow none;
  const auto found = results.find(number);
  if (found == results.end()) {
    ADD_FAILURE() << "window " << number << " is not open at the end";
    return none;
  }
  return found->second;
}

#define REQUIRE_PICTURES(...)                  \
  for (const TResultWindow* w : {__VA_ARGS__}) \
    if (!w->Picture) return;

using TDistance = double (*)(const TRgb&, const TRgb&);

// The colour regions of `source` come within `near` of their collection
// colour in `result`, from farther than `far`: by ChromaDistance they take
// its hue, by LargestDifference its colour, brightness included.
void ExpectRegionsReach(const TResultWindow& source, const TResultWindow& result, TDistance distance,
                        double near, double far) {
  REQUIRE_PICTURES(&source, &result);
  const std::vector<TMark> regions = source.Of("color");
  ASSERT_FALSE(regions.empty()) << source.Name << " has no colour region";
  for (const TMark& region : regions) {
    const TRgb before = Mean(*source.Picture, region.Rect), after = Mean(*result.Picture, region.Rect);
    const TRgb target = ToRgb(region.Colour);
    EXPECT_LE(distance(after, target), near) << source.Name << ": the region became " << Text(after)
                                             << ", the collection colour is " << Text(target);
    EXPECT_GT(distance(before, target), far)
        << source.Name << ": the region was " << Text(before) << " before";
  }
}

void ExpectRegionsTakeTheirHue(const TResultWindow& source, const TResultWindow& result) {
  ExpectRegionsReach(source, result, ChromaDistance, 0.08, 0.15);
}

void ExpectRegionsTakeTheirColour(const TResultWindow& source, const TResultWindow& result) {
  ExpectRegionsReach(source, result, LargestDifference, 6, 25);
}

// The reference white of `source` is pure white in `result`, the reference black pure black.
void ExpectWhiteAndBlack(const TResultWindow& source, const TResultWindow& result) {
  REQUIRE_PICTURES(&source, &result);
  const TRgb white = Mean(*result.Picture, source.First("white").Rect);
  for (const double channel : white) EXPECT_GE(channel, 252) << "the reference white became " << Text(white);
  EXPECT_LT(Brightness(*source.Picture, source.First("white").Rect), 200);
  const TRgb black = Mean(*result.Picture, source.First("black").Rect);
  for (const double channel : black) EXPECT_LE(channel, 8) << "the reference black became " << Text(black);
}

// The reference white of `source` is a neutral light colour in `result`, which it was not before.
void ExpectNeutralWhite(const TResultWindow& source, const TResultWindow& result, const TRect& white) {
  REQUIRE_PICTURES(&source, &result);
  const TRgb before = Mean(*source.Picture, white), after = Mean(*result.Picture, white);
  const auto cast = [](const TRgb& c) {
    return *std::max_element(c.begin(), c.end()) - *std::min_element(c.begin(), c.end());
  };
  EXPECT_LE(cast(after), 12) << "the white became " << Text(after);
  EXPECT_GE(*std::min_element(after.begin(), after.end()), 225) << "the white became " << Text(after);
  EXPECT_GE(cast(before), 40) << "the white had no cast before: " << Text(before);
}

// `result` is `source` with the very curves that turned `firstSource` into `firstResult`: each
// channel value maps as it mapped there (where it occurs there), for nearly every pixel.
void ExpectSameCurves(const TResultWindow& firstSource, const TResultWindow& firstResult,
                      const TResultWindow& source, const TResultWindow& result) {
  REQUIRE_PICTURES(&firstSource, &firstResult, &source, &result);
  std::array<std::array<int, 256>, 3> curves;
  for (auto& curve : curves) curve.fill(-1);
  ForEach(*firstSource.Picture, Whole(*firstSource.Picture), [&](int x, int y, RGBTRIPLE p) {
    const RGBTRIPLE q = PixelAt(*firstResult.Picture, x, y);
    curves[0][p.rgbtRed] = q.rgbtRed;
    curves[1][p.rgbtGreen] = q.rgbtGreen;
    curves[2][p.rgbtBlue] = q.rgbtBlue;
  });
  int compared = 0, differing = 0;
  ForEach(*source.Picture, Whole(*source.Picture), [&](int x, int y, RGBTRIPLE p) {
    const RGBTRIPLE q = PixelAt(*result.Picture, x, y);
    const std::array<std::pair<int, int>, 3> channels = {
        {{p.rgbtRed, q.rgbtRed}, {p.rgbtGreen, q.rgbtGreen}, {p.rgbtBlue, q.rgbtBlue}}};
    for (size_t c = 0; c < 3; ++c) {
      const int expected = curves[c][channels[c].first];
      if (expected < 0) continue;
      ++compared;
      differing += std::abs(expected - channels[c].second) > 1;
    }
  });
  EXPECT_GT(compared, source.Picture->Width() * source.Picture->Height() * 2) << source.Name;
  EXPECT_LE(differing, compared / 200) << source.Name << ": " << differing << " of " << compared
                                       << " channel values not corrected as in " << firstSource.Name;
}

// The pixels of `part` from `from` on lie in `whole` at `at`; `columns` is the
// part of the picture `whole` shows of it (the others lie over the rest).
// Counts the pixels of `columns` that differ, so that a part placed one
// pixel off fails on every edge of the photograph.
void ExpectPlaced(const TDIBImage& part, const TDIBImage& whole, TPoint at, const TRect& columns,
                  const std::string& name) {
  ASSERT_LE(at.X + columns.Right, whole.Width()) << name;
  ASSERT_LE(at.Y + columns.Bottom, whole.Height()) << name;
  int compared = 0, differing = 0;
  ForEach(part, columns, [&](int x, int y, RGBTRIPLE p) {
    const RGBTRIPLE q = PixelAt(whole, at.X + x, at.Y + y);
    ++compared;
    differing += p.rgbtRed != q.rgbtRed || p.rgbtGreen != q.rgbtGreen || p.rgbtBlue != q.rgbtBlue;
  });
  EXPECT_GT(compared, 0) << name;
  EXPECT_EQ(differing, 0) << name << ": " << differing << " of " << compared
                          << " pixels are not where the part continues its neighbours";
}

// The picture a window shows is still the one in the example's file of that name.
void ExpectAsOpened(const TResultWindow& window) {
  REQUIRE_PICTURES(&window);
  TDIBImage file;
  ASSERT_EQ(file.LoadFromFile(ProgramDataFolder() + "Images/" + window.Name), 0) << window.Name;
  ASSERT_EQ(file.Width(), window.Picture->Width()) << window.Name;
  ASSERT_EQ(file.Height(), window.Picture->Height()) << window.Name;
  ExpectPlaced(file, *window.Picture, {0, 0}, Whole(file), window.Name + " changed");
}

using TCheck = std::function<void(const TResults&)>;

const std::map<int, TCheck>& Promises() {
  static const std::map<int, TCheck> promises = {
      // 1: the marked grass takes the hue of the collection's green.
      {1, [](const TResults& r) { ExpectRegionsTakeTheirHue(Window(r, 0), Window(r, 1)); }},
      // 2: in each of the three photographs the marked pebbles take the hue of the style colour.
      {2,
       [](const TResults& r) {
         for (int n = 0; n < 3; ++n) ExpectRegionsTakeTheirHue(Window(r, n), Window(r, n + 3));
       }},
      // 3: the marked leaf takes the collection colour, brightness included.
      {3, [](const TResults& r) { ExpectRegionsTakeTheirColour(Window(r, 0), Window(r, 1)); }},
      // 4: with the internal area around the boards, the boards get much more contrast than with
      // the correction of the whole picture.
      {4,
       [](const TResults& r) {
         const TResultWindow &source = Window(r, 0), &whole = Window(r, 1), &inside = Window(r, 2);
         REQUIRE_PICTURES(&source, &whole, &inside);
         const TRect boards = source.First("internal").Rect;
         EXPECT_GT(Spread(*inside.Picture, boards), Spread(*whole.Picture, boards) + 30);
       }},
      // 5: the fog becomes white, the shade black.
      {5, [](const TResults& r) { ExpectWhiteAndBlack(Window(r, 0), Window(r, 1)); }},
      // 6: under the lamps, the white the example marks becomes neutral.
      {6,
       [](const TResults& r) {
         ExpectNeutralWhite(Window(r, 0), Window(r, 1), Window(r, 0).First("white").Rect);
       }},
      // 7: the automatic correction expands the range; gamma 1.40 makes the second result lighter.
      {7,
       [](const TResults& r) {
         const TResultWindow &source = Window(r, 0), &automatic = Window(r, 1), &lighter = Window(r, 2);
         REQUIRE_PICTURES(&source, &automatic, &lighter);
         const TRect all = Whole(*source.Picture);
         EXPECT_GT(Spread(*automatic.Picture, all), Spread(*source.Picture, all) + 40);
         EXPECT_GT(Brightness(*lighter.Picture, all), Brightness(*automatic.Picture, all) + 4);
       }},
      // 8: the crema takes the collection colour, brightness included.
      {8, [](const TResults& r) { ExpectRegionsTakeTheirColour(Window(r, 0), Window(r, 1)); }},
      // 9: the filled layer takes the collection colour, the transferred layer is kept on white;
      // the blue cup off the layer stays as it was in the one and turns white in the other.
      {9,
       [](const TResults& r) {
         const TResultWindow &source = Window(r, 0), &filled = Window(r, 1), &transferred = Window(r, 2);
         REQUIRE_PICTURES(&source, &filled, &transferred);
         ExpectRegionsReach(source, filled, LargestDifference, 10, 40);
         const TRect layer = source.First("color").Rect, blue{480, 520, 510, 544};
         EXPECT_LE(LargestDifference(Mean(*source.Picture, blue), Mean(*filled.Picture, blue)), 2);
         EXPECT_LE(LargestDifference(Mean(*source.Picture, layer), Mean(*transferred.Picture, layer)), 3);
         const TRgb white = Mean(*transferred.Picture, blue);
         for (const double channel : white) EXPECT_GE(channel, 252) << "off the layer: " << Text(white);
       }},
      // 10: the print layout dialog is left with Cancel: no sheet printed (Start would have asked
      // for the PDF file and stopped the example before its end), the three pictures as opened.
      {10,
       [](const TResults& r) {
         EXPECT_EQ(r.size(), 3u);
         for (int n = 0; n < 3; ++n) ExpectAsOpened(Window(r, n));
       }},
      // 11: the correction of the image changes it; the layer correction then gives the marked
      // cup the hue of the collection's red and leaves the colours off the layer as they were.
      {11,
       [](const TResults& r) {
         const TResultWindow &source = Window(r, 0), &image = Window(r, 1), &layer = Window(r, 2);
         REQUIRE_PICTURES(&source, &image, &layer);
         const TRect all = Whole(*source.Picture);
         EXPECT_GT(LargestDifference(Mean(*source.Picture, all), Mean(*image.Picture, all)), 5);
         ExpectRegionsReach(image, layer, HueDistance, 12, 20);
         for (const TRect& off : {TRect{220, 220, 260, 250}, TRect{40, 360, 80, 390}}) {
           const TRgb before = Mean(*image.Picture, off), after = Mean(*layer.Picture, off);
           EXPECT_LE(LargestDifference(before, after), 2) << Text(before) << " became " << Text(after);
         }
       }},
      // 12: the marked blue cup inside the internal area takes the green's hue; the blue cups in
      // the external area and outside the internal one keep their colour.
      {12,
       [](const TResults& r) {
         const TResultWindow &source = Window(r, 0), &result = Window(r, 1);
         REQUIRE_PICTURES(&source, &result);
         ASSERT_EQ(source.Of("internal").size(), 1u);
         ASSERT_EQ(source.Of("external").size(), 1u);
         ExpectRegionsReach(source, result, HueDistance, 12, 20);
         for (const TRect& kept :
              {TRect{340, 360, 360, 380}, TRect{80, 440, 140, 480}, TRect{0, 300, 40, 340}}) {
           const TRgb before = Mean(*source.Picture, kept), after = Mean(*result.Picture, kept);
           EXPECT_LE(LargestDifference(before, after), 2) << Text(before) << " became " << Text(after);
         }
       }},
      // 13: the panorama is one picture of the whole shore: 1200 x 745, each of the three parts
      // exactly where the camera took it (left at 0,10, middle at 360,0, right at 720,25), the left
      // one on top, the middle one over the right one.
      {13,
       [](const TResults& r) {
         const TResultWindow &left = Window(r, 0), &middle = Window(r, 1), &right = Window(r, 2),
                             &panorama = Window(r, 3);
         REQUIRE_PICTURES(&left, &middle, &right, &panorama);
         ASSERT_EQ(panorama.Picture->Width(), 1200);
         ASSERT_EQ(panorama.Picture->Height(), 745);
         ExpectPlaced(*left.Picture, *panorama.Picture, {0, 10}, {0, 0, 480, 720}, left.Name);
         ExpectPlaced(*middle.Picture, *panorama.Picture, {360, 0}, {120, 0, 480, 720}, middle.Name);
         ExpectPlaced(*right.Picture, *panorama.Picture, {720, 25}, {120, 0, 480, 720}, right.Name);
       }},
      // 14: the white panel of the first facade becomes neutral; Repeat gives the two others the
      // same curves.
      {14,
       [](const TResults& r) {
         const TResultWindow& first = Window(r, 0);
         ExpectNeutralWhite(first, Window(r, 3), first.First("white").Rect);
         ExpectSameCurves(first, Window(r, 3), Window(r, 1), Window(r, 4));
         ExpectSameCurves(first, Window(r, 3), Window(r, 2), Window(r, 5));
       }},
      // 15: the light gray taken for white burns the shuttle out and lightens the picture; the
      // shuttle taken for white becomes a neutral white.
      {15,
       [](const TResults& r) {
         const TResultWindow &source = Window(r, 0), &wrong = Window(r, 1), &right = Window(r, 2);
         REQUIRE_PICTURES(&source, &wrong, &right);
         const TRect shuttle = source.First("white").Rect;
         ExpectNeutralWhite(source, right, shuttle);
         const TRgb burnt = Mean(*wrong.Picture, shuttle);
         for (const double channel : burnt) EXPECT_GE(channel, 252) << "the first try gave " << Text(burnt);
         const TRect all = Whole(*source.Picture);
         EXPECT_GT(Brightness(*wrong.Picture, all), Brightness(*right.Picture, all) + 3);
       }},
  };
  return promises;
}

// --- Playing -----------------------------------------------------------------

struct TCase {
  int Example;
  int Width, Height;
  std::string Language;  // the language file the program runs in
};

void PrintTo(const TCase& c, std::ostream* out) {
  *out << "example " << c.Example << " at " << c.Width << " x " << c.Height << " in " << c.Language;
}

std::string CaseName(const ::testing::TestParamInfo<TCase>& info) {
  return "Example" + std::to_string(info.param.Example) + "_" + std::to_string(info.param.Width) + "x" +
         std::to_string(info.param.Height) + "_" +
         info.param.Language.substr(0, info.param.Language.find('.'));
}

class TBuiltInExampleTest : public ::testing::TestWithParam<TCase> {
 protected:
  void SetUp() override {
    const char* asked = std::getenv("TINTORA_PLAY_EXAMPLES");
    if (!asked || std::string(asked) != "1")
      GTEST_SKIP() << "the built-in examples play only with TINTORA_PLAY_EXAMPLES=1 (slow)";
    for (const char* command : {"Xvfb", "xdotool"})
      if (!HasCommand(command)) GTEST_SKIP() << command << " is not installed";
    const std::string example =
        ProgramDataFolder() + "Images/Example" + std::to_string(GetParam().Example) + ".shw";
    if (!fs::exists(example)) GTEST_SKIP() << example << " is not built: no text for this example yet";
  }
};

TEST_P(TBuiltInExampleTest, PlaysToItsEndAndKeepsItsPromise) {
  const TCase& c = GetParam();
  const fs::path folder =
      fs::temp_directory_path() / ("tintora-example-" + std::to_string(getpid())) / CaseName({c, 0});
  fs::remove_all(folder);
  const fs::path config = folder / "config";
  fs::create_directories(config / Registry::kOrganization);
  fs::create_directories(folder / "runtime");
  fs::permissions(folder / "runtime", fs::perms::owner_all);
  // The program runs in the language of the case, as Options would have stored it.
  std::ofstream(config / Registry::kOrganization / (std::string(Registry::kApplication) + ".conf"))
      << "[DirSection]\nLanguageFileName=" << c.Language << "\n";
  TLanguage language;
  ASSERT_TRUE(language.LoadFromFile(ProgramDataFolder() + "Language/" + c.Language));
  // The one box an example shows: its end message (tintora --results lists every box in boxes.txt).
  const std::string endMessage = "Tintora: " + language.GetText("Common", 54);

  const std::string log = (folder / "program.log").string();
  TDisplay display(c.Width, c.Height, (folder / "display.log").string());
  ASSERT_FALSE(display.Name.empty()) << "Xvfb did not start";
  const std::vector<std::string> environment = {
      "DISPLAY=" + display.Name,
      "QT_QPA_PLATFORM=xcb",
      "HOME=" + folder.string(),
      "XDG_CONFIG_HOME=" + config.string(),
      "XDG_DATA_HOME=" + (folder / "data").string(),
      "XDG_RUNTIME_DIR=" + (folder / "runtime").string(),
      "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder / "no-bus").string(),
      "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : ""),
  };
  const fs::path results = folder / "results";
  TProcess program({TINTORA_PROGRAM, "--example", std::to_string(c.Example), "--results", results.string()},
                   environment, log);

  const auto start = std::chrono::steady_clock::now();
  bool answered = false, ended = false;
  std::vector<std::string> boxes;
  // The screen every few seconds, the last one kept (with TINTORA_EXAMPLE_SHOTS=1 all of them), for
  // whoever has to find out why an example went wrong.
  const bool keepShots = std::getenv("TINTORA_EXAMPLE_SHOTS") != nullptr;
  int polls = 0;
  while (!ended && program.Running() && std::chrono::steady_clock::now() - start < kPlayLimit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (++polls % 6 == 0 && HasCommand("import")) {
      const std::string shot = keepShots ? "shot-" + std::to_string(polls / 2) + ".png" : "screen.png";
      std::system(
          ("import -display " + display.Name + " -window root '" + (folder / shot).string() + "' 2>/dev/null")
              .c_str());
    }
    std::ifstream shown(results / "boxes.txt");
    for (std::string line; std::getline(shown, line);) {
      if (line != endMessage) boxes.push_back(line);
      ended = ended || (line == endMessage && fs::exists(results / "windows.txt"));
    }
    if (!boxes.empty()) break;
    if (!answered)
      for (const std::string& name : WindowNames(display.Name))
        if (name == "Language of the example")
          answered = std::system(("DISPLAY=" + display.Name + " xdotool key Return").c_str()) == 0;
  }
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  RecordProperty("seconds", int(seconds.count()));
  SCOPED_TRACE("the screen: " + (folder / "screen.png").string());
  ASSERT_TRUE(boxes.empty()) << "a box appeared: " << boxes.front() << "; the program said: " << ReadAll(log);
  ASSERT_TRUE(answered) << "no language question; the program said: " << ReadAll(log);
  ASSERT_TRUE(ended) << "no end message after " << seconds.count()
                     << " s; the program said: " << ReadAll(log);
  std::cout << "[ played    ] example " << c.Example << " in " << seconds.count() << " s\n";

  TResults windows;
  std::string error;
  ASSERT_TRUE(ReadResults(results, windows, error)) << error;
  const auto promise = Promises().find(c.Example);
  if (promise != Promises().end()) promise->second(windows);
}

std::vector<TCase> Cases() {
  std::vector<TCase> cases;
  for (int example = 1; example <= 15; ++example) {
    cases.push_back({example, 1280, 800, "English.ini"});
    cases.push_back({example, 1920, 1080, "English.ini"});
    cases.push_back({example, 1280, 800, "Deutsch.ini"});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Examples, TBuiltInExampleTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
