// Example scripts and their ".shw" files: the layout, header-only loads,
// note languages, open-file names, the refusal of damaged files, and the
// text form of tintora-cli example.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "examples/ExampleText.h"
#include "examples/InitialState.h"
#include "examples/ShowCom.h"

namespace fs = std::filesystem;

namespace {

// The test's own folder, removed when the test program ends.
const fs::path& Root() {
  static const struct TRoot {
    // The process number in the name keeps test programs that run at the same time out of each
    // other's folders.
    fs::path Path = fs::temp_directory_path() / ("tintora-show-" + std::to_string(getpid()));
    ~TRoot() {
      // With an error_code the removal reports a failure without throwing, which matters in a
      // destructor that runs at program end.
      std::error_code ignored;
      fs::remove_all(Path, ignored);
    }
  } root;
  return root.Path;
}

// Gives a test a folder by name, made on first use. An existing folder is no error, but its files
// stay, so tests with different files use different names.
fs::path Folder(const std::string& name) {
  const fs::path folder = Root() / name;
  fs::create_directories(folder);
  return folder;
}

std::vector<uint8_t> Bytes(const TShowList& show) {
  // Saves a copy, because a write sets the version in the header and the list passed in is const.
  // The helper returns a value, so it has to use EXPECT: an ASSERT works just in functions that
  // return void.
  TShowList copy;
  copy.Assign(show);
  TMemoryStream stream;
  EXPECT_TRUE(copy.SaveToStream(stream));
  return stream.Bytes();
}

std::vector<uint8_t> FileBytes(const fs::path& file) {
  // Binary mode keeps the bytes unchanged. A file that can't be opened gives an empty vector and
  // no error.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement and
  // can be loaded straight after.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A script with three languages, a note, a mouse command, a delay and an
// opened image.
void MakeScript(TShowList& show) {
  // Starts from nothing, so that it can also refill a list in use. The resulting order, note 0,
  // mouse 1, delay 2, open file 3, is what the tests index by, and the byte offsets in the tests
  // are counted from exactly these texts.
  show.Clear();
  show.Header.ScreenWidth = 1280;
  show.Header.ScreenHeight = 800;
  for (const char* language : {"English", "Deutsch", "Français"}) show.AddLanguage(language);
  show.InitialState = {1, 2, 3, 4, 5};
  // The note is written for "Deutsch", the second of three languages. Its items for the other two
  // stay empty, which the layout test counts as 8 bytes each.
  show.SetLanguageIndex(1);
  show.InsertNote("Drücken Sie Start", 2500, 0);
  TShowMouse click;
  click.Event = meLButtonClick;
  click.Target = snStart;
  click.X = 7;
  click.Y = -3;
  click.ScaleX = click.ScaleY = 1;
  show.AddMouse(click);
  show.AddDelay(1000);
  // The folder is there to be dropped: a saved script holds just "coffee.jpg".
  show.AddOpenFile("/elsewhere/pictures/coffee.jpg");
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset) {
  int32_t value = 0;
  // Copied byte by byte since the offset need not be aligned for an int32_t. There is no check of
  // the range, so the caller must know that four bytes follow the offset.
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// The languages begin after 6 bytes of signature and 92 bytes of header, at offset 98.
constexpr size_t kLanguagesOffset = 6 + 92;

}  // namespace

TEST(ShowListTest, TheFileLayoutIsSignatureHeaderLanguagesStateAndCommands) {
  TShowList show;
  MakeScript(show);
  const std::vector<uint8_t> bytes = Bytes(show);
  // Guards the fixed offsets read first. The later ones rely on the counts checked along the way.
  ASSERT_GE(bytes.size(), kLanguagesOffset + 4u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "TNSHOW");
  EXPECT_EQ(Int32At(bytes, 6), 5);  // the version, set by every write
  EXPECT_EQ(Int32At(bytes, 10), 1280);
  EXPECT_EQ(Int32At(bytes, kLanguagesOffset), 3);
  // "English" "Deutsch" "Français" (9 bytes of UTF-8), then the 5 state bytes.
  const size_t state = kLanguagesOffset + 4 + (4 + 7) + (4 + 7) + (4 + 9);
  // The three names take 11, 11 and 13 bytes with their lengths, so the state's size stands at 98
  // + 4 + 35 = 137. After that size and the 5 state bytes the command count follows at 146.
  EXPECT_EQ(Int32At(bytes, state), 5);
  const size_t commands = state + 4 + 5;
  EXPECT_EQ(Int32At(bytes, commands), 4);
  // The note: kind 1, three items, the first two empty ...
  EXPECT_EQ(bytes[commands + 4], 1);
  EXPECT_EQ(Int32At(bytes, commands + 5), 3);
  // An item is a 4-byte time, a 4-byte text length and the text. The first item is 8 bytes, the
  // German one 8 + 18, as its "ü" takes two bytes, and the third 8 again, so the mouse command
  // begins at 197.
  const size_t mouse = commands + 5 + 4 + 8 + (8 + 18) + 8;
  EXPECT_EQ(Int32At(bytes, commands + 5 + 4 + 8), 2500);
  // ... the 40-byte mouse command, the 8-byte delay, the open-file command.
  EXPECT_EQ(bytes[mouse], 0);
  EXPECT_EQ(bytes[mouse + 1], meLButtonClick);
  EXPECT_EQ(bytes[mouse + 2], snStart);
  EXPECT_EQ(Int32At(bytes, mouse + 8), -3);
  EXPECT_EQ(Int32At(bytes, mouse + 12), -1);
  EXPECT_EQ(bytes[mouse + 16], 1);
  EXPECT_EQ(bytes[mouse + 40], 2);
  // A command begins with its kind byte, and its first number stands 4 bytes further on: the delay
  // at mouse + 40 has its time at mouse + 44, the open-file command at mouse + 48 has its name's
  // length at mouse + 52.
  EXPECT_EQ(Int32At(bytes, mouse + 44), 1000);
  EXPECT_EQ(bytes[mouse + 48], 3);
  EXPECT_EQ(Int32At(bytes, mouse + 52), int32_t(std::strlen("coffee.jpg")));
  EXPECT_EQ(std::string(bytes.end() - 10, bytes.end()), "coffee.jpg");
}

TEST(ShowListTest, OnlyVersionFiveIsRead) {
  TShowList show;
  MakeScript(show);
  const fs::path folder = Folder("versions");
  for (const int32_t version : {4, 5, 6}) {
    SCOPED_TRACE(version);
    std::vector<uint8_t> bytes = Bytes(show);
    // The version is the first number of the header, right after the signature. It has to be
    // changed in the finished bytes, as a write sets it to 5 whatever the header held.
    std::memcpy(bytes.data() + 6, &version, 4);
    const fs::path file = folder / "example.shw";
    WriteBytes(file, bytes);
    TShowList read;
    EXPECT_EQ(read.LoadFromFile(file.string()), version == 5);
    EXPECT_EQ(read.LastError(), version == 5 ? seNone : seVersion);
    EXPECT_EQ(read.Count(), version == 5 ? 4 : 0);
    // A refused file doesn't become the list's own: FileName stays empty and the path is found in
    // ErrorFileName(), for the message.
    EXPECT_EQ(read.FileName, version == 5 ? file.string() : "");
    if (version != 5) {
      EXPECT_EQ(read.ErrorFileName(), file.string());
    }
  }
}

TEST(ShowListTest, AHeaderOnlyLoadReadsNoCommandsAndAFullLoadThenReadsThem) {
  TShowList show;
  MakeScript(show);
  SetShowTitle(show.Header, "Coffee");
  const fs::path file = Folder("header") / "example.shw";
  ASSERT_TRUE(show.SaveToFile(file.string()));
  TShowList read;
  ASSERT_TRUE(read.LoadHeaderFromFile(file.string()));
  // The flag is down again once the header load is over. If it stayed set, the full load below on
  // the same list would stop after the languages.
  EXPECT_FALSE(read.HeaderOnly);
  EXPECT_EQ(ShowTitle(read.Header), "Coffee");
  EXPECT_EQ(read.Languages.size(), 3u);
  EXPECT_EQ(read.Count(), 0);
  EXPECT_TRUE(read.InitialState.empty());
  ASSERT_TRUE(read.LoadFromFile(file.string()));
  EXPECT_EQ(read.Count(), 4);
  EXPECT_EQ(read.InitialState, show.InitialState);
  // The bytes agree although the two lists hold different paths for coffee.jpg, one under
  // /elsewhere and one beside the example, because just the bare name is written.
  EXPECT_EQ(Bytes(read), Bytes(show));
}

TEST(ShowListTest, EveryNoteHasOneItemPerLanguageAfterLanguagesChange) {
  TShowList show;
  MakeScript(show);
  show.SetLanguageIndex(0);
  // Placed at 1, behind the German note, so the script now has notes at 0 and 1, each written in a
  // different language.
  show.InsertNote("Press Start", 3000, 1);
  const fs::path file = Folder("languages") / "example.shw";
  ASSERT_TRUE(show.SaveToFile(file.string()));
  TShowList read;
  ASSERT_TRUE(read.LoadFromFile(file.string()));
  for (int i : {0, 1}) ASSERT_EQ(TShowList::AsNote(read[i])->Notes.Count(), 3);
  // Adds a fourth language to a script that already has notes. After a save and a load both must
  // have a fourth item, and it must be empty.
  read.AddLanguage("Italiano");
  ASSERT_TRUE(read.SaveToFile(file.string()));
  TShowList again;
  ASSERT_TRUE(again.LoadFromFile(file.string()));
  ASSERT_EQ(again.Languages.size(), 4u);
  for (int i : {0, 1}) {
    const TNoteList& notes = TShowList::AsNote(again[i])->Notes;
    ASSERT_EQ(notes.Count(), 4);
    EXPECT_EQ(*notes[3], TNoteItem{});
  }
  again.SetLanguageIndex(1);
  int32_t time = 0;
  std::string text;
  again.GetNote(again[0], time, text);
  EXPECT_EQ(time, 2500);
  EXPECT_EQ(text, "Drücken Sie Start");
  // Deleting a language deletes its item in every note.
  again.DeleteLanguage(0);
  EXPECT_EQ(TShowList::AsNote(again[1])->Notes.Count(), 3);
  // With "English" gone the German items move from index 1 to 0, so the same text is now found
  // under language 0.
  again.SetLanguageIndex(0);
  again.GetNote(again[0], time, text);
  EXPECT_EQ(text, "Drücken Sie Start");
}

TEST(ShowListTest, ALanguageNamedAgainInOtherLetterCaseChangesNothing) {
  TShowList show;
  MakeScript(show);
  const std::vector<uint8_t> before = Bytes(show);
  show.AddLanguage("english");
  // The "Ç" shows that the comparison ignores case beyond the ASCII letters too. The first
  // spelling is kept, as the unchanged bytes prove.
  show.AddLanguage("FRANÇAIS");
  EXPECT_EQ(show.Languages.size(), 3u);
  EXPECT_EQ(Bytes(show), before);
}

TEST(ShowListTest, NotesNeedAValidLanguage) {
  TShowList show;
  // With no language there is no item to hold the text, so nothing is inserted and the result is
  // -1, where a successful insert returns the new index.
  EXPECT_EQ(show.InsertNote("text", 100, 0), -1);
  EXPECT_EQ(show.Count(), 0);
  EXPECT_EQ(show.GetLanguageIndex(), -1);
  show.AddDelay(10);
  int32_t time = 5;
  std::string text = "x";
  // Asked about a command that isn't a note, GetNote clears both results. The values 5 and "x" are
  // there to show that it writes them and doesn't leave them alone.
  show.GetNote(show[0], time, text);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(text, "");
  show.AddLanguage("English");
  show.SetLanguageIndex(3);
  EXPECT_EQ(show.GetLanguageIndex(), 0);
  EXPECT_EQ(show.InsertNote("first", 100, 0), 0);
  // A position past the end means the end: the list holds the first note and the delay, so 99
  // becomes 2.
  EXPECT_EQ(show.InsertNote("last", 100, 99), 2);
  EXPECT_FALSE(show.HasSeveralLanguages());
}

TEST(ShowListTest, OpenedImagesAreStoredBareAndReadBackBesideTheExample) {
  TShowList show;
  MakeScript(show);
  const fs::path folder = Folder("open");
  const fs::path file = folder / "example.shw";
  ASSERT_TRUE(show.SaveToFile(file.string()));
  const std::vector<uint8_t> bytes = FileBytes(file);
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), std::begin("elsewhere"), std::end("elsewhere") - 1),
            bytes.end());
  TShowList read;
  ASSERT_TRUE(read.LoadFromFile(file.string()));
  // The cast is unchecked and relies on the open-file command being number 3 of MakeScript. The
  // folder comes from where the example was loaded, not from where the picture once lay.
  EXPECT_EQ(static_cast<const TShowCmdOpenFile*>(read[3])->FileName, (folder / "coffee.jpg").string());
}

