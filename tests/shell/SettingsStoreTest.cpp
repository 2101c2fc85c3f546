/*
 * Takes the settings store through first starts, damaged values, and a shutdown followed by a new
 * start. ReadSettingsAtStartup fills the shared Config() and Local() and returns the remaining
 * values; WriteSettingsAtShutdown stores both together with the window state. Damaged values are
 * planted through Registry directly, past the store's own writers. Since Config() and Local()
 * outlive a test, the fixture sets some of their fields to odd values and empties the store each
 * time.
 */
#include "shell/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/SettingsBlocks.h"
#include "platform/Registry.h"
#include "tests/shell/SettingsTestHome.h"

namespace {

template <class T>
bool SameBytes(const T& a, const T& b) {
  // Compares raw bytes, so fields a test does not name are covered as well.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A normal rectangle of 1024 by 768: 1034 - 10 and 788 - 20.
TWindowPlacement CurrentPlacement() {
  TWindowPlacement placement;
  placement.showCmd = 1;
  placement.normalLeft = 10;
  placement.normalTop = 20;
  placement.normalRight = 1034;
  placement.normalBottom = 788;
  return placement;
}

// What startup must leave in Config() when no block is usable: the defaults, but with the
// placement handed to ReadSettingsAtStartup.
TConfigRecord DefaultConfig() {
  TConfigRecord record;
  record.Placement = CurrentPlacement();
  return record;
}

class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearTestStore();
    // Values that reading must replace, so that a silent no-op shows.
    Config().Auto = 0;
    Config().Gamma = 7.5f;
    Local().PlaySpeed = 19;
  }
};

TEST_F(SettingsStore, FirstStartGivesAllDefaults) {
  const TStoredSettings values = ReadSettingsAtStartup(CurrentPlacement());
  EXPECT_TRUE(SameBytes(Config(), DefaultConfig()));
  EXPECT_TRUE(SameBytes(Local(), TLocalSettings{}));
  EXPECT_EQ(values.LanguageFileName, "English.ini");
  EXPECT_EQ(values.ImageDirectory, "");
  EXPECT_EQ(values.PaletteFileName, "");
  EXPECT_FALSE(values.GammaBuffer.has_value());
  EXPECT_TRUE(values.RecentFiles.empty());
  EXPECT_EQ(values.PaletteDirectory, DefaultPaletteDirectory());
  // The default folder has to exist after the read, not just be named.
  EXPECT_TRUE(std::filesystem::is_directory(values.PaletteDirectory));
}

