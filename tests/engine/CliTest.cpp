// tintora-cli from the outside: "correct" with a white and a black mark
// undoes a per-channel cast, and "apply" of the saved run does the same to a
// second picture with that cast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "core/KernelLevel.h"
#include "engine/ParamsFile.h"
#include "tests/engine/CliFixture.h"
#include "tests/engine/EngineFixtures.h"
#include "tests/engine/ReferenceRoutines.h"
#include "tests/support/Pictures.h"

namespace {

namespace fs = std::filesystem;

// Gains and offsets per channel, blue, green, red.
constexpr double kGain[3] = {0.8, 0.9, 0.95};
constexpr double kOffset[3] = {20, 10, 5};

std::unique_ptr<TDIBImage> WithCast(const TDIBImage& picture) {
  return MakePicture(picture.Width(), picture.Height(), [&](int32_t x, int32_t y) {
    const RGBTRIPLE p = PixelAt(picture, x, y);
    auto cast = [](int c, uint8_t v) { return uint8_t(std::lround(kGain[c] * v + kOffset[c])); };
    return RGBTRIPLE{cast(0, p.rgbtBlue), cast(1, p.rgbtGreen), cast(2, p.rgbtRed)};
  });
}

int LargestDifference(const TDIBImage& a, const TDIBImage& b) {
  int largest = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x) {
      const RGBTRIPLE p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      largest = std::max({largest, std::abs(p.rgbtBlue - q.rgbtBlue), std::abs(p.rgbtGreen - q.rgbtGreen),
                          std::abs(p.rgbtRed - q.rgbtRed)});
    }
  return largest;
}

TEST_F(CliTest, CorrectUndoesACastAndApplyRepeatsItOnAnotherPicture) {
  // The photograph has a white window at the top right and a black corner at
  // the bottom left; the marks lie inside them.
  const auto first = MakePhotoLikePicture(300, 200, 1);
  const auto second = MakePhotoLikePicture(300, 200, 5);
  Write(*WithCast(*first), "first.bmp");
  Write(*WithCast(*second), "second.bmp");
  ASSERT_EQ(Cli("correct '" + File("first.bmp") + "' '" + File("corrected.bmp") +
                "' --white 250,2,290,18 --black 2,192,12,198 --save-params '" + File("run.tnp") + "'"),
            0);
  EXPECT_LE(LargestDifference(*Read("corrected.bmp"), *first), 2);

  ASSERT_EQ(Cli("apply '" + File("run.tnp") + "' '" + File("first.bmp") + "' '" + File("second.bmp") +
                "' --out-dir '" + (dir / "out").string() + "'"),
            0);
  EXPECT_TRUE(SamePixels(*Read("out/first.bmp"), *Read("corrected.bmp")));
  TSavedParameters saved;
  int operation = -1;
  ASSERT_EQ(LoadParamsFile(File("run.tnp"), saved, operation), TParamsResult::Ok);
  const auto cast = Read("second.bmp");
  TDIBImage expected;
  expected.CreateLike(*cast);
  ReferenceApplyCorrection(*cast, expected, *saved.Image());
  EXPECT_TRUE(SamePixels(*Read("out/second.bmp"), expected));
  EXPECT_LE(LargestDifference(*Read("out/second.bmp"), *second), 2);
}

// The inputs go through side by side; each result is the one a run on that
// picture alone gives, and a bad input among them fails only itself.
TEST_F(CliTest, ApplyOverManyPicturesGivesEachTheResultOfItsOwnRun) {
  Write(*WithCast(*MakePhotoLikePicture(300, 200, 1)), "first.bmp");
  ASSERT_EQ(Cli("correct '" + File("first.bmp") + "' '" + File("corrected.bmp") +
                "' --white 250,2,290,18 --black 2,192,12,198 --save-params '" + File("run.tnp") + "'"),
            0);
  std::string inputs;
  for (int i = 0; i < 12; ++i) {
    Write(*WithCast(*MakePhotoLikePicture(120 + i, 80, uint32_t(10 + i))), "p" + std::to_string(i) + ".bmp");
    inputs += " '" + File("p" + std::to_string(i) + ".bmp") + "'";
    if (i == 6) inputs += " '" + File("missing.bmp") + "'";
  }
  EXPECT_EQ(Cli("apply '" + File("run.tnp") + "'" + inputs + " --out-dir '" + (dir / "out").string() + "'"),
            1);
  TSavedParameters saved;
  int operation = -1;
  ASSERT_EQ(LoadParamsFile(File("run.tnp"), saved, operation), TParamsResult::Ok);
  for (int i = 0; i < 12; ++i) {
    const std::string name = "p" + std::to_string(i) + ".bmp";
    const auto cast = Read(name);
    TDIBImage expected;
    expected.CreateLike(*cast);
    ReferenceApplyCorrection(*cast, expected, *saved.Image());
    EXPECT_TRUE(SamePixels(*Read("out/" + name), expected)) << name;
  }
  EXPECT_FALSE(fs::exists(File("out/missing.bmp")));
}