TEST(ShowListTest, AStoredNameWithFoldersStillOpensBesideTheExample) {
  TShowList show;
  show.Header.Version = 5;
  show.AddOpenFile("x");
  std::vector<uint8_t> bytes = Bytes(show);
  // The bare name "x" becomes "../../etc/x".
  const std::string name = "../../etc/x";
  // The open-file command comes last, so the bytes end with the 4-byte length and the single
  // letter "x". Those five go, and the length 11 and the longer name take their place.
  bytes.resize(bytes.size() - 5);
  const int32_t length = int32_t(name.size());
  bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&length),
               reinterpret_cast<const uint8_t*>(&length) + 4);
  bytes.insert(bytes.end(), name.begin(), name.end());
  const fs::path file = Folder("folders") / "example.shw";
  WriteBytes(file, bytes);
  TShowList read;
  ASSERT_TRUE(read.LoadFromFile(file.string()));
  // Just the last part of the stored name counts. The folders in front of it are dropped on
  // loading, so "../../etc/x" is looked for as "x" beside the example.
  EXPECT_EQ(static_cast<const TShowCmdOpenFile*>(read[0])->FileName, (file.parent_path() / "x").string());
}

TEST(ShowListTest, AnEmptyInitialStateIsStoredAsSizeZero) {
  TShowList show;
  show.AddLanguage("English");
  const std::vector<uint8_t> bytes = Bytes(show);
  const size_t state = kLanguagesOffset + 4 + 4 + 7;
  // One language of 7 letters puts the state at 98 + 4 + 11 = 113. Two zero numbers follow, the
  // state's size and the command count, and the file ends at 121 bytes.
  ASSERT_EQ(bytes.size(), state + 4 + 4);
  EXPECT_EQ(Int32At(bytes, state), 0);
  EXPECT_EQ(Int32At(bytes, state + 4), 0);
}

