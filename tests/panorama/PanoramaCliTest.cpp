// tintora-cli panorama: the same pixels as the composition for the same
// placements, and its refusals with exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "panorama/BuildPanorama.h"
#include "tests/panorama/PanoramaFixtures.h"
#include "tests/support/Pictures.h"

// POSIX leaves this declaration to the program; the child is started with the same environment as
// the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;

class PanoramaCli : public testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes that run side by side out of each other's folders.
    dir = fs::path(testing::TempDir()) / ("tintora-panorama-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (uint32_t i = 0; i < 3; ++i) {
      // The parts are 70, 80 and 90 pixels wide and 50 high, kept in memory as well as on disk, so
      // a test can compose the same pictures itself.
      parts.push_back(MakePhotoLikePicture(70 + 10 * int32_t(i), 50, i + 3));
      EXPECT_EQ(parts.back()->SaveToFile(File("part" + std::to_string(i) + ".bmp"), nullptr, nullptr, {}), 0);
    }
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string File(const std::string& name) const { return (dir / name).string(); }

  // Runs tintora-cli panorama with the words; its messages go to `Errors`.
  int Panorama(std::vector<std::string> words) {
    // `argv` will point into these strings, so the program and the subcommand go in first and
    // `words` stays unchanged until the child has started.
    words.insert(words.begin(), {TINTORA_CLI, "panorama"});
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Redirects descriptor 2 in the child alone. O_TRUNC drops the messages of an earlier run, so
    // `Errors` holds those of the latest one.
    posix_spawn_file_actions_addopen(&actions, 2, File("errors.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, TINTORA_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // -1 cannot be mistaken for an exit code, which lies between 0 and 255; a child ended by a
    // signal gives it too.
    if (spawned != 0) return -1;
    int status = 0;
    // The messages are complete once the child has ended, so the wait comes before the reading.
    waitpid(pid, &status, 0);
    std::ifstream errors(File("errors.txt"));
    Errors.assign(std::istreambuf_iterator<char>(errors), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
  std::vector<std::unique_ptr<TDIBImage>> parts;
  std::string Errors;
};

TEST_F(PanoramaCli, GivesTheCompositionsPixelsForTheSamePlacements) {
  TPanoramaData expected = PanoramaOf({parts[0].get(), parts[1].get(), parts[2].get()});
  expected.Images[0].X = 60, expected.Images[0].Y = 0;
  expected.Images[1].X = 0, expected.Images[1].Y = 3;
  expected.Images[1].Frame = {5, 2, 79, 49};
  expected.SetIncluded(2, false);
  std::unique_ptr<TDIBImage> composed;
  ASSERT_EQ(BuildPanorama(expected, composed), pbOk);

  // An input is written FILE@X,Y:LEFT,TOP,RIGHT,BOTTOM, with place and frame optional. --exclude
  // counts from 1, so 3 matches SetIncluded(2, false) above.
  ASSERT_EQ(Panorama({File("out.bmp"), File("part0.bmp") + "@60,0", File("part1.bmp") + "@0,3:5,2,79,49",
                      File("part2.bmp"), "--exclude", "3"}),
            0)
      << Errors;
  TDIBImage written;
  ASSERT_EQ(written.LoadFromFile(File("out.bmp")), 0);
  EXPECT_TRUE(SamePixels(written, *composed));

  // Without places the inputs lie as the window starts them.
  std::unique_ptr<TDIBImage> cascade;
  ASSERT_EQ(BuildPanorama(PanoramaOf({parts[0].get(), parts[1].get(), parts[2].get()}), cascade), pbOk);
  ASSERT_EQ(Panorama({File("cascade.png"), File("part0.bmp"), File("part1.bmp"), File("part2.bmp")}), 0)
      << Errors;
  // PNG is lossless, so the pixels can be compared exactly here too.
  TDIBImage png;
  ASSERT_EQ(png.LoadFromFile(File("cascade.png")), 0);
  EXPECT_TRUE(SamePixels(png, *cascade));
}

TEST_F(PanoramaCli, RefusesWhatCannotBeComposedWithExitCodeTwo) {
  // Right and bottom edges are exclusive: 70 would still fit and 71 is one too far. The frame
  // 10,0,10,50 lies inside the picture but has no width, so it is refused later, as nothing to
  // compose.
  const std::string in = File("part0.bmp");  // 70 x 50
  const struct {
    std::vector<std::string> Words;
    const char* Says;
  } refusals[] = {
      {{File("o.bmp"), in + "@0,0:0,0,71,50"}, "outside the picture"},
      {{File("o.bmp"), in + "@0,0:-1,0,20,50"}, "outside the picture"},
      {{File("o.bmp"), in + "@-3,0"}, "place"},
      {{File("o.bmp"), in, in + "@4,-1"}, "place"},
      {{File("o.bmp"), in + "@0,0:10,0,10,50"}, "nothing to compose"},
      {{File("o.bmp"), in, "--exclude", "1"}, "nothing to compose"},
      {{File("o.bmp"), in, "--exclude", "2"}, "no such input"},
      {{File("o.bmp")}, "IN"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.Words.back());
    EXPECT_EQ(Panorama(r.Words), 2);
    EXPECT_NE(Errors.find(r.Says), std::string::npos) << Errors;
  }
  // None of the refused runs may leave an output file behind. An input that does not exist ends
  // with 1 instead of 2.
  EXPECT_FALSE(fs::exists(File("o.bmp")));
  EXPECT_EQ(Panorama({File("o.bmp"), File("missing.bmp")}), 1);
}

}  // namespace
