// The correction report and the batch correction of tintora-cli from the
// outside: the report agrees with the saved result and with scikit-image's
// CIEDE2000, and a batch measures every picture anew where Repeat's curves
// of the first picture do not fit the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/ColourDifference.h"
#include "engine/CorrectionReport.h"
#include "tests/engine/CliFixture.h"
#include "tests/support/Pictures.h"

namespace {

// A card of this colour with a little grain, so that its means are not whole.
constexpr TRect kWhiteCard{20, 20, 60, 50}, kGrayCard{70, 20, 110, 50}, kBlackCard{120, 20, 160, 50},
    kSkin{170, 20, 210, 50};

// Paints the four cards over the scene and then multiplies the whole picture by the gains, so
// cards and scene carry the same cast. The scene's seed is fixed: two results differ only by their
// gains.
std::unique_ptr<TDIBImage> SceneWithCards(double gainRed, double gainGreen, double gainBlue) {
  const auto scene = MakePhotoLikePicture(240, 160, 7);
  return MakePicture(240, 160, [&](int32_t x, int32_t y) {
    RGBTRIPLE p = PixelAt(*scene, x, y);
    // The grain runs from -4 to 4. The card values lie between 22 and 236, so adding it stays
    // within a byte, for example 18 at the darkest and 240 at the brightest.
    const int grain = int((x * 7 + y * 13) % 9) - 4;
    const auto card = [&](const TRect& r, int red, int green, int blue) {
      if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
        p = {uint8_t(blue + grain), uint8_t(green + grain), uint8_t(red + grain)};
    };
    card(kWhiteCard, 236, 236, 236);
    card(kGrayCard, 128, 128, 128);
    card(kBlackCard, 22, 22, 22);
    card(kSkin, 200, 150, 120);
    // A gain above 1 can pass the top of a byte: 1.1 times 240 is 264, which is held at 255 where
    // a plain conversion would wrap round to 8.
    const auto cast = [](double gain, uint8_t v) {
      return uint8_t(std::clamp(std::lround(gain * v), 0L, 255L));
    };
    return RGBTRIPLE{cast(gainBlue, p.rgbtBlue), cast(gainGreen, p.rgbtGreen), cast(gainRed, p.rgbtRed)};
  });
}

// Writes the rectangle as the command line takes it; the white card gives "20,20,60,50".
std::string Rect(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

const std::string kCardMarks =
    " --white " + Rect(kWhiteCard) + " --gray " + Rect(kGrayCard) + " --black " + Rect(kBlackCard);

// How far the mean of a rectangle is from the neutral gray of its lightness.
double DistanceFromNeutral(const TDIBImage& picture, const TRect& rect) {
  // Both colours have the same lightness, so only the remaining cast counts and a picture that is
  // merely too dark or too bright is not penalised.
  const TLabColour lab = SrgbToLab(MeanColour(picture, rect));
  return DeltaE2000(lab, TLabColour{lab.L, 0, 0});
}

// The line ends are dropped, and a newline at the very end adds no empty line. That is why the row
// counts below are exact and the header is compared with a "\n" put back.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(CliTest, TheReportAgreesWithTheSavedResultAndAnIndependentDeltaE) {
  Write(*SceneWithCards(1.08, 0.95, 0.78), "cast.png");
  // C89678 is red 200, green 150, blue 120 in hexadecimal, the skin card's colour before grain and
  // cast, so the colour mark asks for the original back.
  ASSERT_EQ(Cli("correct '" + File("cast.png") + "' '" + File("corrected.png") + "'" + kCardMarks +
                " --color " + Rect(kSkin) + ":C89678 --warnings yes --report '" + File("report.csv") + "'"),
            0)
      << Errors();
  std::ifstream file(File("report.csv"));
  const std::vector<std::string> lines = Lines({std::istreambuf_iterator<char>(file), {}});
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0] + "\n", ReportCsvHeader());
  // What follows the picture's path in each row, in the order the rows must have. Finding it with
  // rfind at position 0 is a test for a prefix, so the measured numbers after it are left to the
  // check below.
  const char* kinds[] = {",white,0,", ",gray,0,", ",black,0,", ",color,1,"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(lines[size_t(i + 1)].rfind(File("cast.png") + kinds[i], 0), 0u) << lines[size_t(i + 1)];

  // The script gets the report and the source and result joined by "=". Both its output streams go
  // to a file, so that a failure can show what it said.
  const std::string check = std::string("'") + TINTORA_TEST_PYTHON + "' '" + TINTORA_REPORT_CHECK + "' '" +
                            File("report.csv") + "' '" + File("cast.png") + "=" + File("corrected.png") +
                            "' >'" + File("check.txt") + "' 2>&1";
  const int status = std::system(check.c_str());
  std::ifstream said(File("check.txt"));
  const std::string output{std::istreambuf_iterator<char>(said), {}};
  // An exit status of 77 skips the test instead of failing it. WIFEXITED comes first because the
  // exit status means something only if the process ended normally.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "the independent check " << output;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}

TEST_F(CliTest, ABatchMeasuresEveryPictureWhereRepeatKeepsTheFirstPicturesCurves) {
  // Ten frames of the scene under ten lights, each with the card in place.
  std::string inputs;
  for (int i = 0; i < 10; ++i) {
    // t runs from 0 to 1, so the light moves steadily from blue to red: frame 0 has gains of 0.80
    // red and 1.10 blue, frame 9 has 1.10 red and 0.75 blue. Curves made for one end cannot fit
    // the other.
    const double t = i / 9.0;
    const std::string name = "frame" + std::to_string(i) + ".png";
    Write(*SceneWithCards(0.80 + 0.30 * t, 0.92 + 0.1 * std::sin(3 * t), 1.10 - 0.35 * t), name);
    inputs += " '" + File(name) + "'";
  }
  std::filesystem::create_directories(dir / "apply");
  ASSERT_EQ(Cli("correct" + inputs + " --out-dir '" + (dir / "out").string() + "'" + kCardMarks +
                " --report '" + File("batch.csv") + "'"),
            0)
      << Errors();
  // These parameters are measured on frame 0 alone; apply then puts them on all ten frames without
  // looking at the cards.
  ASSERT_EQ(Cli("correct '" + File("frame0.png") + "' '" + File("first.png") + "'" + kCardMarks +
                " --save-params '" + File("first.tnp") + "'"),
            0);
  ASSERT_EQ(
      Cli("apply '" + File("first.tnp") + "'" + inputs + " --out-dir '" + (dir / "apply").string() + "'"), 0);
  // The largest error of each way decides. The batch has to stay under 2.0 on all frames, while
  // for Repeat one frame beyond it is enough to prove the point.
  double worstBatch = 0, worstRepeat = 0;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "frame" + std::to_string(i) + ".png";
    worstBatch = std::max(worstBatch, DistanceFromNeutral(*Read("out/" + name), kGrayCard));
    worstRepeat = std::max(worstRepeat, DistanceFromNeutral(*Read("apply/" + name), kGrayCard));
  }
  EXPECT_LT(worstBatch, 2.0);
  EXPECT_GT(worstRepeat, 2.0);
  // One block of rows per picture, in the order of the inputs.
  std::ifstream file(File("batch.csv"));
  const std::vector<std::string> lines = Lines({std::istreambuf_iterator<char>(file), {}});
  ASSERT_EQ(lines.size(), 1u + 10 * 3);
  for (int i = 0; i < 10; ++i)
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(lines[size_t(1 + 3 * i + row)].rfind(File("frame" + std::to_string(i) + ".png") + ",", 0),
                0u);
}