TEST(ShowListTest, NamesOfEventsAndTargets) {
  EXPECT_EQ(MouseEventName(meLButtonDblClk), "LBUTTONDBLCLK");
  EXPECT_EQ(MouseEventName(meMoveWindow), "MOVEWINDOW");
  EXPECT_EQ(MouseEventName(0x80 | meRButtonClick), "RBUTTONCLICK");  // the low seven bits
  // Codes without a name give an empty string. 255 belongs here as well, since its low seven bits
  // are 127.
  for (uint8_t code : {10, 11, 127, 255}) EXPECT_EQ(MouseEventName(code), "") << int(code);
  EXPECT_EQ(TargetName(snInformation), "snInformation");
  EXPECT_EQ(TargetName(29), "");
  EXPECT_EQ(TargetName(snCreateNewImage), "snCreateNewImage");
  EXPECT_EQ(TargetName(snGammasPanel), "snGammasPanel");
  EXPECT_EQ(TargetName(45), "");
  EXPECT_EQ(TargetName(0x80 | snStart), "snStart");
  EXPECT_EQ(TargetCode("snStart"), snStart);
  // Several codes have the empty name, 29 and 45 among them, so looking up an empty name must find
  // none of them.
  EXPECT_EQ(TargetCode(""), -1);
  EXPECT_EQ(MouseEventCode("MOVEWINDOW"), meMoveWindow);
}

