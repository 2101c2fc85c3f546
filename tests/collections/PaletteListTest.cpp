/*
 * Tests the binary format of a colour collection, from single entries to whole files. Small
 * helpers append integers and strings to build files by hand; Load and Save run a TPaletteList
 * against memory streams, and TFullStream simulates a medium that runs out of room. Both old
 * version 1 files and version 2 files are read, but version 2 is what gets written. A failed load
 * empties the list, whereas a failed save keeps its entries, and both leave a status behind.
 */
#include "collections/PaletteList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void PutInt32(std::vector<uint8_t>& bytes, int32_t value) {
  // Copies the integer in the machine's own byte order, so the hand-built files match the format
  // on a little-endian machine, where the low byte comes first.
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + 4);
}
void PutString(std::vector<uint8_t>& bytes, const std::string& text) {
  PutInt32(bytes, int32_t(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// A header with the signature, the version and recognisable ignored bytes.
std::vector<uint8_t> Header(int32_t version, const char* signature = "TNPAL") {
  std::vector<uint8_t> bytes(signature, signature + 5);
  bytes.insert(bytes.end(), {0xA5, 0xA6, 0xA7});
  PutInt32(bytes, version);
  // These bytes equal their own offset, so a shifted or lost one shows up in a comparison.
  for (uint8_t b = 12; b < 32; ++b) bytes.push_back(b);
  return bytes;
}

// Version 1: two entries of Kind and Color with their comments.
std::vector<uint8_t> VersionOneFile() {
  std::vector<uint8_t> bytes = Header(1);
  PutInt32(bytes, 2);
  PutInt32(bytes, 0);
  PutInt32(bytes, int32_t(RGB(10, 20, 30)));
  PutString(bytes, "Sky\r\nclear");
  PutInt32(bytes, 3);
  PutInt32(bytes, int32_t(RGB(250, 240, 230)));
  PutString(bytes, "");
  return bytes;
}

bool Load(TPaletteList& list, const std::vector<uint8_t>& bytes) {
  TMemoryStream stream(bytes);
  return list.LoadFromStream(stream);
}

std::vector<uint8_t> Save(TPaletteList& list) {
  TMemoryStream stream;
  // EXPECT is needed here because a failing ASSERT returns without a value, which a function with
  // a result does not allow.
  EXPECT_TRUE(list.SaveToStream(stream));
  return stream.Bytes();
}

TEST(PaletteList, NewEntryIsKindZeroWithSecondColorAndZeroReserved) {
  const TPaletteColor entry = NewCollectionEntry(200, 100, 50, "Brick");
  EXPECT_EQ(entry.Kind, 0);
  // A COLORREF keeps red in the lowest byte: 0x32 is blue 50, 0x64 is green 100 and 0xC8 is red
  // 200.
  EXPECT_EQ(entry.Color, 0x003264C8u);
  EXPECT_EQ(entry.SecondColor, int32_t(entry.Color));
  EXPECT_EQ(entry.Reserved, (std::array<uint8_t, 16>{}));
  EXPECT_EQ(entry.Comment, "Brick");
}

TEST(PaletteList, EmptyCollectionIs36BytesAndReadsBackEmpty) {
  TPaletteList list;
  const std::vector<uint8_t> bytes = Save(list);
  ASSERT_EQ(bytes.size(), 36u);
  EXPECT_EQ(std::memcmp(bytes.data(), "TNPAL\0\0\0\2\0\0\0", 12), 0);
  // The remaining 24 bytes are the last 20 of the header and a count of zero.
  EXPECT_TRUE(std::all_of(bytes.begin() + 12, bytes.end(), [](uint8_t b) { return b == 0; }));
  TPaletteList back;
  // Gives the target an old entry, so the test also shows that loading replaces the contents
  // instead of adding to them.
  back.Add(std::make_unique<TPaletteColor>());
  EXPECT_TRUE(Load(back, bytes));
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_EQ(back.Status(), psOk);
}

TEST(PaletteList, SavedCollectionReadsBackWithEntriesAndHeader) {
  TPaletteList list;
  ASSERT_TRUE(Load(list, VersionOneFile()));
  TPaletteColor odd = NewCollectionEntry(1, 2, 3, "Odd\r\nkind");
  // Unusual values in Kind, SecondColor and Reserved must survive unchanged; they are stored, not
  // checked or normalised.
  odd.Kind = 7;
  odd.SecondColor = -5;
  for (size_t i = 0; i < odd.Reserved.size(); ++i) odd.Reserved[i] = uint8_t(0xF0 + i);
  list.Add(std::make_unique<TPaletteColor>(odd));
  const std::vector<uint8_t> bytes = Save(list);

  // 36 + 2 × (28 + 4 + comment) + the third entry.
  EXPECT_EQ(bytes.size(), 36u + (32 + 10) + (32 + 0) + (32 + 9));
  TPaletteList back;
  ASSERT_TRUE(Load(back, bytes));
  ASSERT_EQ(back.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(*back[i], *list[i]) << i;
  // Bytes 5–7 and 12–31 of the header read are written back; the version is 2.
  const std::vector<uint8_t> header = Header(2);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  EXPECT_EQ(back.Header(), list.Header());
}

TEST(PaletteList, VersionOneEntriesGetSecondColorAndZeroReserved) {
  TPaletteList list;
  ASSERT_TRUE(Load(list, VersionOneFile()));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0]->Kind, 0);
  EXPECT_EQ(list[0]->Color, RGB(10, 20, 30));
  EXPECT_EQ(list[0]->Comment, "Sky\r\nclear");
  EXPECT_EQ(list[1]->Kind, 3);
  EXPECT_EQ(list[1]->Comment, "");
  for (int i = 0; i < 2; ++i) {
    // Version 1 stores no second colour, so the loader copies it from Color.
    EXPECT_EQ(list[i]->SecondColor, int32_t(list[i]->Color));
    EXPECT_EQ(list[i]->Reserved, (std::array<uint8_t, 16>{}));
  }
}

TEST(PaletteList, EmptyCommentIsAZeroLengthWithoutText) {
  TPaletteList list;
  list.Add(std::make_unique<TPaletteColor>(NewCollectionEntry(1, 2, 3, "")));
  const std::vector<uint8_t> bytes = Save(list);
  ASSERT_EQ(bytes.size(), 36u + 28 + 4);
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
}

struct TBadFile {
  const char* name;
  std::vector<uint8_t> bytes;
  uint8_t status;
};

std::vector<TBadFile> BadFiles() {
  std::vector<TBadFile> files;
  // This file and the two with a bad version end right after the header, so the signature and
  // version must be judged before the count is read.
  files.push_back({"no signature", Header(2, "TNPAX"), psNotCollection});
  files.push_back({"version 3", Header(3), psBadVersion});
  files.push_back({"version 0", Header(0), psBadVersion});
  files.push_back({"empty file", {}, psReadError});
  std::vector<uint8_t> shortHeader = Header(2);
  // One byte short of the 32-byte header.
  shortHeader.resize(31);
  files.push_back({"ends inside the header", shortHeader, psReadError});
  files.push_back({"no count", Header(2), psReadError});
  std::vector<uint8_t> negative = Header(2);
  PutInt32(negative, -1);
  files.push_back({"negative count", negative, psReadError});
  // A count that the rest of the file cannot hold is refused before
  // anything is allocated.
  std::vector<uint8_t> huge = Header(2);
  PutInt32(huge, INT32_MAX);
  files.push_back({"impossible count", huge, psReadError});
  std::vector<uint8_t> insideEntry = VersionOneFile();
  // The file ends with the 4-byte length of the second comment, and one byte of it is left.
  insideEntry.resize(insideEntry.size() - 3);
  files.push_back({"ends inside an entry", insideEntry, psReadError});
  std::vector<uint8_t> insideComment = VersionOneFile();
  // Keeps the count, the first entry's Kind, Color and comment length, and 4 of its 10 comment
  // characters.
  insideComment.resize(36 + 8 + 4 + 4);
  files.push_back({"ends inside a comment", insideComment, psReadError});
  return files;
}

TEST(PaletteList, BadFilesFailWithTheirStatusAndLeaveTheListEmpty) {
  for (const TBadFile& file : BadFiles()) {
    SCOPED_TRACE(file.name);
    TPaletteList list;
    // The entry is there to be removed: a failed load must not leave the old collection in place.
    list.Add(std::make_unique<TPaletteColor>(NewCollectionEntry(9, 9, 9, "kept?")));
    EXPECT_FALSE(Load(list, file.bytes));
    EXPECT_EQ(list.Status(), file.status);
    EXPECT_TRUE(list.IsEmpty());
  }
}

// A stream that takes only so many bytes.
class TFullStream : public TStream {
 public:
  explicit TFullStream(size_t room) : room_(room) {}
  size_t Read(void*, size_t) override { return 0; }
  // Accepts what still fits and returns that number, so a writer learns of the failure from a
  // count below the one it asked for.
  size_t Write(const void*, size_t bytes) override {
    const size_t n = std::min(bytes, room_);
    room_ -= n;
    return n;
  }
  int64_t Remaining() const override { return 0; }

 private:
  size_t room_;
};

TEST(PaletteList, EveryFailureStatusHasItsText) {
  EXPECT_EQ(CollectionErrorText(psOk), std::nullopt);
  EXPECT_EQ(CollectionErrorText(psNotCollection), ctNotACollection);
  EXPECT_EQ(CollectionErrorText(psBadVersion), ctCollectionVersion);
  EXPECT_EQ(CollectionErrorText(psReadError), ctCollectionReadError);
  EXPECT_EQ(CollectionErrorText(psWriteError), ctCollectionWriteError);
}

TEST(PaletteList, WriteFailuresAreStatusFour) {
  TPaletteList list;
  list.Add(std::make_unique<TPaletteColor>(NewCollectionEntry(1, 2, 3, "comment")));
  // The room runs out in turn at the first byte, inside the header, inside the count, inside the
  // 28 fixed bytes of the entry, and after 3 of the 7 comment characters.
  for (size_t room : {size_t(0), size_t(31), size_t(33), size_t(36 + 20), size_t(36 + 32 + 3)}) {
    SCOPED_TRACE(room);
    TFullStream stream(room);
    EXPECT_FALSE(list.SaveToStream(stream));
    EXPECT_EQ(list.Status(), psWriteError);
    EXPECT_EQ(list.Count(), 1);
  }
}

TEST(PaletteList, FileRoundTrip) {
  const std::string path = ::testing::TempDir() + "/palette-list-test.col";
  TPaletteList list;
  list.Add(std::make_unique<TPaletteColor>(NewCollectionEntry(4, 5, 6, "file")));
  ASSERT_TRUE(list.SaveToFile(path));
  TPaletteList back;
  ASSERT_TRUE(back.LoadFromFile(path));
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(*back[0], *list[0]);
  // With the file gone, the next load must fail even though the list was filled successfully
  // before.
  std::remove(path.c_str());
  EXPECT_FALSE(back.LoadFromFile(path));
}

}  // namespace