// TINTORA_SIMD caps the kernels of the whole program: "version" names the
// level in use, and every level the processor has writes the same file.
TEST_F(CliTest, EveryKernelLevelGivesTheSameFile) {
  Write(*WithCast(*MakePhotoLikePicture(333, 201, 2)), "in.bmp");
  std::string reference;
  for (const TKernelLevel level : ProcessorKernelLevels()) {
    const std::string name = KernelLevelName(level);
    const std::string env = "TINTORA_SIMD=" + name + " ";
    ASSERT_EQ(Cli("version > '" + File("version.txt") + "'", env), 0);
    std::ifstream version(File("version.txt"));
    const std::string text((std::istreambuf_iterator<char>(version)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("kernel level: " + name), std::string::npos) << text;
    ASSERT_EQ(Cli("correct '" + File("in.bmp") + "' '" + File(name + ".bmp") +
                      "' --white 290,2,330,18 --black 2,192,12,198 --gamma 1.7",
                  env),
              0);
    std::ifstream file(File(name + ".bmp"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (reference.empty()) reference = bytes;
    EXPECT_TRUE(bytes == reference) << name;
  }
}

TEST_F(CliTest, UsageErrorsRefusalsAndFailuresHaveTheirExitCodes) {
  Write(*MakePhotoLikePicture(40, 30), "in.bmp");
  const std::string io = " '" + File("in.bmp") + "' '" + File("out.bmp") + "'";
  EXPECT_EQ(Cli("correct" + io + " --white-level 5"), 2);
  EXPECT_EQ(Cli("correct" + io + " --white 0,0,50,5"), 2);  // outside the picture
  EXPECT_EQ(Cli("rotate 45" + io), 2);
  EXPECT_EQ(Cli("correct '" + File("missing.bmp") + "' '" + File("out.bmp") + "'"), 1);
  EXPECT_EQ(Cli("fill" + io), 1);  // no region: refused
  EXPECT_EQ(Cli("cut 0,0,0,0" + io), 1);
  EXPECT_FALSE(fs::exists(File("out.bmp")));
  EXPECT_EQ(Cli("cut 5,5,15,25" + io), 0);
  EXPECT_EQ(Read("out.bmp")->Width(), 10);
  // Results never overwrite their own input.
  Write(*MakePhotoLikePicture(40, 30), "out/in.bmp");
  EXPECT_EQ(Cli("correct" + io + " --save-params '" + File("run.tnp") + "'"), 0);
  EXPECT_EQ(Cli("apply '" + File("run.tnp") + "' '" + File("out/in.bmp") + "' --out-dir '" +
                (dir / "out").string() + "'"),
            1);
  EXPECT_EQ(Cli("apply '" + File("in.bmp") + "' '" + File("in.bmp") + "' --out-dir '" +
                (dir / "out").string() + "'"),
            1);
}

TEST_F(CliTest, PostWithoutARunningTintoraFailsWithTheReason) {
  // No bus at all: the message cannot be delivered, and the command says why.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tintora-cli-test-bus", 1);
  EXPECT_EQ(Cli("post 1176 5"), 1);
  std::ifstream err(File("err.txt"));
  const std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  const bool helper = fs::exists(fs::path(TINTORA_CLI).parent_path() / "tintora-post");
  EXPECT_NE(message.find(helper ? "no Tintora is running" : "no D-Bus support"), std::string::npos)
      << message;
  for (const char* usage :
       {"post 1176", "post 1176 x", "post 1176 5 6 7", "post -1 5", "post 1176 9999999999"})
    EXPECT_EQ(Cli(usage), 2) << usage;
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
