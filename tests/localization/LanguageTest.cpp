#include "localization/Language.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A language file in the temporary folder, removed with the object. Every
// case runs in a process of its own, side by side with the others (and with
// other runs of the suite), so the name holds the process.
class TTempFile {
 public:
  explicit TTempFile(const std::string& text)
      : path_(fs::temp_directory_path() / ("tintora-language-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(++counter_) + ".ini")) {
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TTempFile() { fs::remove(path_); }
  std::string Path() const { return path_.string(); }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

TEST(Language, LoadsSectionsAndFindsThemInAnyLetterCase) {
  TTempFile file(
      "[Language]\nLanguage=Testish\n"
      "[main menu]\nfile=&File\nopen=&Open\n"
      "[Common]\nc0=Untitled%d\nc1=Save?\n");
  TLanguage language;
  ASSERT_TRUE(language.LoadFromFile(file.Path()));
  ASSERT_EQ(language.Sections.size(), 2u);
  EXPECT_EQ(language.IndexOfSection("Main Menu"), 0);
  EXPECT_EQ(language.IndexOfSection("COMMON"), 1);
  EXPECT_EQ(language.IndexOfSection("Language"), -1);
  EXPECT_EQ(language.GetText("Main Menu", 1), "&Open");
  EXPECT_EQ(language.GetText(1, 0), "Untitled%d");

  // Through the interface the engine and the windows use.
  const TTextSource& texts = language;
  EXPECT_EQ(texts.GetText("common", 1), "Save?");
  // Missing sections and positions give empty texts.
  EXPECT_EQ(texts.GetText("Nowhere", 0), "");
  EXPECT_EQ(language.GetText("Common", 2), "");
  EXPECT_EQ(language.GetText("Common", -1), "");
  EXPECT_EQ(language.GetText(2, 0), "");
  EXPECT_EQ(language.GetText(-1, 0), "");
}

TEST(Language, OnlyTheSectionNamedExactlyLanguageIsSetAside) {
  TTempFile lower("[language]\nLanguage=Kleinschrift\n[Common]\nc0=x\n");
  TLanguage language;
  ASSERT_TRUE(language.LoadFromFile(lower.Path()));
  ASSERT_EQ(language.Sections.size(), 2u);
  EXPECT_EQ(language.Sections[0].Name, "language");
  EXPECT_EQ(language.GetText("Language", 0), "Kleinschrift");
  EXPECT_EQ(TLanguage::GetLanguageName(lower.Path()), "Kleinschrift");

  TTempFile exact("[Common]\nc0=x\n[Language]\nLANGUAGE=Exact\n");
  ASSERT_TRUE(language.LoadFromFile(exact.Path()));
  ASSERT_EQ(language.Sections.size(), 1u);
  EXPECT_EQ(TLanguage::GetLanguageName(exact.Path()), "Exact");

  TTempFile none("[Common]\nc0=x\n");
  EXPECT_EQ(TLanguage::GetLanguageName(none.Path()), "");
  EXPECT_EQ(TLanguage::GetLanguageName("/nonexistent/Deutsch.ini"), "");
}

TEST(Language, TextsArePositionsNotKeys) {
  TTempFile file(
      "[Common]\n"
      "same=first\n"
      "other=second\n"
      "SAME=third\n"
      "long=" +
      std::string(1500, 'x') + "\n");
  TLanguage language;
  ASSERT_TRUE(language.LoadFromFile(file.Path()));
  // A repeated key yields its first value at both positions.
  EXPECT_EQ(language.GetText("Common", 0), "first");
  EXPECT_EQ(language.GetText("Common", 1), "second");
  EXPECT_EQ(language.GetText("Common", 2), "first");
  EXPECT_EQ(language.GetText("Common", 3), std::string(1023, 'x'));
}

TEST(Language, AFileThatCannotBeReadLeavesNoTexts) {
  TTempFile file("[Common]\nc0=x\n");
  TLanguage language;
  ASSERT_TRUE(language.LoadFromFile(file.Path()));
  EXPECT_FALSE(language.LoadFromFile("/nonexistent/English.ini"));
  EXPECT_TRUE(language.Sections.empty());
  EXPECT_EQ(language.GetText("Common", 0), "");
}

}  // namespace