// Damaged files are refused whole: nothing of them is kept, and no count or
// length is allocated that the file cannot hold.
TEST(ShowListTest, DamagedFilesAreRefusedWithTheirMessage) {
  TShowList show;
  MakeScript(show);
  const std::vector<uint8_t> good = Bytes(show);
  // The same places as in the layout test: the command count at 146 and the mouse command at 197.
  // A change to MakeScript's texts or order moves both.
  const size_t commands = kLanguagesOffset + 4 + (4 + 7) + (4 + 7) + (4 + 9) + 4 + 5;
  const size_t mouse = commands + 5 + 4 + 8 + (8 + 18) + 8;
  struct TCase {
    const char* Name;
    std::function<void(std::vector<uint8_t>&)> Damage;
    TShowError Error;
  };
  const auto setInt = [](std::vector<uint8_t>& b, size_t at, int32_t v) {
    std::memcpy(b.data() + at, &v, 4);
  };
  // Each row spoils one thing in good bytes. The offsets follow the layout: commands + 5 is the
  // note's item count, commands + 5 + 8 the first item's text length, commands - 9 the state's
  // size in front of its 5 bytes, and mouse + 40 the delay's kind byte. Less than a whole
  // signature counts as no example at all, a break further on as damage.
  const TCase cases[] = {
      {"foreign signature", [](auto& b) { b[0] = 'X'; }, seNotExample},
      {"ends in the signature", [](auto& b) { b.resize(3); }, seNotExample},
      {"ends in the header", [](auto& b) { b.resize(50); }, seDamaged},
      {"unknown command kind", [&](auto& b) { b[mouse + 40] = 4; }, seDamaged},
      {"unknown kind before others", [&](auto& b) { b[mouse] = 9; }, seDamaged},
      {"command count beyond the file", [&](auto& b) { setInt(b, commands, 0x7FFFFFFF); }, seDamaged},
      {"note count beyond the file", [&](auto& b) { setInt(b, commands + 5, 0x7FFFFFFF); }, seDamaged},
      {"note text longer than the file", [&](auto& b) { setInt(b, commands + 5 + 8, 0x7FFFFFF0); },
       seDamaged},
      {"language count beyond the file", [&](auto& b) { setInt(b, kLanguagesOffset, 0x7FFFFFFF); },
       seDamaged},
      {"negative language count", [&](auto& b) { setInt(b, kLanguagesOffset, -1); }, seDamaged},
      {"state size beyond the file", [&](auto& b) { setInt(b, commands - 9, 0x7FFFFFFF); }, seDamaged},
      {"ends inside a command", [](auto& b) { b.resize(b.size() - 3); }, seDamaged},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<uint8_t> bytes = good;
    c.Damage(bytes);
    TMemoryStream stream(bytes);
    TShowList read;
    // The list is filled beforehand, so the checks below show that a refused load also clears what
    // was there, and not just that nothing was added.
    MakeScript(read);
    EXPECT_FALSE(read.LoadFromStream(stream));
    EXPECT_EQ(read.LastError(), c.Error);
    EXPECT_EQ(read.Count(), 0);
    EXPECT_TRUE(read.Languages.empty());
    EXPECT_TRUE(read.InitialState.empty());
  }
}

