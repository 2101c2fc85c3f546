// Saves through the atomic file onto what a user's folder may hold: links
// of every kind, things that are no regular file, long names, files of
// another owner, and file systems without unnamed files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/DIBImage.h"
#include "core/TextPositions.h"
#include "imaging/AtomicFile.h"
#include "localization/Language.h"
#include "platform/ProgramFolder.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;
namespace fs = std::filesystem;

namespace {

// Both ways of making the temporary file: unnamed, and the named stand-in.
class AtomicFileTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { imaging::TAtomicFile::UseNamedTemporaryForTesting(GetParam()); }
  // The switch is static and outlives the test object, so it is put back for the tests that run
  // after this one.
  void TearDown() override { imaging::TAtomicFile::UseNamedTemporaryForTesting(false); }

  TTempDir dir;
  // The two pictures differ in width, 2 against 5, so the width read back tells whether the old or
  // the new one is in the file.
  std::unique_ptr<TDIBImage> old = MakeFlatPicture(2, 2, {1, 2, 3});
  std::unique_ptr<TDIBImage> picture = MakeFlatPicture(5, 3, {9, 8, 7});
};

// One way to lay out links. The returned file need not exist yet, as with the dangling link, where
// saving has to create it.
struct TLinkCase {
  const char* name;
  // Makes "save.bmp" in the folder and returns the file it must write.
  std::function<std::string(const TTempDir&, const TDIBImage& old)> make;
};

TEST_P(AtomicFileTest, SavingOntoALinkWritesTheFileItNamesAndKeepsTheLink) {
  const TLinkCase cases[] = {
      {"LinkToAFile",
       [](const TTempDir& d, const TDIBImage& old) {
         EXPECT_EQ(WriteFile(old, d.File("real.bmp"), ipWriteFlags), ipOk);
         // A relative target counts from the folder of the link, not from the current folder of
         // the process.
         fs::create_symlink("real.bmp", d.File("save.bmp"));
         return d.File("real.bmp");
       }},
      {"DanglingLink",
       [](const TTempDir& d, const TDIBImage&) {
         fs::create_symlink("new.bmp", d.File("save.bmp"));
         return d.File("new.bmp");
       }},
      {"ChainOfLinksIntoAnotherFolder",
       [](const TTempDir& d, const TDIBImage& old) {
         fs::create_directory(d.File("sub"));
         EXPECT_EQ(WriteFile(old, d.File("sub/real.bmp"), ipWriteFlags), ipOk);
         // The inner link names "real.bmp" relative to "sub". If it were resolved against the
         // folder of "save.bmp", the picture would land one folder too high and the old one would
         // stay in "sub".
         fs::create_symlink("real.bmp", d.File("sub/inner.bmp"));
         fs::create_symlink(d.File("sub/inner.bmp"), d.File("save.bmp"));
         return d.File("sub/real.bmp");
       }},
  };
  for (const TLinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir d;
    const std::string written = c.make(d, *old);
    ASSERT_EQ(WriteFile(*picture, d.File("save.bmp"), ipWriteFlags), ipOk);
    // Renaming a temporary file onto the link's own name would turn the link into a regular file.
    EXPECT_TRUE(fs::is_symlink(d.File("save.bmp")));
    const TReadResult read = ReadFile(written);
    ASSERT_EQ(read.code, ipOk);
    EXPECT_EQ(read.picture->Width(), 5);
    // No temporary file may stay behind under its own name.
    for (const std::string& name : d.Names()) EXPECT_EQ(name.find(".tintora-"), std::string::npos) << name;
  }
}

