// Loading and saving collection files through the commands: what the user
// sees (entries, selection, hint, error boxes) and what lands on the disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <QFile>
#include <cstring>
#include <fstream>

#include "tests/shell/collectioncommands/CollectionFixture.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The four bytes are written in the machine's own order, just as they lie in memory.
void PutInt32(TBytes& bytes, int32_t value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + 4);
}
// Strings are stored as a length followed by the bytes, with no terminator, so an empty comment
// takes four bytes.
void PutString(TBytes& bytes, const std::string& text) {
  PutInt32(bytes, int32_t(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
}
// A header with recognisable bytes where the format ignores them.
TBytes Header(int32_t version, const char* signature = "TNPAL") {
  // Exactly five characters are copied, so a signature passed in must have at least five. The
  // header comes to 5 + 3 + 4 + 20 = 32 bytes.
  TBytes bytes(signature, signature + 5);
  bytes.insert(bytes.end(), {0xA5, 0xA6, 0xA7});
  PutInt32(bytes, version);
  for (uint8_t b = 12; b < 32; ++b) bytes.push_back(b);
  return bytes;
}
// Two entries in the old layout: kind, colour, then the comment with its length. The entries start
// at offset 36, after the 32-byte header and the count; the truncation cases below count from
// there.
TBytes VersionOneFile() {
  TBytes bytes = Header(1);
  PutInt32(bytes, 2);
  PutInt32(bytes, 4);
  PutInt32(bytes, int32_t(RGB(10, 20, 30)));
  PutString(bytes, "Sky\r\nclear");
  PutInt32(bytes, 0);
  PutInt32(bytes, int32_t(RGB(250, 240, 230)));
  PutString(bytes, "");
  return bytes;
}

void WriteFile(const std::string& path, const TBytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
TBytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), {});
}

// Writes beyond `bytes` fail while it lives, as on a full disk.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // A write past the limit raises SIGXFSZ, which ends the process by default. When the signal is
    // ignored, the write returns an error instead, and that is what the code under test must
    // handle.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

TEST(CollectionFiles, SavedCollectionReadsBackWithEntriesAndHeader) {
  TCollectionFixture f;
  const std::string path = f.File("Mine.col");
  WriteFile(path, VersionOneFile());
  ASSERT_TRUE(f.commands.LoadCollectionFile(path));
  // Unusual values in every field show that saving keeps what it does not interpret.
  TPaletteColor odd = NewCollectionEntry(1, 2, 3, "Odd\r\nkind");
  odd.Kind = 7;
  odd.SecondColor = -5;
  for (size_t i = 0; i < odd.Reserved.size(); ++i) odd.Reserved[i] = uint8_t(0xF0 + i);
  f.palette.AddColor(odd);
  ASSERT_TRUE(f.palette.Modified());

  const std::string copy = f.File("Copy.col");
  ASSERT_TRUE(f.commands.SaveCollectionFile(copy));
  EXPECT_FALSE(f.palette.Modified());
  EXPECT_EQ(f.commands.CollectionFileName(), copy);
  EXPECT_EQ(f.palette.toolTip(), "Copy.col");

  const TBytes bytes = ReadFile(copy);
  // The source was a version 1 file, yet the copy must say version 2. The other header bytes are
  // expected unchanged from the loaded file.
  const TBytes header = Header(2);
  // 36 is the header plus the count. The check also keeps std::equal from reading past the end of
  // a file that is too short.
  ASSERT_GE(bytes.size(), 36u);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin())) << "bytes 5-7 and 12-31 are kept";
  // Three entries of 28 bytes with their comments.
  EXPECT_EQ(bytes.size(), 36u + 3 * (28 + 4) + 10 + 0 + 9);

  // A second fixture starts empty, so all it shows must come from the file.
  TCollectionFixture g;
  ASSERT_TRUE(g.commands.LoadCollectionFile(copy));
  ASSERT_EQ(g.palette.List().Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(*g.palette.List()[i], *f.palette.List()[i]) << i;
  EXPECT_EQ(g.palette.List().Header(), f.palette.List().Header());
  EXPECT_EQ(g.palette.PressedButton(), 0);
  EXPECT_FALSE(g.palette.Modified());
}

// Version 1 entries have no second colour and no reserved bytes. Loading fills them in: the second
// colour becomes a copy of the colour, and the reserved bytes become zero.
TEST(CollectionFiles, VersionOneFileCompletesItsEntries) {
  TCollectionFixture f;
  const std::string path = f.File("Old.col");
  WriteFile(path, VersionOneFile());
  ASSERT_TRUE(f.commands.LoadCollectionFile(path));
  ASSERT_EQ(f.palette.List().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const TPaletteColor& entry = *f.palette.List()[i];
    EXPECT_EQ(entry.SecondColor, int32_t(entry.Color));
    EXPECT_EQ(entry.Reserved, (std::array<uint8_t, 16>{}));
  }
  EXPECT_EQ(f.palette.List()[0]->Kind, 4);
  EXPECT_EQ(f.palette.List()[0]->Comment, "Sky\r\nclear");
  EXPECT_TRUE(f.errors.empty());
  EXPECT_EQ(f.lbRGB.text(), "R:10, G:20, B:30");
  EXPECT_EQ(f.palette.toolTip(), "Old.col");
}