TEST(ShowListTest, ANoteWithItemsForOtherLanguagesGetsOnePerLanguage) {
  TShowList show;
  show.AddLanguage("English");
  show.AddLanguage("Deutsch");
  show.InsertNote("Start", 100, 0);
  TShowList fewer;
  fewer.Assign(show);
  // One list now has a note with one item and the other, below, a note with three, while both name
  // two languages. Once read from their bytes, both must have two, with the first text unharmed.
  TShowList::AsNote(fewer[0])->Notes.Delete(1);
  TShowList more;
  more.Assign(show);
  TShowList::AsNote(more[0])->Notes.Add(std::make_unique<TNoteItem>(TNoteItem{5, "extra"}));
  for (TShowList* list : {&fewer, &more}) {
    TMemoryStream stream(Bytes(*list));
    TShowList read;
    ASSERT_TRUE(read.LoadFromStream(stream));
    EXPECT_EQ(TShowList::AsNote(read[0])->Notes.Count(), 2);
    EXPECT_EQ(TShowList::AsNote(read[0])->Notes[0]->Text, "Start");
  }
}

TEST(ShowListTest, AFailedSaveReportsItAndKeepsTheOldFile) {
  const fs::path folder = Folder("save");
  TShowList show;
  MakeScript(show);
  // The folder "missing" doesn't exist, and a save doesn't create it. The list also takes no file
  // name from a save that failed.
  EXPECT_FALSE(show.SaveToFile((folder / "missing" / "example.shw").string()));
  EXPECT_EQ(show.LastError(), seWrite);
  EXPECT_EQ(show.FileName, "");
  // A folder in the way of the new file: the rename fails, what was there stays.
  const fs::path blocked = folder / "blocked.shw";
  fs::create_directories(blocked);
  WriteBytes(blocked / "inside", {1, 2, 3});
  EXPECT_FALSE(show.SaveToFile(blocked.string()));
  EXPECT_EQ(show.LastError(), seWrite);
  EXPECT_EQ(FileBytes(blocked / "inside"), (std::vector<uint8_t>{1, 2, 3}));
  // The blocked folder is the one entry left, so neither failed save leaves a half-written file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(ShowListTest, AssignCopiesEverythingButTheFileName) {
  TShowList show;
  MakeScript(show);
  SetShowTitle(show.Header, "Title");
  show.FileName = "/a/b.shw";
  TShowList copy;
  copy.FileName = "/c/d.shw";
  copy.Assign(show);
  EXPECT_EQ(copy.FileName, "/c/d.shw");
  // The chosen language isn't carried over: the source stands at 1, the copy at 0. Bytes() doesn't
  // show this, as the choice isn't part of the file.
  EXPECT_EQ(copy.GetLanguageIndex(), 0);
  EXPECT_EQ(Bytes(copy), Bytes(show));
  // The copy owns its commands.
  copy.SetLanguageIndex(1);
  // Changing the note in the copy must leave the source's text alone, which would fail if the two
  // lists shared their commands.
  copy.SetNote(copy[0], 1, "changed");
  int32_t time = 0;
  std::string text;
  show.GetNote(show[0], time, text);
  EXPECT_EQ(text, "Drücken Sie Start");
}