TEST_P(AtomicFileTest, OutputsThatAreNoRegularFileAreRefusedAtOnceAndKept) {
  TLanguage texts;
  ASSERT_TRUE(texts.LoadFromFile(ProgramDataFolder() + "Language/English.ini"));
  const std::string notAFile = SectionText(texts, ioNotRegularFile), loop = SectionText(texts, ioLinkLoop);
  // An empty text would make the comparisons below pass without proving anything.
  ASSERT_FALSE(notAFile.empty());
  ASSERT_FALSE(loop.empty());
  const struct {
    const char* name;
    std::function<void(const TTempDir&)> make;
    const std::string& text;
  } cases[] = {
      {"Fifo", [](const TTempDir& d) { ASSERT_EQ(::mkfifo(d.File("out.bmp").c_str(), 0644), 0); }, notAFile},
      {"Folder", [](const TTempDir& d) { fs::create_directory(d.File("out.bmp")); }, notAFile},
      {"LinkToAFifo",
       [](const TTempDir& d) {
         ASSERT_EQ(::mkfifo(d.File("pipe").c_str(), 0644), 0);
         fs::create_symlink("pipe", d.File("out.bmp"));
       },
       notAFile},
      {"Device", [](const TTempDir& d) { fs::create_symlink("/dev/null", d.File("out.bmp")); }, notAFile},
      {"LinkLoop",
       [](const TTempDir& d) {
         // Each link names the other, so following them never reaches a file.
         fs::create_symlink("other.bmp", d.File("out.bmp"));
         fs::create_symlink("out.bmp", d.File("other.bmp"));
       },
       loop},
      {"LinkToItself", [](const TTempDir& d) { fs::create_symlink("out.bmp", d.File("out.bmp")); }, loop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir d;
    c.make(d);
    const std::vector<std::string> before = d.Names();
    // symlink_status looks at the entry itself. Following the link would report the pipe or device
    // behind it, and fail for a loop.
    const fs::file_type type = fs::symlink_status(d.File("out.bmp")).type();
    EXPECT_EQ(WriteFile(*picture, d.File("out.bmp"), ipWriteFlags), ipOpenError);
    EXPECT_EQ(d.Names(), before);
    EXPECT_EQ(fs::symlink_status(d.File("out.bmp")).type(), type);
    // The code is ipOpenError in each case. The text differs because it also depends on what is
    // found at the path.
    EXPECT_EQ(TDIBImage::FileErrorText(ipOpenError, d.File("out.bmp"), true, texts), c.text);
  }
  // A plain failure to create names the folder and the right to write.
  EXPECT_EQ(TDIBImage::FileErrorText(ipOpenError, dir.File("no/such/a.bmp"), true, texts),
            SectionText(texts, ioCannotCreate));
  // The same path and code with false give the text for reading.
  EXPECT_EQ(TDIBImage::FileErrorText(ipOpenError, dir.File("no/such/a.bmp"), false, texts),
            SectionText(texts, ioOpenError));
}

TEST_P(AtomicFileTest, NamesOfEveryLegalLengthCanBeSaved) {
  // Common file systems allow 255 bytes in a name. A temporary name made by adding even the nine
  // characters ".tintora-" to the shortest name here would have 257.
  for (size_t length : {size_t(248), size_t(251), size_t(255)}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".png";
    ASSERT_EQ(WriteFile(*old, dir.File(name), ipWriteFlags), ipOk);
    // The first save creates the file and this one replaces it, so both paths meet the long name.
    ASSERT_EQ(WriteFile(*picture, dir.File(name), ipWriteFlags), ipOk);
    EXPECT_EQ(ReadFile(dir.File(name)).picture->Width(), 5);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
    fs::remove(dir.File(name));
  }
}

TEST_P(AtomicFileTest, ReplacedFileKeepsItsModeOwnerAndGroup) {
  const std::string name = dir.File("a.tif");
  ASSERT_EQ(WriteFile(*old, name, ipWriteFlags), ipOk);
  // An unusual mode: a new file under the common umask 022 would get 0644, so 0604 can only come
  // from the replaced file.
  ASSERT_EQ(::chmod(name.c_str(), 0604), 0);
  const bool root = ::geteuid() == 0;
  // Giving a file to another user needs root. Without it the mode is still checked and the test
  // ends early.
  if (root) {
    ASSERT_EQ(::chown(name.c_str(), 4321, 8765), 0);
  }
  ASSERT_EQ(WriteFile(*picture, name, ipWriteFlags), ipOk);
  struct stat info;
  ASSERT_EQ(::stat(name.c_str(), &info), 0);
  // The mask removes the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 07777, 0604u);
  if (!root) {
    std::printf("owner and group not changed: the test does not run as root\n");
    return;
  }
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 8765u);
}

TEST_P(AtomicFileTest, NewFileTakesTheUmaskAndTheUmaskStaysAsItWas) {
  const mode_t before = ::umask(027);
  ASSERT_EQ(WriteFile(*picture, dir.File("new.pcx"), ipWriteFlags), ipOk);
  // The umask can be read only by setting it, so this call fetches the value left by the save and
  // restores the earlier one together.
  const mode_t during = ::umask(before);
  EXPECT_EQ(during, mode_t(027));
  // 0666 without the bits of 027 is 0640.
  EXPECT_EQ(fs::status(dir.File("new.pcx")).permissions(), fs::perms(0640));
}

TEST_P(AtomicFileTest, WholeFileWriterReplacesOrKeepsTheOldBytes) {
  const std::string name = dir.File("params.tnp");
  const std::vector<uint8_t> first{1, 2, 3}, second{4, 5, 6, 7};
  ASSERT_EQ(imaging::WriteFileAtomically(name, first.data(), first.size()), ipOk);
  ASSERT_EQ(imaging::WriteFileAtomically(name, second.data(), second.size()), ipOk);
  EXPECT_EQ(ReadBytes(name), second);
  // The folder "none" is missing, and the failed call must leave nothing beside the first file.
  EXPECT_EQ(imaging::WriteFileAtomically(dir.File("none/x"), first.data(), first.size()), ipOpenError);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"params.tnp"});
}

INSTANTIATE_TEST_SUITE_P(Temporary, AtomicFileTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           // The same parameter that SetUp hands to the switch.
                           return info.param ? "Named" : "Unnamed";
                         });

}  // namespace
