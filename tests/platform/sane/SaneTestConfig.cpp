/*
 * Prepares the environment and files SANE reads, and supplies the means to check a scan against
 * scanimage. A TSaneTestConfig writes its files into a folder shared by the whole process, changes
 * variables through Set, and undoes them from `saved_` when it goes. RunScanimage produces a
 * reference file, ReadPnm loads it, and DifferingPixels compares it with a picture. Because folder
 * and environment are shared, configurations should follow one another rather than overlap.
 */
#include "tests/platform/sane/SaneTestConfig.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Twain.h"
#include "tests/support/Pictures.h"

extern char** environ;
extern "C" int tintora_sane_cancel_is_disabled(void);

namespace {

// SANE reads SANE_CONFIG_DIR once per process, so every configuration of a
// test program lives in the one folder, written anew each time; the files are
// read again at every start of SANE.
struct TConfigFolder {
  std::string Path;
  TConfigFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tintora-sane-XXXXXX").string();
    if (mkdtemp(pattern.data())) Path = pattern;
  }
  ~TConfigFolder() {
    std::error_code ignored;
    if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
  }
};

const std::string& ConfigFolder() {
  static const TConfigFolder folder;
  return folder.Path;
}

}  // namespace

TSaneTestConfig::TSaneTestConfig(const std::vector<std::string>& backends, const std::string& testConf)
    : folder_(ConfigFolder()) {
  // SANE reads its files when it starts, so the source manager is closed before they are
  // rewritten.
  platform::TWAIN_CloseSourceManager();
  // This stream stays open until the constructor returns, and only then is dll.conf sure to be on
  // disk; nothing in here may start SANE.
  std::ofstream dll(folder_ + "/dll.conf");
  for (const std::string& backend : backends) dll << backend << "\n";
  std::ofstream(folder_ + "/test.conf") << testConf;

  Set("SANE_CONFIG_DIR", folder_);
  Set("LD_LIBRARY_PATH", TINTORA_TEST_SANE_BACKENDS, ":");
  if (tintora_sane_cancel_is_disabled()) {
    // The loader looks at this when a program starts, so it reaches child processes, not the one
    // running now.
    Set("LD_PRELOAD", TINTORA_TEST_SANE_NO_READER_CANCEL, ":");
    // A program built with AddressSanitizer wants its runtime first; the
    // preloaded library intercepts nothing of the sanitizer's.
    Set("ASAN_OPTIONS", "verify_asan_link_order=0", ":");
  }
}

TSaneTestConfig::~TSaneTestConfig() {
  platform::TWAIN_CloseSourceManager();
  // Newest first: if a variable was set twice, its oldest value is put back last and wins.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->Had)
      setenv(it->Name.c_str(), it->Value.c_str(), 1);
    else
      unsetenv(it->Name.c_str());
  }
}

void TSaneTestConfig::Set(const char* name, const std::string& value, const char* separator) {
  const char* old = std::getenv(name);
  // The old value is copied here, and `now` is built before setenv, because setenv may invalidate
  // the pointer from getenv.
  saved_.push_back({name, old ? old : "", old != nullptr});
  std::string now = value;
  // With "b" in the variable, value "a" and ":" give "a:b". An unset or empty variable gets no
  // separator, as an empty entry in a search path would mean the current folder.
  if (*separator && old && *old) now += separator + std::string(old);
  setenv(name, now.c_str(), 1);
}

std::string ColourTestConf(const std::string& more) {
  return "number_of_devices 2\n"
         "mode Color\n"
         "depth 8\n"
         "resolution 20\n"
         "test-picture \"Color pattern\"\n" +
         more;
}

bool ReadPnm(const std::string& path, TPnmPicture& picture) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  file >> magic;
  if (magic != "P5" && magic != "P6") return false;
  // Header words, with comment lines in between.
  int values[3] = {};
  for (int& value : values) {
    file >> std::ws;
    while (file.peek() == '#') {
      std::string comment;
      std::getline(file, comment);
      file >> std::ws;
    }
    file >> value;
  }
  file.get();  // the one white-space byte before the samples
  if (!file || values[0] <= 0 || values[1] <= 0 || values[2] != 255) return false;
  picture.Width = values[0];
  picture.Height = values[1];
  picture.Channels = magic == "P6" ? 3 : 1;
  // A 62 x 78 colour page needs 62 * 78 * 3 = 14508 bytes. A shorter file makes the read fail and
  // the function return false, with `picture` already changed.
  picture.Samples.resize(size_t(picture.Width) * size_t(picture.Height) * size_t(picture.Channels));
  file.read(reinterpret_cast<char*>(picture.Samples.data()), std::streamsize(picture.Samples.size()));
  return bool(file);
}

int DifferingPixels(const TDIBImage& picture, const TPnmPicture& reference) {
  if (reference.Channels != 3 || picture.Width() != reference.Width || picture.Height() != reference.Height)
    return -1;
  int differing = 0;
  for (int32_t y = 0; y < reference.Height; ++y)
    for (int32_t x = 0; x < reference.Width; ++x) {
      const uint8_t* rgb = &reference.Samples[(size_t(y) * size_t(reference.Width) + size_t(x)) * 3];
      const RGBTRIPLE p = PixelAt(picture, x, y);
      // The comparison adds 1 per pixel, however many of its channels differ.
      differing += p.rgbtRed != rgb[0] || p.rgbtGreen != rgb[1] || p.rgbtBlue != rgb[2];
    }
  return differing;
}

int RunScanimage(const std::vector<std::string>& args, const std::string& outFile) {
  std::vector<std::string> words{"scanimage"};
  words.insert(words.end(), args.begin(), args.end());
  words.insert(words.end(), {"--format=pnm", "-o", outFile});
  std::vector<char*> argv;
  // The pointers lead into `words`, which must not change from here until the child is started.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, "scanimage", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit status and also gives -1.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