struct TDamagedCase {
  const char* Name;
  TBytes Bytes;
  int Text;  // Common position
};

TEST(CollectionFiles, DamagedFileShowsItsErrorAndLeavesAnEmptyCollection) {
  TBytes truncatedEntry = VersionOneFile();
  // Ends after the four bytes of the kind and two of the four bytes of the colour.
  truncatedEntry.resize(36 + 6);
  TBytes truncatedComment = VersionOneFile();
  // Kind and colour (8 bytes) and the length (4) are whole, but only two of the ten announced
  // comment characters follow.
  truncatedComment.resize(36 + 8 + 4 + 2);
  TBytes hugeCount = Header(2);
  // The largest positive count with no entry behind it has to end in the ordinary read error.
  PutInt32(hugeCount, 0x7FFFFFFF);
  const TDamagedCase cases[] = {
      {"signature", Header(2, "TNPAX"), 38},
      {"version", Header(3), 39},
      {"short header", TBytes{'T', 'N', 'P', 'A', 'L'}, 24},
      {"ends inside an entry", truncatedEntry, 24},
      {"ends inside a comment", truncatedComment, 24},
      {"count beyond the file", hugeCount, 24},
  };
  for (const TDamagedCase& c : cases) {
    TCollectionFixture f;
    // The palette starts with entries, a name and the modified flag, so the checks can tell that a
    // damaged file clears all three and does not leave the former collection half in place.
    f.Fill(3);
    f.commands.SetCollectionFileName(f.File("Before.col"));
    f.palette.SetModified(true);
    const std::string path = f.File("Damaged.col");
    WriteFile(path, c.Bytes);
    EXPECT_FALSE(f.commands.LoadCollectionFile(path)) << c.Name;
    EXPECT_EQ(f.errors, std::vector<QString>{f.Common(c.Text)}) << c.Name;
    EXPECT_TRUE(f.palette.IsEmpty()) << c.Name;
    EXPECT_EQ(f.palette.PressedButton(), -1) << c.Name;
    EXPECT_EQ(f.commands.CollectionFileName(), "") << c.Name;
    EXPECT_EQ(f.palette.toolTip(), "") << c.Name;
    EXPECT_FALSE(f.palette.Modified()) << c.Name;
    EXPECT_EQ(f.lbRGB.text(), "") << c.Name;
  }
}

// Unlike a damaged file, a missing one shows no error and leaves entries and selection alone. Only
// the name goes, and the tool tip with it.
TEST(CollectionFiles, MissingFileClearsTheNameButKeepsTheEntries) {
  TCollectionFixture f;
  f.Fill(3);
  f.palette.SetPressedButton(2);
  f.commands.SetCollectionFileName(f.File("Before.col"));
  EXPECT_FALSE(f.commands.LoadCollectionFile(f.File("Gone.col")));
  EXPECT_EQ(f.commands.CollectionFileName(), "");
  EXPECT_EQ(f.palette.toolTip(), "");
  EXPECT_EQ(f.palette.List().Count(), 3);
  EXPECT_EQ(f.palette.PressedButton(), 2);
  EXPECT_TRUE(f.errors.empty());

  // An empty name loads nothing and keeps everything too.
  EXPECT_FALSE(f.commands.LoadCollectionFile(""));
  EXPECT_EQ(f.palette.List().Count(), 3);
  EXPECT_TRUE(f.errors.empty());
}

TEST(CollectionFiles, FailedWriteKeepsTheOldFileAndTheChangedState) {
  TCollectionFixture f;
  const std::string path = f.File("Keep.col");
  f.Fill(1);
  ASSERT_TRUE(f.commands.SaveCollectionFile(path));
  const TBytes before = ReadFile(path);
  // Each of these entries takes 28 + 4 + 200 = 232 bytes, so the new collection needs more than
  // 9000 bytes and cannot fit under the limit set below.
  for (int i = 0; i < 40; ++i) f.commands.AddColorToCollection(1, 2, 3, std::string(200, 'x'));
  {
    // The old file has 36 + 28 + 4 + 2 = 70 bytes, so writing fails after 170. A save straight
    // into the old file would have overwritten it by then. The block ends the limit before
    // anything else is written.
    TFileSizeLimit full(before.size() + 100);
    EXPECT_FALSE(f.commands.SaveCollectionFile(path));
  }
  EXPECT_EQ(f.errors, std::vector<QString>{f.Common(25)});
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_TRUE(f.palette.Modified());
  // The name stays because the collection still belongs to that file, and the modified flag stays
  // so that a later exit knows there is something to save.
  EXPECT_EQ(f.commands.CollectionFileName(), path);
  EXPECT_EQ(f.palette.List().Count(), 41);
}

TEST(CollectionFiles, FileThatCannotBeCreatedIsReported) {
  TCollectionFixture f;
  f.Fill(2);
  f.palette.SetModified(true);
  // The parent folder does not exist. The failed save must not take over the new name, so the
  // collection remains unnamed.
  EXPECT_FALSE(f.commands.SaveCollectionFile(f.File("no such folder/New.col")));
  EXPECT_EQ(f.errors, std::vector<QString>{f.Common(25)});
  EXPECT_TRUE(f.palette.Modified());
  EXPECT_EQ(f.commands.CollectionFileName(), "");
}

}  // namespace
