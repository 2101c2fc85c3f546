/*
 * Feeds ini text to TProfileFile, mostly from memory through Parse, and reads it back as section
 * names, key names, section values and single strings. The lists and the single reads are checked
 * against each other, because a name can be cut or repeated in a list while a lookup by name still
 * finds the first full match. The size limits are tried with names and values built just long
 * enough to cross them. Loading comes before reading, and one test also loads from disk.
 */
#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using Strings = std::vector<std::string>;

TProfileFile Parse(std::string_view text) {
  TProfileFile file;
  // An ASSERT needs a function that returns void, so a failed load is recorded here and the test
  // goes on with the returned file.
  EXPECT_TRUE(file.LoadFromBytes(text));
  return file;
}

TEST(ProfileFile, SectionsAndKeysInFileOrder) {
  const TProfileFile file = Parse(
      "\xEF\xBB\xBF"
      "orphan=before any section\r\n"
      "; a comment\r\n"
      "[First]\r\n"
      "  b = two  \r\n"
      "\r\n"
      "a=one\n"
      ";c=commented out\n"
      "no equals sign here\n"
      "=no name\n"
      "d=\n"
      "[ Second ]\r"
      "x=\"  quoted  \"\r"
      "y='single'\r"
      "z=\"unbalanced\r"
      "[Third=not a section\r"
      "w=a ; semicolon stays\n"
      "[]\n"
      "lost=in a section without a name\n");
  // The key before the first header and the one under [] belong to no listed section; [] also ends
  // Second, or "lost" would show up among its keys.
  EXPECT_EQ(file.SectionNames(), (Strings{"First", "Second"}));
  EXPECT_EQ(file.KeyNames("First"), (Strings{"b", "a", "d"}));
  EXPECT_EQ(file.SectionValues("First"), (Strings{"two", "one", ""}));
  // A header without its closing bracket is an ordinary line, so "[Third=not a section" becomes
  // the key "[Third" of Second.
  EXPECT_EQ(file.KeyNames("Second"), (Strings{"x", "y", "z", "[Third", "w"}));
  // A matching pair of quotes is taken off and the blanks inside it stay; a lone quote is part of
  // the value.
  EXPECT_EQ(file.SectionValues("Second"),
            (Strings{"  quoted  ", "single", "\"unbalanced", "not a section", "a ; semicolon stays"}));
  EXPECT_EQ(file.ReadString("Nowhere", "a", "default"), "default");
  EXPECT_EQ(file.ReadString("First", "missing", "default"), "default");
}

TEST(ProfileFile, NamesIgnoreLetterCaseAndTheFirstOccurrenceWins) {
  const TProfileFile file = Parse(
      "[main menu]\n"
      "Key=first\n"
      "other=x\n"
      "KEY=second\n"
      "[MAIN MENU]\n"
      "key=from the second section\n");
  // Both sections are listed, and both give the keys of the first one.
  EXPECT_EQ(file.SectionNames(), (Strings{"main menu", "MAIN MENU"}));
  EXPECT_EQ(file.KeyNames("Main Menu"), (Strings{"Key", "other", "KEY"}));
  // The third value is "first" and not "second": values are looked up by the listed names, and KEY
  // finds the earlier Key.
  EXPECT_EQ(file.SectionValues("Main Menu"), (Strings{"first", "x", "first"}));
  EXPECT_EQ(file.ReadString(" MAIN menu ", "key"), "first");
}

TEST(ProfileFile, ValuesAreReadUpTo1023Characters) {
  const std::string ascii(1500, 'v');
  std::string umlauts;
  for (int i = 0; i < 1500; ++i) umlauts += "ä";
  const TProfileFile file =
      Parse("[S]\nascii=" + ascii + "\numlauts=" + umlauts + "\nquoted=\"" + ascii + "\"\n");
  EXPECT_EQ(file.ReadString("S", "ascii"), ascii.substr(0, 1023));
  // The limit counts characters, not bytes: 1023 umlauts of two bytes each make 2046 bytes.
  EXPECT_EQ(file.ReadString("S", "umlauts"), umlauts.substr(0, 2 * 1023));
  // The quotes come off before the cut; otherwise the opening one would use up a place and leave
  // 1022 letters.
  EXPECT_EQ(file.ReadString("S", "quoted"), ascii.substr(0, 1023));
  EXPECT_EQ(file.SectionValues("S")[0].size(), 1023u);
}