// One unsuitable and one missing picture must not stop the others. The small picture is 100 by 60:
// the white card fits into it, but the gray one ends at 110 and the black one at 160.
TEST_F(CliTest, ABatchSkipsThePicturesItsMarksDoNotFitAndSaysWhich) {
  Write(*SceneWithCards(1.0, 0.9, 0.8), "large.png");
  Write(*MakePhotoLikePicture(100, 60, 2), "small.png");
  Write(*SceneWithCards(0.9, 1.0, 1.1), "other.png");
  const std::string out = (dir / "out").string();
  // The status is 1 when some pictures failed and the rest were done; the refused command lines
  // further down give 2.
  EXPECT_EQ(Cli("correct '" + File("large.png") + "' '" + File("small.png") + "' '" + File("other.png") +
                "' '" + File("missing.png") + "' --out-dir '" + out + "'" + kCardMarks),
            1);
  const std::string said = Errors();
  EXPECT_NE(said.find(File("small.png") + ": skipped: the mark"), std::string::npos) << said;
  EXPECT_NE(said.find(File("missing.png")), std::string::npos) << said;
  // A picture that went well is not named among the errors.
  EXPECT_EQ(said.find(File("large.png")), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "large.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "other.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "small.png"));
  // The messages come in the order of the inputs.
  EXPECT_LT(said.find("small.png"), said.find("missing.png"));
  // Command lines that are refused as a whole: saving one set of parameters from a run into a
  // folder, a folder without inputs, and a folder with the fill command.
  EXPECT_EQ(Cli("correct '" + File("large.png") + "' --out-dir '" + out + "' --save-params '" +
                File("p.tnp") + "'"),
            2);
  EXPECT_EQ(Cli("correct --out-dir '" + out + "'"), 2);
  EXPECT_EQ(Cli("fill '" + File("large.png") + "' --out-dir '" + out + "'"), 2);
}

}  // namespace
