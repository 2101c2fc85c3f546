// Every reader of outside files given a pipe, a folder or a device: each
// answers at once (a pipe without a writer would block an ordinary open for
// ever) and reads nothing, where a regular file of the same name would open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "collections/PaletteList.h"
#include "core/DIBImage.h"
#include "core/Stream.h"
#include "engine/ParamsFile.h"
#include "imaging/ImportExport.h"
#include "localization/Language.h"
#include "platform/ProfileFile.h"
#include "platform/RegularFile.h"

namespace {

namespace fs = std::filesystem;

// One way of reading an outside file, as a row of the table below. opens answers whether the file
// was opened at all, not whether its contents made sense, so the same row serves both tests: false
// is wanted for a pipe, true for a regular file.
struct TReaderCase {
  const char* name;
  const char* file;  // the extension the reader looks at
  std::function<bool(const std::string&)> opens;
};

// The readers report failure differently, so each lambda brings its answer down to a bool. For a
// picture any result but ipOpenError counts as opened, a decoding error included; for a collection
// only the stream is opened and nothing is parsed.
const TReaderCase kReaders[] = {
    {"Picture", "in.png", [](const std::string& p) { return TDIBImage().LoadFromFile(p) != ipOpenError; }},
    {"ParameterFile", "run.tnp",
     [](const std::string& p) {
       TSavedParameters saved;
       int operation = 0;
       const TParamsResult result = LoadParamsFile(p, saved, operation);
       // OpenError is checked here because the return line below would count it as opened. A pipe
       // or folder has to give NotAFile, and a regular file some other result.
       EXPECT_NE(result, TParamsResult::OpenError);
       return result != TParamsResult::NotAFile;
     }},
    {"LanguageFile", "English.ini", [](const std::string& p) { return TLanguage().LoadFromFile(p); }},
    {"ProfileFile", "Tintora.prn", [](const std::string& p) { return TProfileFile().LoadFromFile(p); }},
    {"CollectionFile", "colours.col", [](const std::string& p) { return TFileStream(p).IsOpen(); }},
};

class NonRegularInput : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes whole.
    dir = fs::path(testing::TempDir()) / ("tintora-nonregular-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string File(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

// Makes each kind of path for each reader and checks three layers on it: the kind reported, the
// reader's refusal, and the -1 of the open call itself.
TEST_F(NonRegularInput, PipesFoldersAndDevicesAreRefusedAtOnce) {
  const struct {
    const char* kind;
    std::function<void(const std::string&)> make;
    platform::TFileKind expected;
  } kinds[] = {
      {"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       platform::TFileKind::Other},
      {"LinkToAFifo",
       [](const std::string& p) {
         // The pipe gets a name of its own and the link takes the path under test. The link holds
         // only the file name, which resolves in the link's own folder.
         ASSERT_EQ(::mkfifo((p + ".pipe").c_str(), 0644), 0);
         fs::create_symlink(fs::path(p + ".pipe").filename(), p);
       },
       platform::TFileKind::Other},
      {"Folder", [](const std::string& p) { fs::create_directory(p); }, platform::TFileKind::Folder},
      {"Device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       platform::TFileKind::Other},
      {"LinkLoop", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); },
       platform::TFileKind::Loop},
  };
  for (const auto& kind : kinds)
    for (const TReaderCase& reader : kReaders) {
      SCOPED_TRACE(std::string(kind.kind) + " as " + reader.name);
      // The kind goes in front so that names do not collide and the ending the reader looks at
      // stays last, as in "Fifo-in.png".
      const std::string path = File(std::string(kind.kind) + "-" + reader.file);
      kind.make(path);
      EXPECT_EQ(platform::FileKindOf(path), kind.expected);
      EXPECT_FALSE(reader.opens(path));
      EXPECT_EQ(platform::OpenRegularFile(path), -1);
    }
}

TEST_F(NonRegularInput, RegularFilesOfTheSameNamesStillOpen) {
  for (const TReaderCase& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    const std::string path = File(reader.file);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("[Language]\nLanguage=x\n", file);
    std::fclose(file);
    EXPECT_EQ(platform::FileKindOf(path), platform::TFileKind::Regular);
    // The bytes are no picture or parameter file, but the file was opened.
    EXPECT_TRUE(reader.opens(path));
  }
}

}  // namespace