TEST(ExampleTextTest, DumpThenBuildGivesTheSameBytes) {
  const fs::path folder = Folder("text");
  TShowList show;
  MakeScript(show);
  TShowMouse pano;
  pano.Event = meMoveWindow;
  // 29 is a code without a name, so the text form needs another way to write it and read it back.
  // The 20 data bytes run from 0 to 19 * 13 = 247 and so differ from one another.
  pano.Target = 29;
  pano.DocumentNumber = 2;
  for (uint8_t i = 0; i < 20; ++i) pano.TargetData[i] = uint8_t(i * 13);
  show.AddMouse(pano);
  show.SetLanguageIndex(2);
  // Line break, quotes, tab and a control character would each break a plain quoted line, so they
  // test the escaping in both directions. The backslash in the title does the same for the header.
  show.InsertNote("Line one\nline \"two\"\t\x01", 0, 99);
  SetShowTitle(show.Header, "A \\ title");
  for (const bool emptyState : {false, true}) {
    SCOPED_TRACE(emptyState);
    // An empty state has to survive as empty. A text that says nothing about the state gets the
    // defaults on building, so the dump must state the emptiness.
    if (emptyState) show.InitialState.clear();
    TShowList built;
    std::string error;
    ASSERT_TRUE(BuildExample(DumpExample(show), folder.string() + "/", built, error)) << error;
    EXPECT_EQ(Bytes(built), Bytes(show));
  }
}