// 99-character names take 100 bytes each in a name list of 8192 bytes.
std::string Name(char c, int i) { return std::string(95, c) + std::to_string(1000 + i); }

TEST(ProfileFile, KeyListHoldsAtMost8192Bytes) {
  std::string text = "[S]\n";
  // Adding 1000 in Name keeps the number at four digits, so the names have equal length and the
  // arithmetic below holds.
  for (int i = 0; i < 100; ++i) text += Name('k', i) + "=" + std::to_string(i) + "\n";
  const TProfileFile file = Parse(text);
  const Strings keys = file.KeyNames("S");
  // 81 names fill 8100 bytes; the 82nd is cut to the 90 characters that
  // leave room for its zero and the list's, and nothing follows it.
  ASSERT_EQ(keys.size(), 82u);
  EXPECT_EQ(keys[80], Name('k', 80));
  EXPECT_EQ(keys[81], Name('k', 81).substr(0, 90));
  const Strings values = file.SectionValues("S");
  ASSERT_EQ(values.size(), 82u);
  EXPECT_EQ(values[80], "80");
  EXPECT_EQ(values[81], "");  // the cut name names no key
  // A key beyond the list can still be read by its name.
  EXPECT_EQ(file.ReadString("S", Name('k', 99)), "99");
}

TEST(ProfileFile, SectionListHoldsAtMost8192Bytes) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "[" + Name('s', i) + "]\nk=" + std::to_string(i) + "\n";
  const TProfileFile file = Parse(text);
  const Strings sections = file.SectionNames();
  ASSERT_EQ(sections.size(), 82u);
  EXPECT_EQ(sections[80], Name('s', 80));
  EXPECT_EQ(sections[81], Name('s', 81).substr(0, 90));
  // The section list is cut, but a lookup by name still reaches the last section.
  EXPECT_EQ(file.ReadString(Name('s', 99), "k"), "99");
}

TEST(ProfileFile, CutNamesNeverSplitACharacter) {
  // "a" and 4096 two-byte characters: 8193 bytes, of which 8190 would fit.
  std::string name = "a";
  for (int i = 0; i < 4096; ++i) name += "é";
  const TProfileFile file = Parse("[S]\n" + name + "=v\n");
  const Strings keys = file.KeyNames("S");
  ASSERT_EQ(keys.size(), 1u);
  // The "a" and 4094 characters make 8189 bytes; the next character would need bytes 8190 and
  // 8191, one more than fits.
  EXPECT_EQ(keys[0], name.substr(0, 8189));  // cut before the character that would be split
}

TEST(ProfileFile, RefusesWhatItCannotRead) {
  TProfileFile file;
  EXPECT_FALSE(file.LoadFromFile("/nonexistent/folder/English.ini"));
  EXPECT_FALSE(file.LoadFromFile(std::filesystem::temp_directory_path().string()));  // a folder
  EXPECT_FALSE(file.LoadFromFile("/dev/zero"));                                      // not a regular file
  // Line feeds alone would be harmless content, so the one byte above the limit is what gets this
  // refused.
  EXPECT_FALSE(file.LoadFromBytes(std::string(TProfileFile::kMaxFileBytes + 1, '\n')));
  // The refused loads have left no sections behind in the object.
  EXPECT_TRUE(file.SectionNames().empty());

  // The process id keeps test runs at the same time from sharing the file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("tintora-profile-test-" + std::to_string(::getpid()) + ".ini");
  // The unnamed stream is closed at the end of this statement, so the text is on disk before it is
  // loaded.
  std::ofstream(path) << "[S]\nk=v\n";
  EXPECT_TRUE(file.LoadFromFile(path.string()));
  EXPECT_EQ(file.ReadString("s", "K"), "v");
  std::filesystem::remove(path);
}

TEST(ProfileFile, ZeroBytesEndNamesAndValues) {
  // The length is given because the literal holds zero bytes: 6 for the header line and 12 for the
  // key line.
  const TProfileFile file = Parse(std::string("[S\0x]\nab\0cd=ef\0gh\n", 18));
  // The name stops at the zero although the closing bracket comes later, and key and value are cut
  // in the same way.
  EXPECT_EQ(file.SectionNames(), (Strings{"S"}));
  EXPECT_EQ(file.KeyNames("S"), (Strings{"ab"}));
  EXPECT_EQ(file.ReadString("S", "ab"), "ef");
}

}  // namespace
