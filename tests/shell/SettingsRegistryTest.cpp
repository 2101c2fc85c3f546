/*
 * Checks the registry calls against a real store file in the temporary test home. Values are
 * written with one call and read back with the matching or a different one, to show which kinds
 * convert and which give the default. The fixture empties the store before its tests, while the
 * failure test blocks the file's path and has to free it again.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>

#include "tests/shell/SettingsTestHome.h"

namespace {

class SettingsRegistry : public ::testing::Test {
 protected:
  void SetUp() override { ClearTestStore(); }
};

TEST_F(SettingsRegistry, ValuesReadBackFromTheUsersConfigFolder) {
  // In a QSettings ini file a bare comma separates list items, so this path must come back whole,
  // umlaut included.
  ASSERT_TRUE(Registry::WriteString("DirSection", "ImageDirectory", "/home/ärger/Bilder, alt"));
  ASSERT_TRUE(Registry::WriteInteger("", "GammasBufSize", -123456));
  // A zero byte, a line end and '@', which starts typed values in QSettings files, must survive as
  // data.
  const uint8_t bytes[] = {0, 1, 2, 0xFF, '@', '\n'};
  ASSERT_TRUE(Registry::WriteBinary("", "GammasBuffer", bytes, sizeof bytes));

  EXPECT_EQ(Registry::ReadString("DirSection", "ImageDirectory", "x"), "/home/ärger/Bilder, alt");
  EXPECT_EQ(Registry::ReadInteger("", "GammasBufSize", 0), -123456);
  uint8_t read[sizeof bytes] = {};
  ASSERT_TRUE(Registry::ReadBinary("", "GammasBuffer", read, sizeof read));
  EXPECT_EQ(std::memcmp(read, bytes, sizeof bytes), 0);
  EXPECT_EQ(Registry::ReadBinary("", "GammasBuffer", sizeof bytes), std::vector<uint8_t>(bytes, bytes + 6));
  EXPECT_TRUE(std::filesystem::is_regular_file(TestStoreFile()));
  // The section is a group of its own: the same name outside it is another value.
  EXPECT_EQ(Registry::ReadString("", "ImageDirectory", "none"), "none");
}

TEST_F(SettingsRegistry, MissingOrMismatchedValuesGiveTheDefault) {
  ASSERT_TRUE(Registry::WriteString("", "Text", "12"));
  ASSERT_TRUE(Registry::WriteString("", "Word", "twelve"));
  const uint8_t bytes[4] = {1, 2, 3, 4};
  ASSERT_TRUE(Registry::WriteBinary("", "Blob", bytes, 4));
  // Larger than a 32-bit integer can hold, so reading it as a number gives the default, not a
  // wrapped value.
  ASSERT_TRUE(Registry::WriteString("", "Huge", "99999999999"));

  EXPECT_EQ(Registry::ReadString("", "Missing", "default"), "default");
  EXPECT_EQ(Registry::ReadString("", "Blob", "default"), "default");
  EXPECT_EQ(Registry::ReadInteger("", "Missing", 7), 7);
  EXPECT_EQ(Registry::ReadInteger("", "Text", 7), 12);
  EXPECT_EQ(Registry::ReadInteger("", "Word", 7), 7);
  EXPECT_EQ(Registry::ReadInteger("", "Huge", 7), 7);
  EXPECT_EQ(Registry::ReadInteger("", "Blob", 7), 7);

  // The 9s show whether a refused read wrote anything.
  uint8_t buffer[5] = {9, 9, 9, 9, 9};
  EXPECT_FALSE(Registry::ReadBinary("", "Blob", buffer, 3));
  EXPECT_FALSE(Registry::ReadBinary("", "Blob", buffer, 5));
  // "Text" is two characters long, so it is refused for its kind and not for its size.
  EXPECT_FALSE(Registry::ReadBinary("", "Text", buffer, 2));
  // A missing value is not the same as an empty one, even when zero bytes are asked for.
  EXPECT_FALSE(Registry::ReadBinary("", "Missing", buffer, 0));
  EXPECT_EQ(buffer[0], 9);  // untouched
  // Asking for a size the value does not have allocates nothing.
  EXPECT_FALSE(Registry::ReadBinary("", "Blob", size_t(1) << 40));
}

TEST_F(SettingsRegistry, DeletedValuesAreGone) {
  ASSERT_TRUE(Registry::WriteString("Recent File List", "File3", "/tmp/a.bmp"));
  EXPECT_TRUE(Registry::DeleteValue("Recent File List", "File3"));
  EXPECT_EQ(Registry::ReadString("Recent File List", "File3", "gone"), "gone");
  // Deleting a value that is already gone still counts as success.
  EXPECT_TRUE(Registry::DeleteValue("Recent File List", "File3"));
}

TEST(SettingsRegistryFailure, AWriteThatCannotReachTheDiskFails) {
  // A folder where the store's file should be: nothing can be written there,
  // not even by root.
  std::filesystem::remove_all(TestStoreFile());
  std::filesystem::create_directories(TestStoreFile());
  EXPECT_FALSE(Registry::WriteString("DirSection", "ImageDirectory", "/tmp"));
  const uint8_t byte = 1;
  EXPECT_FALSE(Registry::WriteBinary("", "ConfigSettings", &byte, 1));
  // The folder must go, or later tests in this process could not write their store.
  std::filesystem::remove_all(TestStoreFile());
}

}  // namespace