TEST_F(SettingsStore, DamagedBlocksGiveDefaultsSilently) {
  TConfigRecord stored;
  stored.ImageOperation = 3;
  std::vector<uint8_t> foreign = ConfigBlockBytes(stored);
  // Offset 4 is the first signature character, behind the four length bytes.
  foreign[4] = 'X';  // "XNCONF"
  const std::vector<uint8_t> good = ConfigBlockBytes(stored);
  TLocalSettings local;
  local.JpegQuality = 3;

  // Each row spoils one thing. The block cut short has a size value of 100 that matches its bytes,
  // so only the block's own content can get it refused.
  struct {
    const char* what;
    std::vector<uint8_t> config;
    int32_t configSize;
    size_t localSize;
    bool configRead;
  } cases[] = {
      {"foreign signature", foreign, int32_t(foreign.size()), 324, false},
      {"size value disagrees with the block", good, int32_t(good.size()) + 1, 324, false},
      {"block cut short", {good.begin(), good.begin() + 100}, 100, 324, false},
      {"negative size value", good, -1, 324, false},
      {"323-byte local block", good, int32_t(good.size()), 323, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture clears the store once per test, so each row has to clear what the row before it
    // wrote.
    ClearTestStore();
    ASSERT_TRUE(Registry::WriteInteger("", "ConfigSettingsSize", c.configSize));
    ASSERT_TRUE(Registry::WriteBinary("", "ConfigSettings", c.config.data(), c.config.size()));
    // Writes the first localSize bytes of the record; 323 leaves off the last one.
    ASSERT_TRUE(Registry::WriteBinary("", "LocalSettings", &local, c.localSize));
    ReadSettingsAtStartup(CurrentPlacement());
    // A block that is read brings its own placement; the one passed to startup serves the
    // defaults.
    TConfigRecord expected = c.configRead ? stored : DefaultConfig();
    if (c.configRead) expected.Placement = TWindowPlacement{};  // the stored one
    EXPECT_TRUE(SameBytes(Config(), expected));
    // The two blocks stand alone: the stored 3 arrives although the configuration block is
    // damaged, and 8 is the default when the local block is one byte short.
    EXPECT_EQ(Local().JpegQuality, c.localSize == 324 ? 3 : 8);
  }
}

TEST_F(SettingsStore, WhatShutdownWritesTheNextStartReads) {
  Config() = TConfigRecord{};
  Config().ImageOperation = 4;
  Config().LayerRange = -40;
  Config().Gamma = 1.4f;
  Config().SetSuppression(2.5L);
  Config().ProgressDelay = 59;
  Local() = TLocalSettings{};
  Local().TechniqueNumber = 15;
  Local().SetTitleFontName("DejaVu Serif");
  Local().TitleFontStyle = 0x5;

  TWindowState windows;
  windows.Placement = CurrentPlacement();
  windows.Placement.showCmd = 3;
  windows.ParamsLeft = -20;
  windows.ParamsTop = 1500;
  windows.ParamsVisible = true;

  TStoredSettings written;
  written.ImageDirectory = "/home/user/Bilder/Urlaub 2023";
  written.PaletteFileName = "/home/user/Collection/Haut, Töne.col";
  written.PaletteDirectory = "/home/user/Collection";
  written.GammaBuffer =
      std::vector<uint8_t>{2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  written.RecentFiles = {"/a/1.jpg", "/a/2.tif", "/a/3.png"};
  // The language has a writer of its own. LanguageFileName in the written values is not set here,
  // yet the next start must read "Deutsch.ini", so shutdown may not overwrite it.
  ASSERT_TRUE(WriteLanguageFileName("Deutsch.ini"));
  ASSERT_TRUE(WriteSettingsAtShutdown(written, windows));
  // Copied after the write, because shutdown first puts the window state into Config(), as the
  // next checks show.
  const TConfigRecord config = Config();
  const TLocalSettings local = Local();
  EXPECT_EQ(config.ParamsLeft, -20);
  EXPECT_EQ(config.ParamsVisible, 1);
  EXPECT_EQ(config.Placement.showCmd, 3u);

  // The next start, with other values in memory.
  Config() = TConfigRecord{};
  Local() = TLocalSettings{};
  // The empty placement passed here must lose against the stored one, whose showCmd is 3.
  const TStoredSettings read = ReadSettingsAtStartup(TWindowPlacement{});
  EXPECT_TRUE(SameBytes(Config(), config));
  EXPECT_TRUE(SameBytes(Local(), local));
  EXPECT_EQ(read.LanguageFileName, "Deutsch.ini");
  EXPECT_EQ(read.ImageDirectory, written.ImageDirectory);
  EXPECT_EQ(read.PaletteFileName, written.PaletteFileName);
  EXPECT_EQ(read.PaletteDirectory, written.PaletteDirectory);
  EXPECT_EQ(read.GammaBuffer, written.GammaBuffer);
  EXPECT_EQ(read.RecentFiles, written.RecentFiles);
  EXPECT_TRUE(std::filesystem::is_regular_file(TestStoreFile()));
}

TEST_F(SettingsStore, ALanguageNameIsABareFileNameOfTheLanguageFolder) {
  const struct {
    const char* stored;
    const char* read;
  } cases[] = {
      {"Deutsch.ini", "Deutsch.ini"},
      {"My language.ini", "My language.ini"},
      {"../../../../etc/passwd", "English.ini"},
      {"/etc/passwd", "English.ini"},
      {"sub/Deutsch.ini", "English.ini"},
      {"..", "English.ini"},
      {".", "English.ini"},
      {"", "English.ini"},
  };
  for (const auto& c : cases) {
    // Writing succeeds for all rows, even for the names that then read back as "English.ini".
    ASSERT_TRUE(WriteLanguageFileName(c.stored));
    EXPECT_EQ(ReadLanguageFileName(), c.read) << c.stored;
  }
}

TEST_F(SettingsStore, TheLargestPictureIsStoredAndDamagedValuesMeanTheDefault) {
  // With nothing stored the value is 0, the same as for the negative number below.
  EXPECT_EQ(ReadMaxMegapixels(), 0);
  for (const auto& [stored, read] : {std::pair{120, 120}, std::pair{0, 0}, std::pair{-5, 0}}) {
    ASSERT_TRUE(WriteMaxMegapixels(stored));
    EXPECT_EQ(ReadMaxMegapixels(), read) << stored;
  }
}

TEST_F(SettingsStore, RecentFilesEndAtTheFirstGap) {
  ASSERT_TRUE(Registry::WriteString("Recent File List", "File1", "/a/1.jpg"));
  ASSERT_TRUE(Registry::WriteString("Recent File List", "File2", "/a/2.jpg"));
  // An empty entry ends the list just as a missing one would, so File4 is not reached.
  ASSERT_TRUE(Registry::WriteString("Recent File List", "File3", ""));
  ASSERT_TRUE(Registry::WriteString("Recent File List", "File4", "/a/4.jpg"));
  EXPECT_EQ(ReadRecentFiles(), (std::vector<std::string>{"/a/1.jpg", "/a/2.jpg"}));

  // Writing three files must not bring the old fourth one back.
  WriteRecentFiles({"/b/1.jpg", "/b/2.jpg", "/b/3.jpg"});
  // File3 is filled now, so a File4 left in the store would follow it as a fourth entry; the
  // writer has to clear what lies behind its last file.
  EXPECT_EQ(ReadRecentFiles(), (std::vector<std::string>{"/b/1.jpg", "/b/2.jpg", "/b/3.jpg"}));
  // At most seven are kept.
  WriteRecentFiles({"1", "2", "3", "4", "5", "6", "7", "8"});
  // Eight names go in, so the last one is dropped.
  EXPECT_EQ(ReadRecentFiles().size(), 7u);
}

TEST_F(SettingsStore, GammaBufferNeedsItsSizeValue) {
  const uint8_t bytes[4] = {0, 0, 0, 0};
  ASSERT_TRUE(Registry::WriteBinary("", "GammasBuffer", bytes, 4));
  EXPECT_FALSE(ReadGammaBuffer().has_value());  // no size value
  // A size of 0 means no buffer, not an empty one.
  ASSERT_TRUE(Registry::WriteInteger("", "GammasBufSize", 0));
  EXPECT_FALSE(ReadGammaBuffer().has_value());
  // Five announced against four stored: the size must match exactly, as the 4 below does.
  ASSERT_TRUE(Registry::WriteInteger("", "GammasBufSize", 5));
  EXPECT_FALSE(ReadGammaBuffer().has_value());
  ASSERT_TRUE(Registry::WriteInteger("", "GammasBufSize", 4));
  // Four zero bytes are a valid buffer; the content does not decide.
  EXPECT_EQ(ReadGammaBuffer(), std::vector<uint8_t>(bytes, bytes + 4));
}

TEST(SettingsStoreFailure, OnlyTheConfigurationBlockReportsAFailedWrite) {
  std::filesystem::remove_all(TestStoreFile());
  // A folder in place of the store's file makes the writes fail.
  std::filesystem::create_directories(TestStoreFile());
  TStoredSettings values;
  values.RecentFiles = {"/a/1.jpg"};
  EXPECT_FALSE(WriteSettingsAtShutdown(values, TWindowState{}));
  EXPECT_FALSE(WriteConfigSettings());
  std::filesystem::remove_all(TestStoreFile());
  // The same call works once the folder is gone, so an earlier failure does not stick.
  EXPECT_TRUE(WriteConfigSettings());
}

}  // namespace