TEST(ExampleTextTest, ABuiltExampleTakesItsInitialStateFromTheNamedParts) {
  const fs::path folder = Folder("parts");
  TConfigRecord config;
  config.ImageOperation = 3;
  config.Gamma = 2.5f;
  // The "config" line names a file that holds the bare record, byte for byte.
  std::ofstream(folder / "settings.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(&config), sizeof config);
  TPaletteList colours;
  colours.Add(std::make_unique<TPaletteColor>(NewCollectionEntry(10, 20, 30, "grass")));
  {
    TMemoryStream stream;
    ASSERT_TRUE(colours.SaveToStream(stream));
    WriteBytes(folder / "colours.col", stream.Bytes());
  }
  // The comment line carries a single quote mark on purpose: it must not count as a string left
  // open. The gammas come back with two decimals, "1.8" as "1.80", and the folder in
  // "sub/photo.png" is dropped.
  const std::string text =
      "language \"English\"\n"
      "config settings.bin\n"
      "collection colours.col\n"
      "gammas 1.8 2.2\n"
      "  # a comment with a \" in it\n"
      "note 2000 \"Hello\"\n"
      "open \"sub/photo.png\"\n";
  TShowList built;
  std::string error;
  ASSERT_TRUE(BuildExample(text, folder.string() + "/", built, error)) << error;
  TInitialState state;
  ReadInitialState(built.InitialState, state);
  EXPECT_TRUE(state.ConfigRead);
  EXPECT_EQ(state.Config.ImageOperation, 3);
  EXPECT_EQ(state.Config.Gamma, 2.5f);
  ASSERT_EQ(state.Collection.Count(), 1);
  EXPECT_EQ(state.Collection[0]->Comment, "grass");
  EXPECT_EQ(state.Gammas, (std::vector<std::string>{"1.80", "2.20"}));
  EXPECT_EQ(static_cast<const TShowCmdOpenFile*>(built[1])->FileName, folder.string() + "/photo.png");
  // Without them: the defaults and the starter collection.
  ASSERT_TRUE(BuildExample("delay 5\n", folder.string() + "/", built, error)) << error;
  ReadInitialState(built.InitialState, state);
  EXPECT_TRUE(state.ConfigRead);
  EXPECT_EQ(state.Config.ImageOperation, 0);
  EXPECT_GT(state.Collection.Count(), 0);
}

TEST(ExampleTextTest, SettingAndColourLinesStateTheInitialStateInTheText) {
  const fs::path folder = Folder("readable");
  TConfigRecord config;
  config.ImageOperation = 3;
  config.WhiteLevel = 4;
  std::ofstream(folder / "settings.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(&config), sizeof config);
  // ImageOperation stands in the record file as 3 and in a line as 1, and the line wins.
  // WhiteLevel has no line and keeps the file's 4. The two colours are the whole collection, with
  // no starter colours added.
  const std::string text =
      "language \"English\"\n"
      "language \"Deutsch\"\n"
      "config settings.bin\n"
      "setting ImageOperation 1\n"
      "setting Gamma 1.40\n"
      "setting LayerRange -20\n"
      "setting Suppression 2.5\n"
      "setting FilterPasses 3\n"
      "colour 5A8C3C \"Grass green\"\n"
      "colour FFFFFF \"White\"\n"
      "note 2000 \"Hello\" \\\n"
      "     3000 \"Hallo\"\n"
      "delay 5\n";
  TShowList built;
  std::string error;
  ASSERT_TRUE(BuildExample(text, folder.string() + "/", built, error)) << error;
  TInitialState state;
  ReadInitialState(built.InitialState, state);
  EXPECT_EQ(state.Config.ImageOperation, 1);
  EXPECT_EQ(state.Config.WhiteLevel, 4);  // from the record file
  EXPECT_EQ(state.Config.Gamma, 1.40f);
  EXPECT_EQ(state.Config.LayerRange, -20);
  EXPECT_NEAR(double(state.Config.Suppression()), 2.5, 1e-12);
  EXPECT_EQ(state.Config.FilterPasses, 3);
  ASSERT_EQ(state.Collection.Count(), 2);
  // The text writes red first, COLORREF keeps red in the lowest byte: 5A8C3C becomes 0x3C8C5A.
  EXPECT_EQ(state.Collection[0]->Color, COLORREF(0x3C8C5A));
  EXPECT_EQ(state.Collection[0]->Comment, "Grass green");
  EXPECT_EQ(state.Collection[1]->Comment, "White");
  // The note went on in the line after the backslash.
  ASSERT_EQ(built.Count(), 2);
  built.SetLanguageIndex(1);
  int32_t time = 0;
  std::string note;
  built.GetNote(built[0], time, note);
  EXPECT_EQ(time, 3000);
  EXPECT_EQ(note, "Hallo");
}

TEST(ExampleTextTest, TextsThatAreNotUnderstoodNameTheirLine) {
  const struct {
    const char* Text;
    const char* Error;
  } cases[] = {
      {"delay x\n", "line 1: delay"},
      {"language \"English\"\n\nnote 100\n", "line 3: a note takes"},
      {"mouse CLICK snStart 1 2\n", "line 1: mouse takes"},
      {"mouse MOUSEMOVE snStart 1 2 scale 1\n", "line 1: mouse takes"},
      {"note 1 \"open\n", "line 1: a string is not closed"},
      {"language \"A\"\nlanguage \"a\"\n", "line 2: the language"},
      {"delay 1\nlanguage \"A\"\n", "line 2: languages come before"},
      {"initial-state empty\ngammas 1.4\n", "line 2: the initial state is given twice"},
      {"collection missing.col\n", "line 1: the collection"},
      {"frobnicate\n", "line 1: unknown word"},
      {"\"quoted\"\n", "line 1: a line begins"},
      {"setting Frobs 1\n", "line 1: there is no setting 'Frobs'"},
      {"setting ImageOperation 6\n", "line 1: the setting ImageOperation takes a whole number from 0 to 5"},
      {"setting Gamma 12\n", "line 1: the setting Gamma takes a number from 0.01 to 9.99"},
      {"setting Auto 1.5\n", "line 1: the setting Auto takes"},
      {"setting Auto\n", "line 1: setting takes a name and a value"},
      {"colour 5A8C \"short\"\n", "line 1: colour takes RRGGBB and a name"},
      {"delay 1\nnote 5 \\\n \"a\" \\\n 7\n", "line 2: a note takes"},
  };
  for (const auto& c : cases) {
    TShowList built;
    std::string error;
    EXPECT_FALSE(BuildExample(c.Text, "/nonexistent/", built, error)) << c.Text;
    // Compares just the beginning, so a row gives the line number and enough of the message to
    // tell it from the others.
    EXPECT_EQ(error.rfind(c.Error, 0), 0u) << c.Text << " gave " << error;
    // Some rows have a good command before the bad line, such as "delay 1". It must not be left in
    // the list when the build fails.
    EXPECT_EQ(built.Count(), 0);
  }
}
