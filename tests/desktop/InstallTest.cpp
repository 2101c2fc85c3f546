// What "cmake --install" puts in place, checked with the desktop's own tools:
// the desktop entry, the AppStream metainfo, both manual pages and the bash
// completion; and the installed tintora-cli finds its language files. Each
// check is skipped, with the reason, where its tool is missing.
#include <gtest/gtest.h>

#include "tests/desktop/DesktopTestSupport.h"

namespace fs = std::filesystem;

namespace {

class InstallTest : public testing::Test {
 protected:
  // The install runs once for the whole suite. Each test gets its own fixture object, so the
  // folder and the outcome are kept in static members.
  static void SetUpTestSuite() {
    root_ = new TScratch("root");
    // DESTDIR goes in front of the prefix, so the files land in usr below the scratch folder and
    // the system's own /usr is left alone.
    const TRun install = Shell("DESTDIR=" + Quoted(root_->Path().string()) + " " + Quoted(TINTORA_CMAKE) +
                               " --install " + Quoted(TINTORA_BUILD_DIR) + " --prefix /usr");
    installed_ = install.Status == 0;
    if (!installed_) std::cerr << install.Out << install.Err;
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  // A fatal failure here keeps the test body from running, so after a failed install the tests
  // report that and not a string of missing files.
  void SetUp() override { ASSERT_TRUE(installed_) << "cmake --install failed"; }

  static fs::path Installed(const std::string& path) { return root_->Path() / "usr" / path; }

  static TScratch* root_;
  static bool installed_;
};

TScratch* InstallTest::root_ = nullptr;
bool InstallTest::installed_ = false;

TEST_F(InstallTest, TheDesktopEntryAndTheMetainfoPassTheirValidators) {
  const fs::path entry = Installed("share/applications/tintora.desktop");
  const fs::path metainfo = Installed("share/metainfo/example.tintora.Tintora.metainfo.xml");
  ASSERT_TRUE(fs::exists(entry));
  ASSERT_TRUE(fs::exists(metainfo));
  EXPECT_TRUE(fs::exists(Installed("share/icons/hicolor/scalable/apps/tintora.svg")));
  const std::string text = ReadAll(entry);
  // The line breaks around the first two make them match whole lines; the image types may stand
  // anywhere in the entry.
  for (const char* line :
       {"\nIcon=tintora\n", "\nExec=tintora %F\n", "image/jpeg;", "image/tiff;", "image/png;"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_NE(ReadAll(metainfo).find(std::string("<release version=\"") + TINTORA_VERSION + "\""),
            std::string::npos);

  // The skip comes after the checks that need no tool, so those count on every machine.
  if (!HasCommand("desktop-file-validate") || !HasCommand("appstreamcli"))
    GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed (desktop-file-utils, appstream)";
  const TRun desktop = Shell("desktop-file-validate " + Quoted(entry.string()));
  EXPECT_EQ(desktop.Status, 0) << desktop.Out << desktop.Err;
  EXPECT_EQ(desktop.Out.find("error"), std::string::npos) << desktop.Out;
  const TRun appstream = Shell("appstreamcli validate --no-net --no-color " + Quoted(metainfo.string()));
  EXPECT_EQ(appstream.Status, 0) << appstream.Out << appstream.Err;
}

TEST_F(InstallTest, BothManualPagesShowWithoutWarnings) {
  if (!HasCommand("man")) GTEST_SKIP() << "man is not installed (man-db)";
  for (const std::string page : {"tintora", "tintora-cli"}) {
    const fs::path file = Installed("share/man/man1/" + page + ".1.gz");
    ASSERT_TRUE(fs::exists(file)) << file;
    // The pipeline's status is that of col, not of man; trouble in man shows through standard
    // error or missing text. col -b removes overstriking, so the headings can be found as plain
    // text.
    const TRun shown = Shell("LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -l " +
                             Quoted(file.string()) + " | col -b");
    EXPECT_EQ(shown.Status, 0) << page;
    EXPECT_EQ(shown.Err, "") << page;
    EXPECT_NE(shown.Out.find("NAME\n       " + page + " - "), std::string::npos) << shown.Out;
    EXPECT_NE(shown.Out.find("SYNOPSIS\n       " + page + " "), std::string::npos) << shown.Out;
    EXPECT_NE(shown.Out.find("--version"), std::string::npos) << shown.Out;
  }
}

TEST_F(InstallTest, TheBashCompletionOffersCommandsOptionsAndValues) {
  if (!HasCommand("bash")) GTEST_SKIP() << "bash is not installed";
  const fs::path completion = Installed("share/bash-completion/completions/tintora-cli");
  ASSERT_TRUE(fs::exists(completion));
  struct TCase {
    const char* words;
    const char* offered;
  };
  // The last word is the one being completed: "tintora-cli co" has two words, so COMP_CWORD is 1.
  // The '' in the third case is an empty fourth word, index 3, which asks for every value of the
  // option.
  for (const TCase& c :
       {TCase{"tintora-cli co", "convert correct correct-layer"},
        TCase{"tintora-cli correct in.jpg --back", "--background"},
        TCase{"tintora-cli fill --background ''", "cancel special usual"},
        TCase{"tintora-cli convert --pack", "--packbits"}, TCase{"tintora-cli info --back", ""}}) {
    // Quoted twice: once for the path inside the script, once for the script as a single argument
    // of bash.
    const TRun run =
        Shell("bash -c " + Quoted(". " + Quoted(completion.string()) + "; COMP_WORDS=(" + c.words +
                                  "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tintora_cli; "
                                  "echo ${COMPREPLY[@]}"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The unquoted echo joins the offers with single spaces, so no offers at all leave just the
    // line break.
    EXPECT_EQ(run.Out, std::string(c.offered) + "\n") << c.words;
  }
}

TEST_F(InstallTest, TheInstalledCliFindsItsLanguageFiles) {
  const TRun run =
      Shell(Quoted(Installed("bin/tintora-cli").string()) + " correct /nonexistent/in.jpg out.jpg");
  EXPECT_EQ(run.Status, 1);
  // Common #33 of English.ini, not the built-in stand-in.
  EXPECT_EQ(run.Err, "tintora-cli: The file /nonexistent/in.jpg does not exist.\n");
}

}  // namespace
